#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstddef>

/** Parses a host state blob with the framework's ValueTree reader, bounded against damaged data.

    The framework's reader trusts every count and size it finds: a damaged count makes it loop for
    billions of steps or allocate gigabytes, and deep nesting exhausts the stack. This walks the bytes
    exactly as that reader will and hands it only the bytes before the first count or binary size that
    claims more than the bytes left, or before a tree or array nested deeper than maxDepth. Data the
    framework wrote never contains either, so it parses unchanged; damaged data keeps what came
    before the damage, as the framework's reader keeps what it could read. */
class StateBlobReader
{
public:
    static constexpr int maxDepth = 64;

    /** Any thread. An empty range, or bytes that begin with 0, give the invalid tree. */
    static juce::ValueTree read (const void* data, size_t numBytes);

private:
    explicit StateBlobReader (juce::MemoryInputStream& inputToScan);

    bool scanTree (int depth);
    void scanVar (int depth);
    bool claimsTooMuch (juce::int64 countOrSize, juce::int64 countPosition);

    juce::MemoryInputStream& input;
    juce::int64 cutPosition = -1;
};
