/*
 * Holds StateReader against JUCE's own ValueTree reader: both get the same bytes, and the trees
 * must write back to the same bytes. Inputs are real states, random trees from TreeMaker, every
 * cut of some blobs, damaged and random bytes, and blobs built by hand with false counts. Where
 * the plain framework reader would run too long, CountBoundedStream gives a bounded reference
 * instead. Where nesting or budgets stop StateReader, the reference is the framework's reading of
 * just the bytes up to that point.
 */
#include "processor/StateReader.h"

#include "support/Signals.h"
#include "support/StateBlobs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
juce::MemoryBlock toBlob (const juce::ValueTree& tree)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream stream (block, false);
    tree.writeToStream (stream);
    // While writing, the stream keeps spare room at the end of the block; flushing trims the block
    // to the bytes written. Without it the comparison of blobs would see the spare bytes too.
    stream.flush();
    return block;
}

juce::MemoryBlock prefix (const juce::MemoryBlock& blob, std::size_t numBytes)
{
    // A length beyond the end gives the whole blob.
    return { blob.getData(), std::min (numBytes, blob.getSize()) };
}

// Two trees are the same when they write the same bytes: that compares types, names, order and the
// exact type of every value, which ValueTree::isEquivalentTo does not.
void expectSameTree (const juce::ValueTree& actual, const juce::ValueTree& expected)
{
    ASSERT_EQ (actual.isValid(), expected.isValid());
    EXPECT_TRUE (toBlob (actual) == toBlob (expected))
        << "got\n"
        << actual.toXmlString() << "expected\n"
        << expected.toXmlString();
}

// The framework's own reader, except that every count or size it reads is cut to the bytes left, so
// that it ends in bounded time on any bytes. Where this differs from the plain framework at all, it
// does so only in the empty rounds that StateReader leaves out.
class CountBoundedStream : public juce::MemoryInputStream
{
public:
    using juce::MemoryInputStream::MemoryInputStream;

    // The first byte holds the number of value bytes in its low seven bits and the sign in the top
    // bit; the value follows with its lowest byte first. So 02 E8 03 is 1000 and 82 E8 03 is
    // -1000.
    int readCompressedInt() override
    {
        const auto sizeByte = static_cast<juce::uint8> (readByte());
        const auto numBytes = sizeByte & 0x7f;

        if (sizeByte == 0 || numBytes > 4)
            return 0;

        // Starts as zeros, so a value of fewer than four bytes has its missing high bytes at zero.
        juce::uint8 bytes[4] {};

        if (read (bytes, numBytes) != numBytes)
            return 0;

        const auto magnitude = juce::ByteOrder::littleEndianInt (bytes);
        // Negated as unsigned, because a magnitude of 0x80000000 has no positive int; the result
        // is the most negative int without signed overflow.
        const auto value = static_cast<int> ((sizeByte & 0x80) != 0 ? 0u - magnitude : magnitude);
        // With 10 bytes left, a claim of 0x7fffffff becomes 10, while 3 stays 3. Zero and negative
        // values pass unchanged, so the framework treats them in its own way.
        return value > 0 ? static_cast<int> (std::min<juce::int64> (value, getNumBytesRemaining())) : value;
    }
};

juce::ValueTree readBounded (const juce::MemoryBlock& blob)
{
    // The stream reads the blob's memory without copying it, so the blob must outlive it; here it
    // is the caller's argument and does.
    CountBoundedStream stream (blob, false);
    return juce::ValueTree::readFromStream (stream);
}

// A count larger than the bytes left makes the framework pad an array with void elements, which
// StateReader does not add; comparisons on damaged blobs drop them on both sides.
juce::var withoutTrailingVoids (const juce::var& value)
{
    if (! value.isArray())
        return value;

    juce::Array<juce::var> elements;

    // Elements are cleaned before the end is trimmed, so nested arrays lose their padding too.
    for (const auto& element : *value.getArray())
        elements.add (withoutTrailingVoids (element));

    // Only the end is trimmed: 1, void, 2, void becomes 1, void, 2. A void in the middle was in
    // the data and must still match.
    while (! elements.isEmpty() && elements.getLast().isVoid())
        elements.removeLast();

    return elements;
}

