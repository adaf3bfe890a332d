/*
 * Measures the full plugin processor and, for comparison, the bare engine inside the framework's
 * oversampling. Both benchmarks decode their first four ranges with the same helper, refill the
 * block from the same seeded noise before each call and report the same counter, so rows with
 * equal arguments can be set side by side. Layout, parameters and rate are set before the timed
 * loop starts.
 */
#include "dsp/CompressorEngine.h"
#include "processor/HalvaneAudioProcessor.h"
#include "support/Signals.h"

#include <benchmark/benchmark.h>
#include <juce_dsp/juce_dsp.h>

namespace
{
constexpr double sampleRates[] { 44100.0, 48000.0, 96000.0 };

struct BenchSetup
{
    int numChannels, blockSize, oversamplingIndex;
    double sampleRate;
};

BenchSetup setupOf (const benchmark::State& state)
{
    // Range 1 is an index, so 0, 1 and 2 select 44100, 48000 and 96000 Hz. The struct's order
    // differs from that of the arguments: block size is range 2 but the second member.
    return { static_cast<int> (state.range (0)), static_cast<int> (state.range (2)), static_cast<int> (state.range (3)), sampleRates[state.range (1)] };
}

/** Seeded noise, one channel after the other, copied into the block before every call. */
juce::AudioBuffer<float> makeInput (const BenchSetup& setup)
{
    juce::AudioBuffer<float> input (setup.numChannels, setup.blockSize);
    for (int channel = 0; channel < setup.numChannels; ++channel)
    {
        // Seeds 41 and 42 keep a stereo run from feeding the same noise to both sides.
        const auto noise = signals::noise (static_cast<std::size_t> (setup.blockSize), 41u + static_cast<unsigned> (channel), 0.5f);
        input.copyFrom (channel, 0, noise.data(), setup.blockSize);
    }
    return input;
}

void reportRealtimeFactor (benchmark::State& state, const BenchSetup& setup)
{
    // Seconds of audio per iteration, divided by the time spent: a block of 512 at 48000 Hz is
    // about 10.7 ms, so a result of 100 means 100 times faster than playback.
    state.counters["realtimeFactor"] = benchmark::Counter (setup.blockSize / setup.sampleRate, benchmark::Counter::kIsIterationInvariantRate);
}

void setParameter (HalvaneAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.getValueTreeState().getParameter (id);
    // The host-facing setter takes a normalised value, so the plain one goes through the
    // parameter's own range first. The id must exist, since getParameter returns null for an
    // unknown one.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}
} // namespace

// The whole processBlock as a host drives it: range 4 switches the side-chain key on.
static void processBlock (benchmark::State& state)
{
    const auto setup = setupOf (state);
    HalvaneAudioProcessor processor;
    const auto set = setup.numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    processor.setBusesLayout (layout);

    setParameter (processor, "os", static_cast<float> (setup.oversamplingIndex));
    setParameter (processor, "filter power", static_cast<float> (state.range (4)));
    setParameter (processor, "knob6", 12.0f);
    processor.setRateAndBufferSizeDetails (setup.sampleRate, setup.blockSize);
    processor.prepareToPlay (setup.sampleRate, setup.blockSize);

    const auto input = makeInput (setup);
    juce::AudioBuffer<float> block (setup.numChannels, setup.blockSize);
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        // processBlock overwrites its buffer, so without this copy each call would process the
        // previous output. The copy is part of the measured time; passing true lets it reuse the
        // allocation.
        block.makeCopyOf (input, true);
        processor.processBlock (block, midi);
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }

    reportRealtimeFactor (state, setup);
}

// The floor: the same framework oversampling, up and down, around the bare engine.
static void oversampledEngineFloor (benchmark::State& state)
{
    const auto setup = setupOf (state);
    // The second argument is an exponent: index 3 gives 2^3 = 8 times the rate, and index 0 leaves
    // the rate as it is.
    juce::dsp::Oversampling<float> oversampler (static_cast<size_t> (setup.numChannels), static_cast<size_t> (setup.oversamplingIndex), juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
    oversampler.initProcessing (static_cast<size_t> (setup.blockSize));
    CompressorEngine<float> engine;
    // The engine sees the upsampled signal, so it needs that rate: 8 x 48000 = 384000 Hz.
    engine.prepare (static_cast<float> (oversampler.getOversamplingFactor()) * static_cast<float> (setup.sampleRate));
    engine.setThresholdDb (-12.0f);

    const auto input = makeInput (setup);
    juce::AudioBuffer<float> block (setup.numChannels, setup.blockSize);

    for (auto _ : state)
    {
        juce::ScopedNoDenormals noDenormals;
        block.makeCopyOf (input, true);
        juce::dsp::AudioBlock<float> hostBlock (block);
        // The returned block points into the oversampler's own memory. The engine changes it in
        // place there, and processSamplesDown then filters that result back into the host block.
        auto upsampled = oversampler.processSamplesUp (hostBlock);
        auto* left = upsampled.getChannelPointer (0);
        const auto length = upsampled.getNumSamples();

        if (setup.numChannels >= 2)
        {
            auto* right = upsampled.getChannelPointer (1);
            for (size_t i = 0; i < length; ++i)
                engine.processStereo (left[i], right[i], 0.0f);
        }
        else
        {
            for (size_t i = 0; i < length; ++i)
                engine.processMono (left[i], 0.0f);
        }

        oversampler.processSamplesDown (hostBlock);
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }

    reportRealtimeFactor (state, setup);
}

// Arguments: channels, sample rate (index into sampleRates), block size, "os" choice index, side chain.
BENCHMARK (processBlock)
    ->ArgNames ({ "channels", "rate", "block", "os", "sidechain" })
    ->ArgsProduct ({ { 2, 1 }, { 0, 1, 2 }, { 64, 512 }, { 0, 1, 2, 3 }, { 0, 1 } });
// Same order as the first four ranges of processBlock, because setupOf reads both.
BENCHMARK (oversampledEngineFloor)
    ->ArgNames ({ "channels", "rate", "block", "os" })
    ->ArgsProduct ({ { 2, 1 }, { 0, 1, 2 }, { 64, 512 }, { 0, 1, 2, 3 } });
