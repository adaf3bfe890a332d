#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstddef>
#include <unordered_set>

/** Parses the framework's ValueTree binary stream as ValueTree::readFromData does, in bounded time and memory.

    The framework's reader trusts the counts and sizes in the bytes: a damaged blob can make it loop
    some 2^31 times, reserve gigabytes or recurse until the stack overflows, and even a well-formed
    blob of a megabyte can keep it busy for seconds. This reader takes the framework's steps in the
    same order, so it gives the very same tree for every blob within the bounds below, and
    - stops each loop over properties, children or array elements when the bytes are used up: from
      there on the framework's further rounds read empty names (which set nothing) or invalid children
      (which end the loop); in arrays they add void elements, which this reader leaves out;
    - gives a string or binary value the bytes that are left when its size is larger, as the
      framework does, but without reserving that size first;
    - reads a tree or array nested deeper than maxDepth, the element after maxElements and the name
      after maxNames as if the blob ended where that item begins.
*/
class StateReader
{
public:
    /** Trees and arrays nested deeper than this end the reading. */
    static constexpr int maxDepth = 256;

    /** Trees, properties and array elements read from one blob; the state itself has fewer than 50. */
    static constexpr int maxElements = 4096;

    /** Different type and property names read from one blob; the state itself has 6. The framework
        keeps every name in one sorted global pool for half a minute and finds each property by a
        linear search, so the cost of many names grows with their square, and with the names of
        every blob read before. */
    static constexpr int maxNames = 256;

    /** Any thread. The tree the bytes describe; an invalid tree when they do not begin with a non-empty
        type name (no bytes, or a first byte of 0). */
    static juce::ValueTree read (const void* data, std::size_t numBytes);

private:
    StateReader (const void* data, std::size_t numBytes) noexcept;

    juce::ValueTree readTree (int depth);
    juce::var readVar (int depth);

    juce::String readString();
    int readCompressedInt() noexcept;
    juce::uint8 readByte() noexcept;
    juce::uint32 readUint32() noexcept;
    juce::uint64 readUint64() noexcept;

    bool isExhausted() const noexcept { return next == end; }
    std::size_t numBytesRemaining() const noexcept { return static_cast<std::size_t> (end - next); }
    bool takeElement() noexcept;
    bool takeName (const juce::String& name);
    void stopReading() noexcept { next = end; }

    const char* next = nullptr;
    const char* end = nullptr;
    int numElements = 0;
    std::unordered_set<juce::String> names;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StateReader)
};
