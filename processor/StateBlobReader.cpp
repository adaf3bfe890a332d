#include "processor/StateBlobReader.h"

namespace
{
// The framework's marker bytes for the typed values of a property.
enum VarMarker
{
    intMarker = 1,
    boolTrueMarker = 2,
    boolFalseMarker = 3,
    doubleMarker = 4,
    stringMarker = 5,
    int64Marker = 6,
    arrayMarker = 7,
    binaryMarker = 8
};
} // namespace

juce::ValueTree StateBlobReader::read (const void* data, size_t numBytes)
{
    if (data == nullptr || numBytes == 0)
        return {};

    juce::MemoryInputStream input (data, numBytes, false);
    StateBlobReader scanner (input);
    scanner.scanTree (0);

    const auto readable = scanner.cutPosition < 0 ? numBytes : static_cast<size_t> (scanner.cutPosition);
    return juce::ValueTree::readFromData (data, readable);
}

StateBlobReader::StateBlobReader (juce::MemoryInputStream& inputToScan)
    : input (inputToScan)
{
}

// Every step below reads the same bytes through the same stream calls as ValueTree::readFromStream
// and var::readFromStream, so the position found is the one the framework's reader would be at.
// Returns whether a valid tree was read; after a cut nothing more is read.
bool StateBlobReader::scanTree (int depth)
{
    const auto start = input.getPosition();
    if (depth > maxDepth)
    {
        cutPosition = start;
        return false;
    }

    if (input.readString().isEmpty())
        return false;

    const auto propertiesAt = input.getPosition();
    const auto numProperties = input.readCompressedInt();
    if (numProperties < 0)
        return true;

    if (claimsTooMuch (numProperties, propertiesAt))
        return true;

    for (int i = 0; i < numProperties && cutPosition < 0; ++i)
        if (input.readString().isNotEmpty())
            scanVar (depth + 1);

    if (cutPosition >= 0)
        return true;

    const auto childrenAt = input.getPosition();
    const auto numChildren = input.readCompressedInt();
    if (claimsTooMuch (numChildren, childrenAt))
        return true;

    for (int i = 0; i < numChildren && cutPosition < 0; ++i)
        if (! scanTree (depth + 1))
            break;

    return true;
}

void StateBlobReader::scanVar (int depth)
{
    const auto start = input.getPosition();
    if (depth > maxDepth)
    {
        cutPosition = start;
        return;
    }

    const auto numBytes = input.readCompressedInt();
    if (numBytes <= 0)
        return;

    switch (input.readByte())
    {
        case intMarker:
            input.readInt();
            break;
        case int64Marker:
            input.readInt64();
            break;
        case boolTrueMarker:
        case boolFalseMarker:
            break;
        case doubleMarker:
            input.readDouble();
            break;
        case stringMarker:
            input.skipNextBytes (numBytes - 1);
            break;
        case binaryMarker:
            // The framework allocates the claimed size before it reads.
            if (! claimsTooMuch (numBytes - 1, start))
                input.skipNextBytes (numBytes - 1);
            break;
        case arrayMarker:
        {
            const auto elementsAt = input.getPosition();
            const auto numElements = input.readCompressedInt();
            if (claimsTooMuch (numElements, elementsAt))
                break;

            for (int i = 0; i < numElements && cutPosition < 0; ++i)
                scanVar (depth + 1);
            break;
        }
        default:
            input.skipNextBytes (numBytes - 1);
            break;
    }
}

// Each property, child or element takes at least one byte, so a count above the bytes left (or a
// size above them) can only come from damage.
bool StateBlobReader::claimsTooMuch (juce::int64 countOrSize, juce::int64 countPosition)
{
    if (countOrSize <= input.getNumBytesRemaining())
        return false;

    cutPosition = countPosition;
    return true;
}
