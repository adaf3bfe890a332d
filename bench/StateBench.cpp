/*
 * Measures how long the processor takes to restore its state from extreme blobs of about 1 MiB.
 * Most are written by hand in the framework's binary tree layout: type name, property count,
 * properties, child count, children. One benchmark restores a prebuilt blob over and over; the
 * other builds a blob with new names for each call, outside the measured time.
 */
#include "processor/HalvaneAudioProcessor.h"

#include "support/Signals.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

// setStateInformation on the worst blobs of up to 1 MiB we know of: each must take well under 100 ms.
namespace
{
constexpr std::size_t blobSize = 1 << 20;

using Writer = std::function<void (juce::MemoryOutputStream&, int)>;

// A root of the given type with as many properties and children as fit into 1 MiB.
juce::MemoryBlock fill (int numProperties, const Writer& property, int numChildren, const Writer& child)
{
    // The counts are written as given, even when the size limit ends a loop early: with 1 << 30
    // the data runs out long before the announced number. The 64-byte margin leaves room for the
    // last entry, which starts below the limit and may pass it. A count of zero skips its loop, so
    // the matching Writer may be empty; calling an empty one would throw.
    juce::MemoryOutputStream out;
    out.writeString ("Quorvel");
    out.writeCompressedInt (numProperties);
    for (int i = 0; i < numProperties && out.getDataSize() < blobSize - 64; ++i)
        property (out, i);
    out.writeCompressedInt (numChildren);
    for (int i = 0; i < numChildren && out.getDataSize() < blobSize - 64; ++i)
        child (out, i);
    return out.getMemoryBlock();
}

juce::MemoryBlock repeated (const Writer& level)
{
    juce::MemoryOutputStream out;
    for (int i = 0; out.getDataSize() < blobSize - 64; ++i)
        level (out, i);
    return out.getMemoryBlock();
}

struct Blob
{
    const char* name;
    juce::MemoryBlock bytes;
};

const std::vector<Blob>& blobs()
{
    // Built on the first call and then kept, so the references and name pointers handed out stay
    // valid. The position in the list is the benchmark's argument: a new entry also needs a wider
    // DenseRange.
    static const std::vector<Blob> all = [] {
        const Writer none;
        std::vector<Blob> result;
        // The factor scatters the names while keeping them distinct: i = 1 gives "p1eef".
        result.push_back ({ "distinct property names", fill (
                                                           1 << 30, [] (auto& out, int i) { out.writeString ("p" + juce::String::toHexString (i * 7919)); juce::var (i).writeToStream (out); }, 0, none) });
        result.push_back ({ "distinct child types", fill (0, none, 1 << 30, [] (auto& out, int i) { out.writeString ("c" + juce::String::toHexString (i * 7919)); out.writeCompressedInt (0); out.writeCompressedInt (0); }) });
        result.push_back ({ "parameter children", fill (0, none, 1 << 30, [] (auto& out, int i) {
                                out.writeString ("PARAM");
                                out.writeCompressedInt (2);
                                out.writeString ("id");
                                // Only nine ids occur, knob2 to knob10, and i = 9 starts again at
                                // knob2, so the same parameters repeat with ever larger values.
                                juce::var ("knob" + juce::String (2 + i % 9)).writeToStream (out);
                                out.writeString ("value");
                                juce::var (0.5 * i).writeToStream (out);
                                out.writeCompressedInt (0);
                            }) });
        // Each level has no properties and announces one child, which is the next level. At five
        // bytes a level this nests more than 200,000 deep.
        result.push_back ({ "nested trees", repeated ([] (auto& out, int) { out.writeString ("t"); out.writeCompressedInt (0); out.writeCompressedInt (1); }) });
        result.push_back ({ "nested arrays", [] {
                               juce::MemoryOutputStream out;
                               out.writeString ("t");
                               out.writeCompressedInt (1);
                               out.writeString ("a");
                               while (out.getDataSize() < blobSize - 64)
                               {
                                   // Each round writes a header announcing a single element, and
                                   // the next round's header is that element, so the arrays nest
                                   // until the data ends.
                                   out.writeCompressedInt (100);
                                   out.writeByte (7);
                                   out.writeCompressedInt (1);
                               }
                               return out.getMemoryBlock();
                           }() });
        // Property count, value length and element count all announce 2147483647, though only a
        // few bytes follow.
        result.push_back ({ "huge counts", fill (
                                               0x7fffffff, [] (auto& out, int i) { out.writeString ("p" + juce::String (i)); out.writeCompressedInt (0x7fffffff); out.writeByte (7); out.writeCompressedInt (0x7fffffff); }, 0, none) });
        // The 64 bytes taken off leave room for the names and counts around the value.
        result.push_back ({ "one binary value", fill (
                                                    1, [] (auto& out, int) { out.writeString ("b"); juce::var (juce::MemoryBlock (blobSize - 64, true)).writeToStream (out); }, 0, none) });
        result.push_back ({ "random bytes", [] {
                               juce::MemoryBlock bytes (blobSize);
                               signals::Noise noise (99);
                               // An empty type name would end the parse at once, so the first byte
                               // is a letter.
                               bytes[0] = 'Q';
                               // The remainder leaves few distinct byte values, so zeros, which
                               // end strings, and small counts turn up often.
                               for (std::size_t i = 1; i < bytes.getSize(); ++i)
                                   bytes[i] = static_cast<char> (noise.nextInt() % 12);
                               return bytes;
                           }() });
        return result;
    }();
    return all;
}

void setStateInformation (benchmark::State& state)
{
    const auto& blob = blobs()[static_cast<std::size_t> (state.range (0))];
    state.SetLabel (blob.name);
    HalvaneAudioProcessor processor;

    for (auto _ : state)
        processor.setStateInformation (blob.bytes.getData(), static_cast<int> (blob.bytes.getSize()));
}

// Names never seen before on every call: the framework keeps each name in its global pool for up to
// 30 seconds, so a host restoring such states back to back pays for the earlier ones too.
void setStateInformationWithFreshNames (benchmark::State& state)
{
    HalvaneAudioProcessor processor;
    int call = 0;

    for (auto _ : state)
    {
        // Writing the blob is left out of the measured time; only the restore counts.
        state.PauseTiming();
        const auto prefix = "n" + juce::String (call++) + "_";
        // As 100003 is prime, the numbers do not repeat before i reaches it, and they come out of
        // order: i = 13 gives 2944. The prefix separates the calls.
        const auto blob = fill (0, {}, 1 << 30, [&prefix] (auto& out, int i) { out.writeString (prefix + juce::String (i * 7919 % 100003)); out.writeCompressedInt (0); out.writeCompressedInt (0); });
        state.ResumeTiming();
        processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
    }
}
} // namespace

BENCHMARK (setStateInformation)->DenseRange (0, 7)->Unit (benchmark::kMillisecond);
// The iteration count is fixed because names from earlier calls add to the cost of later ones, so
// results compare only at equal counts.
BENCHMARK (setStateInformationWithFreshNames)->Iterations (200)->Unit (benchmark::kMillisecond);