juce::ValueTree withoutTrailingVoids (const juce::ValueTree& tree)
{
    if (! tree.isValid())
        return {};

    // A ValueTree is a handle to shared data, so a new tree is built; changing the argument would
    // change the caller's tree.
    juce::ValueTree copy (tree.getType());

    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        // Properties are copied in index order, as the byte comparison afterwards depends on their
        // order.
        const auto name = tree.getPropertyName (i);
        copy.setProperty (name, withoutTrailingVoids (tree[name]), nullptr);
    }

    for (const auto& child : tree)
        copy.appendChild (withoutTrailingVoids (child), nullptr);

    return copy;
}

void expectReadAsFramework (const juce::MemoryBlock& blob)
{
    expectSameTree (StateReader::read (blob.getData(), blob.getSize()),
                    juce::ValueTree::readFromData (blob.getData(), blob.getSize()));
}

// The caller supplies the framework's tree, so the same comparison serves the plain and the
// bounded reader.
void expectReadAsFrameworkUpToTrailingVoids (const juce::MemoryBlock& blob, const juce::ValueTree& frameworkTree)
{
    expectSameTree (withoutTrailingVoids (StateReader::read (blob.getData(), blob.getSize())), withoutTrailingVoids (frameworkTree));
}

void expectReadAsBoundedFramework (const juce::MemoryBlock& blob)
{
    expectReadAsFrameworkUpToTrailingVoids (blob, readBounded (blob));
}

/** Random trees with every kind of value the stream format has, small enough to read in microseconds. */
class TreeMaker
{
public:
    explicit TreeMaker (std::uint32_t seed)
        : noise (seed) {}

    // Meant to be called with depth 1: children are added only below depth 4, so a tree has at
    // most four levels, with up to three children and four properties a node. A repeated name
    // replaces the earlier value, so there may be fewer properties.
    juce::ValueTree makeTree (int depth)
    {
        juce::ValueTree tree (makeName());

        for (auto n = pick (5); --n >= 0;)
            tree.setProperty (makeName(), makeValue (depth), nullptr);

        if (depth < 4)
            for (auto n = pick (4); --n >= 0;)
                tree.appendChild (makeTree (depth + 1), nullptr);

        return tree;
    }

private:
    // Gives 0 to numChoices - 1; numChoices must be above zero, as it is the divisor.
    int pick (int numChoices) { return static_cast<int> (noise.nextInt() % static_cast<std::uint32_t> (numChoices)); }

    juce::String makeName()
    {
        static const char* const names[] { "PARAM", "id", "value", "Quorvel", "x", "\xc3\xa9t\xc3\xa9", "a b" };
        // The 7 is the length of the names array and has to change with it.
        auto name = juce::String (juce::CharPointer_UTF8 (names[pick (7)]));
        // One name in three gets a number, which mixes names that recur within a tree with ones
        // that are mostly new.
        return pick (3) == 0 ? name + juce::String (pick (100)) : name;
    }

    juce::var makeValue (int depth)
    {
        // Choice 9 is the array. From depth 6 on it cannot be drawn, which ends the recursion
        // through nested arrays.
        switch (pick (depth < 6 ? 10 : 9))
        {
            case 0:
                return static_cast<int> (noise.nextInt());
            case 1:
                // The shift takes most of these beyond 32 bits while staying inside 64.
                return static_cast<juce::int64> (noise.nextInt()) << 24;
            case 2:
                return pick (2) == 0;
            case 3:
                return static_cast<double> (noise.next()) * 1.0e6;
            case 4:
                // NaN is unequal even to itself, but the trees are compared by their bytes, so it
                // can be included.
                return std::numeric_limits<double>::quiet_NaN();
            case 5:
                return makeName();
            case 6:
                return juce::String();
            case 7:
            {
                // 0 to 39 bytes, so empty binary values occur too.
                juce::MemoryBlock block (static_cast<std::size_t> (pick (40)));
                for (std::size_t i = 0; i < block.getSize(); ++i)
                    block[i] = static_cast<char> (noise.nextInt());
                return block;
            }
            case 8:
                return {};
            default:
            {
                juce::Array<juce::var> elements;
                for (auto n = pick (5); --n >= 0;)
                    elements.add (makeValue (depth + 1));
                return elements;
            }
        }
    }

    signals::Noise noise;
};

