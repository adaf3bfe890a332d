/*
 * Checks that StateBlobReader rebuilds trees written by JUCE and copes with streams that promise
 * more than they hold. Good trees go through streamOf and read and are compared whole. Bad ones
 * are put together field by field in the framework's stream format: type name, property count,
 * properties, child count, children. The expected result for these is a partial tree with whatever
 * came before the bad claim.
 */
#include "processor/StateBlobReader.h"

#include <gtest/gtest.h>

namespace
{
juce::MemoryBlock streamOf (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream stream;
    tree.writeToStream (stream);
    return stream.getMemoryBlock();
}

juce::ValueTree read (const juce::MemoryBlock& bytes)
{
    return StateBlobReader::read (bytes.getData(), bytes.getSize());
}

// Counts the levels along the first children, with a lone root giving 1. getChild returns an
// invalid tree when there is none, which ends the loop; a loop also handles depths at which
// recursion would run out of stack.
int depthOf (juce::ValueTree tree)
{
    int depth = 0;
    for (; tree.isValid(); tree = tree.getChild (0))
        ++depth;
    return depth;
}
} // namespace

TEST (StateBlobReader, readsWhatTheFrameworkWroteUnchanged)
{
    juce::ValueTree root ("Quorvel");
    root.setProperty ("int", 7, nullptr);
    // Needs more than 32 bits, so reading it back as a plain int would lose it.
    root.setProperty ("int64", juce::int64 (1) << 40, nullptr);
    root.setProperty ("bool", true, nullptr);
    root.setProperty ("double", 0.125, nullptr);
    root.setProperty ("string", "knob6", nullptr);
    root.setProperty ("binary", juce::var (juce::MemoryBlock ("abc", 3)), nullptr);
    root.setProperty ("array", juce::Array<juce::var> { 1, "two", juce::Array<juce::var> { 3.0 } }, nullptr);
    juce::ValueTree child ("PARAM");
    child.setProperty ("id", "knob2", nullptr);
    child.appendChild (juce::ValueTree ("Grandchild"), nullptr);
    root.appendChild (child, nullptr);
    root.appendChild (juce::ValueTree ("PARAM"), nullptr);

    const auto tree = read (streamOf (root));
    EXPECT_TRUE (tree.isEquivalentTo (root));
}

// Each stream breaks off at another kind of claim: properties, children, array elements, binary
// size. A reader that trusted the count would loop or allocate for about two thousand million
// items.
TEST (StateBlobReader, keepsWhatComesBeforeAClaimBeyondTheData)
{
    const auto hugeCount = std::numeric_limits<int>::max();

    juce::MemoryOutputStream properties;
    properties.writeString ("T");
    properties.writeCompressedInt (hugeCount);

    juce::MemoryOutputStream children;
    children.writeString ("T");
    children.writeCompressedInt (1);
    children.writeString ("kept");
    // Writes a complete value, with size, marker and content, so this property is sound and must
    // survive the bad child count after it.
    juce::var (5).writeToStream (children);
    children.writeCompressedInt (hugeCount);
    juce::ValueTree ("Child").writeToStream (children);

    juce::MemoryOutputStream elements;
    elements.writeString ("T");
    elements.writeCompressedInt (1);
    elements.writeString ("array");
    elements.writeCompressedInt (2);
    elements.writeByte (7); // array marker
    elements.writeCompressedInt (hugeCount);

    juce::MemoryOutputStream binary;
    binary.writeString ("T");
    binary.writeCompressedInt (1);
    binary.writeString ("binary");
    // A value's size covers its marker and its content, but only the marker and a short text
    // follow here.
    binary.writeCompressedInt (hugeCount);
    binary.writeByte (8); // binary marker
    binary.writeString ("short");

    {
        const auto tree = read (properties.getMemoryBlock());
        EXPECT_TRUE (tree.hasType ("T"));
        EXPECT_EQ (tree.getNumProperties(), 0);
    }
    {
        const auto tree = read (children.getMemoryBlock());
        EXPECT_EQ (static_cast<int> (tree.getProperty ("kept")), 5);
        EXPECT_EQ (tree.getNumChildren(), 0);
    }
    {
        const auto tree = read (elements.getMemoryBlock());
        ASSERT_TRUE (tree.getProperty ("array").isArray());
        // The property stays an array, only without elements, since none of the claimed ones has
        // any bytes.
        EXPECT_EQ (tree.getProperty ("array").size(), 0);
    }
    {
        const auto tree = read (binary.getMemoryBlock());
        // The name was read in full and is kept, while the value that could not be completed
        // becomes void.
        EXPECT_TRUE (tree.hasProperty ("binary"));
        EXPECT_TRUE (tree.getProperty ("binary").isVoid());
    }
}

TEST (StateBlobReader, stopsAtNestingTooDeepForTheStack)
{
    // Far deeper than the framework's recursive reader could survive.
    constexpr int levels = 200000;
    juce::MemoryOutputStream trees;
    for (int i = 0; i < levels; ++i)
    {
        // One level is a type name, no properties and one child, which is the next level.
        trees.writeString ("c");
        trees.writeCompressedInt (0);
        trees.writeCompressedInt (1);
    }

    const auto tree = read (trees.getMemoryBlock());
    EXPECT_TRUE (tree.hasType ("c"));
    // The root is not counted towards maxDepth, so the root and maxDepth levels below it remain.
    EXPECT_EQ (depthOf (tree), StateBlobReader::maxDepth + 1);

    juce::MemoryOutputStream arrays;
    arrays.writeString ("T");
    arrays.writeCompressedInt (1);
    arrays.writeString ("nested");
    for (int i = 0; i < levels; ++i)
    {
        arrays.writeCompressedInt (2);
        arrays.writeByte (7); // array marker
        arrays.writeCompressedInt (1);
    }

    // Nesting through array values must end as well; what counts is that the call returns and the
    // outermost array is kept.
    EXPECT_TRUE (read (arrays.getMemoryBlock()).getProperty ("nested").isArray());
}
