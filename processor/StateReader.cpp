#include "processor/StateReader.h"

#include <algorithm>
#include <cstring>

namespace
{
// The type markers of the framework's var stream format.
enum VarMarker : juce::uint8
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

// The framework keeps a string's bytes as they are, without checking its UTF-8; an empty range must not
// be looked at, since it may end the blob.
juce::String makeString (const char* start, const char* end)
{
    if (start == end)
        return {};

    return juce::String (juce::CharPointer_UTF8 (start), juce::CharPointer_UTF8 (end));
}
} // namespace

juce::ValueTree StateReader::read (const void* data, std::size_t numBytes)
{
    if (data == nullptr)
        return {};

    StateReader reader (data, numBytes);
    return reader.readTree (1);
}

StateReader::StateReader (const void* data, std::size_t numBytes) noexcept
    : next (static_cast<const char*> (data)), end (next + numBytes)
{
}

juce::ValueTree StateReader::readTree (int depth)
{
    if (depth > maxDepth || ! takeElement())
    {
        stopReading();
        return {};
    }

    const auto type = readString();

    if (type.isEmpty())
        return {};

    if (! takeName (type))
    {
        stopReading();
        return {};
    }

    juce::ValueTree tree (type);
    const auto numProperties = readCompressedInt();

    if (numProperties < 0)
        return tree;

    // Once the bytes are used up, every further round of the framework's loops reads an empty name
    // (and sets nothing) or an invalid child (and stops), so stopping there changes nothing.
    for (int i = 0; i < numProperties && ! isExhausted(); ++i)
    {
        if (! takeElement())
        {
            stopReading();
            break;
        }

        const auto name = readString();

        if (name.isEmpty())
            continue;

        if (! takeName (name))
        {
            stopReading();
            break;
        }

        tree.setProperty (name, readVar (depth + 1), nullptr);
    }

    const auto numChildren = readCompressedInt();

    for (int i = 0; i < numChildren && ! isExhausted(); ++i)
    {
        auto child = readTree (depth + 1);

        if (! child.isValid())
            break;

        tree.appendChild (child, nullptr);
    }

    return tree;
}

juce::var StateReader::readVar (int depth)
{
    const auto numBytes = readCompressedInt();

    if (numBytes <= 0)
        return {};

    // The size counts the marker; the payload is what follows it, cut to what is left.
    const auto payloadSize = [this, numBytes] { return std::min (static_cast<std::size_t> (numBytes - 1), numBytesRemaining()); };

    switch (readByte())
    {
        case intMarker:
            return static_cast<int> (readUint32());
        case int64Marker:
            return static_cast<juce::int64> (readUint64());
        case boolTrueMarker:
            return true;
        case boolFalseMarker:
            return false;
        case doubleMarker:
        {
            const auto bits = readUint64();
            double value = 0.0;
            std::memcpy (&value, &bits, sizeof (value));
            return value;
        }
        case stringMarker:
        {
            const auto* start = next;
            next += payloadSize();
            return makeString (start, next);
        }
        case binaryMarker:
        {
            juce::MemoryBlock block (next, payloadSize());
            next += block.getSize();
            return block;
        }
        case arrayMarker:
        {
            // Too deep: read as if the blob ended where this value begins, which gives a void value.
            if (depth > maxDepth)
            {
                stopReading();
                return {};
            }

            juce::Array<juce::var> elements;
            const auto numElementsInArray = readCompressedInt();

            for (int i = 0; i < numElementsInArray && ! isExhausted(); ++i)
            {
                if (! takeElement())
                {
                    stopReading();
                    break;
                }

                elements.add (readVar (depth + 1));
            }

            return elements;
        }
        default:
            next += payloadSize();
            return {};
    }
}

juce::String StateReader::readString()
{
    const auto* start = next;
    const auto* terminator = static_cast<const char*> (std::memchr (next, 0, numBytesRemaining()));
    next = terminator != nullptr ? terminator + 1 : end;
    return makeString (start, next);
}

int StateReader::readCompressedInt() noexcept
{
    const auto sizeByte = readByte();
    const auto numBytes = static_cast<std::size_t> (sizeByte & 0x7f);

    if (sizeByte == 0 || numBytes > 4)
        return 0;

    if (numBytes > numBytesRemaining())
    {
        stopReading();
        return 0;
    }

    juce::uint32 magnitude = 0;

    for (std::size_t i = 0; i < numBytes; ++i)
        magnitude |= static_cast<juce::uint32> (readByte()) << (8 * i);

    // Negated in unsigned arithmetic: the framework's negation of the most negative int wraps the same way.
    return static_cast<int> ((sizeByte & 0x80) != 0 ? 0u - magnitude : magnitude);
}

juce::uint8 StateReader::readByte() noexcept
{
    return isExhausted() ? 0 : static_cast<juce::uint8> (*next++);
}

juce::uint32 StateReader::readUint32() noexcept
{
    if (numBytesRemaining() < 4)
    {
        stopReading();
        return 0;
    }

    juce::uint32 value = 0;

    for (int i = 0; i < 4; ++i)
        value |= static_cast<juce::uint32> (readByte()) << (8 * i);

    return value;
}

juce::uint64 StateReader::readUint64() noexcept
{
    if (numBytesRemaining() < 8)
    {
        stopReading();
        return 0;
    }

    juce::uint64 value = 0;

    for (int i = 0; i < 8; ++i)
        value |= static_cast<juce::uint64> (readByte()) << (8 * i);

    return value;
}

bool StateReader::takeElement() noexcept
{
    if (numElements == maxElements)
        return false;

    ++numElements;
    return true;
}

bool StateReader::takeName (const juce::String& name)
{
    if (names.size() == static_cast<std::size_t> (maxNames))
        return names.count (name) != 0;

    names.insert (name);
    return true;
}