/** Damages a blob the ways a disk, a transfer or a careless writer would. */
juce::MemoryBlock damaged (const juce::MemoryBlock& blob, signals::Noise& noise)
{
    auto bytes = blob;
    // Any position from 0 to the size, the end included. The added 1 allows inserting at the end
    // and keeps the divisor above zero when the blob has become empty.
    const auto at = [&] { return static_cast<std::size_t> (noise.nextInt()) % (bytes.getSize() + 1); };

    for (auto n = 1 + noise.nextInt() % 4; n > 0; --n)
    {
        // Drawn anew for every damage, because the previous one may have changed the size.
        const auto position = at();

        switch (noise.nextInt() % 4)
        {
            case 0:
                // The end is a valid place to insert or cut, but holds no byte to overwrite.
                if (position < bytes.getSize())
                    bytes[position] = static_cast<char> (noise.nextInt());
                break;
            case 1:
            {
                const auto value = static_cast<char> (noise.nextInt());
                bytes.insert (&value, 1, position);
                break;
            }
            case 2:
                bytes.removeSection (position, 1 + noise.nextInt() % 8);
                break;
            default:
                // Cuts the rest off; at position 0 nothing is left, which the readers must handle
                // as well.
                bytes.setSize (position);
                break;
        }
    }

    return bytes;
}

juce::MemoryBlock compressedInt (int value)
{
    juce::MemoryOutputStream stream;
    stream.writeCompressedInt (value);
    return stream.getMemoryBlock();
}

juce::MemoryBlock concatenate (std::initializer_list<juce::MemoryBlock> parts)
{
    juce::MemoryBlock result;
    for (const auto& part : parts)
        result.append (part.getData(), part.getSize());
    return result;
}

// Writes into one stream, which grows with room to spare; appending 100000 units to a MemoryBlock
// would resize it every time.
juce::MemoryBlock repeated (const juce::MemoryBlock& header, const juce::MemoryBlock& unit, int count)
{
    juce::MemoryOutputStream stream;
    stream << header;
    for (int i = 0; i < count; ++i)
        stream << unit;
    return stream.getMemoryBlock();
}

juce::MemoryBlock text (const char* zeroTerminated)
{
    // The zero at the end is counted in, since it is what ends a string in the stream format.
    return { zeroTerminated, std::strlen (zeroTerminated) + 1 };
}

juce::MemoryBlock bytes (std::initializer_list<int> values)
{
    juce::MemoryBlock result;
    for (auto value : values)
    {
        // Values are given as int so that bytes above 127, such as 0x84, can be listed without a
        // narrowing error.
        const auto byte = static_cast<char> (value);
        result.append (&byte, 1);
    }
    return result;
}

int depthOf (const juce::ValueTree& tree)
{
    int depth = 0;
    // Follows the first children in a loop, because trees here can be nested as deep as the reader
    // allows.
    for (auto t = tree; t.isValid(); t = t.getNumChildren() > 0 ? t.getChild (0) : juce::ValueTree())
        ++depth;
    return depth;
}
} // namespace

TEST (StateReader, readsWhatTheFrameworkWrote)
{
    std::vector<juce::MemoryBlock> blobs;
    for (const auto& real : stateBlobs::realStates())
        blobs.push_back (real.bytes);

    for (std::uint32_t seed = 1; seed <= 300; ++seed)
        blobs.push_back (toBlob (TreeMaker (seed).makeTree (1)));

    for (const auto& blob : blobs)
    {
        // Shows at most the first 64 bytes on failure, as real states would swamp the output.
        SCOPED_TRACE (juce::String::toHexString (blob.getData(), static_cast<int> (std::min<std::size_t> (blob.getSize(), 64))).toStdString());
        expectReadAsFramework (blob);
    }
}

TEST (StateReader, readsCutShortBlobsAsTheFrameworkDoes)
{
    const auto states = stateBlobs::realStates();

    // These are compared strictly, with voids left in. The length runs from 0 to the full size, so
    // the empty and the whole blob are covered too.
    for (const auto& state : { states[0].bytes, states[2].bytes })
        for (std::size_t length = 0; length <= state.getSize(); ++length)
        {
            SCOPED_TRACE (length);
            expectReadAsFramework (prefix (state, length));
        }

    // Cut inside an array, the framework fills the array up to its count with void elements.
    for (const auto& blob : { states[3].bytes, toBlob (TreeMaker (7).makeTree (1)), toBlob (TreeMaker (8).makeTree (1)) })
        for (std::size_t length = 0; length <= blob.getSize(); ++length)
        {
            SCOPED_TRACE (length);
            const auto cut = prefix (blob, length);
            expectReadAsFrameworkUpToTrailingVoids (cut, juce::ValueTree::readFromData (cut.getData(), cut.getSize()));
        }
}

