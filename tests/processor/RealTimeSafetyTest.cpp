/*
 * Drives the whole processor through a ChainHost and checks what an audio callback must keep to:
 * finite, normal samples, no heap allocation, and denormal modes given back. Each case sets
 * parameters, prepares the host, copies a signal per channel, and only then opens a
 * ScopedAllocationCount around the processing call. The counter itself is tested first, since a
 * count of zero proves nothing if allocations go unseen. The last test compares one overlong block
 * with the same signal sent in prepared-size pieces.
 */
#include "processor/ChainHost.h"
#include "support/AllocationCounter.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace
{
bool isPlainNumber (float value)
{
    // Zero is classed as FP_ZERO and passes, so digital silence is fine; only NaN, infinities and
    // subnormals fail.
    return std::isfinite (value) && std::fpclassify (value) != FP_SUBNORMAL;
}

// Loud noise, then noise so quiet that most of it is subnormal, then silence: every stage gets
// a decaying tail to turn into denormals.
std::vector<float> testSignal (double sampleRate)
{
    // Each part lasts 20 ms: 882 samples at 44.1 kHz, so the whole signal has 2646.
    const auto part = static_cast<std::size_t> (sampleRate * 0.02);
    auto signal = signals::noise (part, 17u, 0.9f);
    const auto quiet = signals::noise (part, 23u, 1.0e-38f);
    signal.insert (signal.end(), quiet.begin(), quiet.end());
    // Two parts are in place by now, so growing to three appends one part of zeros.
    signal.resize (3 * part, 0.0f);
    return signal;
}

void setEverythingOn (ChainHost& host)
{
    host.set ("filter power", 1.0f);
    host.set ("knob4", 1.0f);
    host.set ("knob5", 60.0f);
    host.set ("knob6", 30.0f);
    host.set ("knob7", 30.0f);
    host.set ("knob9", 24.0f);
    host.set ("drive power", 1.0f);
    host.set ("comp power", 1.0f);
}
} // namespace

TEST (ScopedAllocationCount, seesOperatorNewAndTheMallocFamily)
{
    std::size_t allocations = 0;
    {
        ScopedAllocationCount count;
        // Through volatile pointers, so that the compiler cannot leave out the allocations.
        int* volatile number = new int (1);
        delete number;
        void* volatile block = std::malloc (16);
        block = std::realloc (block, 64);
        std::free (block);
        void* volatile zeros = std::calloc (4, 4);
        std::free (zeros);
        // One each for new, malloc, realloc and calloc gives 4; delete and free add nothing. The
        // number is copied out so that the assertion runs after counting has ended.
        allocations = count.count();
    }
    EXPECT_EQ (allocations, 4u);
}

TEST (HalvaneAudioProcessor, processBlockStaysFiniteNormalAndAllocationFreeAcrossRatesAndBlockSizes)
{
    // A host prepared for 512 samples that sends blocks of varying length.
    for (const auto sampleRate : { 44100.0, 48000.0, 96000.0 })
        for (const auto blockSize : { 1, 17, 512 })
            for (int index = 0; index < 4; ++index)
                for (const auto numChannels : { 1, 2 })
                    for (const auto everythingOn : { false, true })
                    {
                        SCOPED_TRACE (testing::Message() << sampleRate << " Hz, blocks of " << blockSize << ", os " << index
                                                         << ", " << numChannels << " channels" << (everythingOn ? ", everything on" : ""));
                        // A new host per combination keeps filter tails and gain ramps of one case
                        // out of the next.
                        ChainHost host (numChannels);
                        host.set ("os", static_cast<float> (index));
                        if (everythingOn)
                            setEverythingOn (host);
                        host.prepare (sampleRate, 512);

                        auto channels = host.copies (testSignal (sampleRate));
                        // Puts this thread into a known state with subnormals enabled, so the
                        // check after processing can tell a restored mode from one that was left
                        // switched on.
                        juce::FloatVectorOperations::disableDenormalisedNumberSupport (false);
                        std::size_t allocations = 0;
                        {
                            ScopedAllocationCount count;
                            host.process (channels, blockSize);
                            // Read before the scope closes and before any assertion, so only what
                            // process allocates is counted.
                            allocations = count.count();
                        }
                        EXPECT_EQ (allocations, 0u);
                        // Flush-to-zero is on only while a block runs; the host gets its own modes back.
                        EXPECT_FALSE (juce::FloatVectorOperations::areDenormalsDisabled());

                        for (const auto& channel : channels)
                            EXPECT_TRUE (std::all_of (channel.begin(), channel.end(), isPlainNumber));
                        const auto* values = &host.processor.gainReductionMeter;
                        EXPECT_TRUE (std::all_of (values, values + 9, [] (const auto& value) { return isPlainNumber (value.load()); }));
                    }
}

TEST (HalvaneAudioProcessor, blocksLongerThanPreparedAreProcessedLikeTheHostsMaximumBlocks)
{
    const auto signal = signals::noise (5000, 29u, 0.8f);

    // Index 0 runs without oversampling and 3 at eight times the rate, the two ends of the range.
    for (int index : { 0, 3 })
    {
        SCOPED_TRACE (index);
        ChainHost expected (2);
        ChainHost oversized (2);
        for (auto* host : { &expected, &oversized })
        {
            host->set ("os", static_cast<float> (index));
            host->set ("knob6", 20.0f);
            host->prepare (48000.0, 256);
        }

        auto inPieces = expected.copies (signal);
        expected.process (inPieces, 256);
        auto whole = oversized.copies (signal);
        {
            ScopedAllocationCount count;
            // 5000 samples reach a processor prepared for 256 in a single call; the other host
            // gets 19 full blocks and a last one of 136.
            oversized.processOne (whole);
            EXPECT_EQ (count.count(), 0u);
        }

        // Exact equality, not a tolerance: both hosts must do the same arithmetic in the same
        // steps.
        EXPECT_EQ (whole, inPieces);
        // Equal samples would not show whether the output meter was updated alike, so its last
        // value is compared too.
        EXPECT_EQ (oversized.processor.outputPeakLeft.load(), expected.processor.outputPeakLeft.load());
    }
}