TEST (StateReader, readsDamagedBlobsAsTheFrameworkDoesWithinTheirBytes)
{
    signals::Noise noise (2024);
    const auto states = stateBlobs::realStates();
    const std::vector<juce::MemoryBlock> originals { states[1].bytes, states[3].bytes, toBlob (TreeMaker (11).makeTree (1)), toBlob (TreeMaker (12).makeTree (1)) };

    // One generator runs through all rounds, so each has other damage, while the fixed seed makes
    // the sequence the same on every run.
    for (int round = 0; round < 1000; ++round)
    {
        const auto blob = damaged (originals[static_cast<std::size_t> (round) % originals.size()], noise);
        SCOPED_TRACE (juce::String::toHexString (blob.getData(), static_cast<int> (blob.getSize())).toStdString());
        expectReadAsBoundedFramework (blob);
    }

    for (int round = 0; round < 300; ++round)
    {
        juce::MemoryBlock blob (1 + noise.nextInt() % 300);
        // A third of the bytes are forced into 0 to 9, where string ends, small counts and type
        // markers lie. Evenly random bytes would rarely get past the first fields.
        for (std::size_t i = 0; i < blob.getSize(); ++i)
            blob[i] = static_cast<char> (noise.nextInt() % 3 == 0 ? noise.nextInt() % 10 : noise.nextInt());
        SCOPED_TRACE (juce::String::toHexString (blob.getData(), static_cast<int> (blob.getSize())).toStdString());
        expectReadAsBoundedFramework (blob);
    }
}

// An empty input and a name that is only its terminator both give an invalid tree. A null pointer
// does so whatever size is claimed.
TEST (StateReader, rejectsBlobsWithoutATypeName)
{
    const char zero = 0;
    EXPECT_FALSE (StateReader::read (nullptr, 0).isValid());
    EXPECT_FALSE (StateReader::read (&zero, 0).isValid());
    EXPECT_FALSE (StateReader::read (&zero, 1).isValid());
    EXPECT_FALSE (StateReader::read (nullptr, 100).isValid());
}

// Counts and sizes far beyond the bytes: the framework would loop 2^31 times, reserve up to 16 GB or
// allocate 2 GB for these; the reader keeps what the bytes hold.
TEST (StateReader, boundsCountsAndSizesByTheBytesLeft)
{
    const auto huge = compressedInt (0x7fffffff);
    // The size byte 0x84 means four bytes and negative; the magnitude 0x80000000 then gives the
    // most negative int.
    const auto mostNegative = bytes ({ 0x84, 0x00, 0x00, 0x00, 0x80 });
    // A sound string property: its size 3 covers the marker, the letter and the terminator.
    const auto property = concatenate ({ text ("id"), compressedInt (3), bytes ({ 5 }), text ("x") });

    // A blob with one false claim, and the properties and children of the root that must remain.
    struct HostileCase
    {
        const char* what;
        juce::MemoryBlock blob;
        int numProperties, numChildren;
    };
    const HostileCase cases[] {
        { "property count", concatenate ({ text ("Quorvel"), huge, property }), 1, 0 },
        { "child count", concatenate ({ text ("Quorvel"), compressedInt (0), huge, text ("PARAM"), compressedInt (1), property, compressedInt (0) }), 0, 1 },
        { "binary size", concatenate ({ text ("Quorvel"), compressedInt (1), text ("id"), huge, bytes ({ 8, 1, 2, 3 }) }), 1, 0 },
        { "string size", concatenate ({ text ("Quorvel"), compressedInt (1), text ("id"), huge, bytes ({ 5, 'a', 'b' }) }), 1, 0 },
        { "array count", concatenate ({ text ("Quorvel"), compressedInt (1), text ("id"), compressedInt (100), bytes ({ 7 }), huge, compressedInt (1), bytes ({ 2 }) }), 1, 0 },
        { "most negative count", concatenate ({ text ("Quorvel"), mostNegative, property }), 0, 0 },
        { "most negative child count", concatenate ({ text ("Quorvel"), compressedInt (0), mostNegative, text ("PARAM") }), 0, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto tree = StateReader::read (c.blob.getData(), c.blob.getSize());
        ASSERT_TRUE (tree.isValid());
        // A false size or element count still leaves the property itself, hence 1 in those cases.
        // Negative counts mean no items, so what follows them is not read.
        EXPECT_EQ (tree.getNumProperties(), c.numProperties);
        EXPECT_EQ (tree.getNumChildren(), c.numChildren);
        // The bounded reader is the reference here, as the plain one would go through the whole
        // claimed count.
        expectReadAsBoundedFramework (c.blob);
    }
}

TEST (StateReader, treatsNestingBeyondItsDepthAsCutShort)
{
    const auto level = concatenate ({ text ("t"), compressedInt (0), compressedInt (1) });
    // Each level announces one child, which is the next level, so nothing but the reader's own
    // limit stops the descent before the bytes end.
    const auto trees = repeated ({}, level, 100000);

    const auto treeResult = StateReader::read (trees.getData(), trees.getSize());
    EXPECT_EQ (depthOf (treeResult), StateReader::maxDepth);
    // The framework reads recursively, so it gets only the first maxDepth levels; its last one
    // also announces a child with no bytes behind it.
    expectSameTree (treeResult, juce::ValueTree::readFromData (trees.getData(), level.getSize() * StateReader::maxDepth));

    // A property holding an array of one array of one array...
    const auto arrayHeader = concatenate ({ text ("t"), compressedInt (1), text ("a") });
    const auto arrayLevel = concatenate ({ compressedInt (100), bytes ({ 7 }), compressedInt (1) });
    const auto arrays = repeated (arrayHeader, arrayLevel, 100000);

    const auto arrayResult = StateReader::read (arrays.getData(), arrays.getSize());
    int arrayDepth = 0;
    for (auto value = arrayResult["a"]; value.isArray(); value = value.size() > 0 ? value[0] : juce::var())
        ++arrayDepth;
    // The tree holding the property takes up one level, so one array fewer than maxDepth fits.
    EXPECT_EQ (arrayDepth + 1, StateReader::maxDepth);
    expectSameTree (arrayResult, juce::ValueTree::readFromData (arrays.getData(), arrayHeader.getSize() + arrayLevel.getSize() * static_cast<std::size_t> (arrayDepth)));
}

TEST (StateReader, treatsElementsAndNamesBeyondItsBudgetAsCutShort)
{
    // Claims a million children so that the count does not end the reading; the budget has to.
    const auto header = concatenate ({ text ("Quorvel"), compressedInt (0), compressedInt (1000000) });
    const auto child = concatenate ({ text ("PARAM"), compressedInt (0), compressedInt (0) });
    const auto children = repeated (header, child, StateReader::maxElements + 100);

    const auto manyChildren = StateReader::read (children.getData(), children.getSize());
    // The root uses up one element, leaving maxElements - 1 for the children.
    EXPECT_EQ (manyChildren.getNumChildren(), StateReader::maxElements - 1);
    expectSameTree (manyChildren, juce::ValueTree::readFromData (children.getData(), header.getSize() + child.getSize() * static_cast<std::size_t> (StateReader::maxElements - 1)));

    const auto propertyHeader = concatenate ({ text ("Quorvel"), compressedInt (StateReader::maxElements + 100) });
    juce::MemoryOutputStream properties;
    properties << propertyHeader;
    std::size_t cutAt = 0;
    for (int i = 0; i < StateReader::maxElements + 100; ++i)
    {
        // With the root counted, the property at this index is the first one over the budget. Its
        // byte offset is where the framework's reference must end.
        if (i == StateReader::maxElements - 1)
            cutAt = properties.getDataSize();
        // Only 200 names are used in turn, so the name budget is not touched and later values
        // replace earlier ones. Each property still costs an element, though the tree ends up with
        // just 200.
        properties << text (("p" + std::to_string (i % 200)).c_str()) << compressedInt (1) << bytes ({ 2 });
    }

    const auto manyProperties = StateReader::read (properties.getData(), properties.getDataSize());
    EXPECT_EQ (manyProperties.getNumProperties(), 200);
    expectSameTree (manyProperties, juce::ValueTree::readFromData (properties.getData(), cutAt));

    // Every child of another type: the root's type is the first name.
    juce::MemoryOutputStream names;
    names << header;
    std::size_t namesCutAt = 0;
    // The children's types are all different, so each uses up a name. The names must run out
    // before the elements do, which needs maxNames to be no larger than maxElements.
    for (int i = 0; i < StateReader::maxNames + 100; ++i)
    {
        if (i == StateReader::maxNames - 1)
            namesCutAt = names.getDataSize();
        names << text (("c" + std::to_string (i)).c_str()) << compressedInt (0) << compressedInt (0);
    }

    const auto manyNames = StateReader::read (names.getData(), names.getDataSize());
    // The root's type is one of the names, so one child fewer than maxNames is kept.
    EXPECT_EQ (manyNames.getNumChildren(), StateReader::maxNames - 1);
    expectSameTree (manyNames, juce::ValueTree::readFromData (names.getData(), namesCutAt));
}
