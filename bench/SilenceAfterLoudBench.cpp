#include "processor/HalvaneAudioProcessor.h"
#include "support/Signals.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int loudBlocks = static_cast<int> (sampleRate) / blockSize;               // about one second
constexpr int silentBlocksPerRound = 4 * static_cast<int> (sampleRate) / blockSize; // about four seconds

void setParameter (HalvaneAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.getValueTreeState().getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}
} // namespace

// processBlock on silence during four seconds after a second of loud noise, when every filter,
// follower and ramp decays towards zero, against the same silence into a processor that was never
// loud: range 0 = 1 after loud input, range 1 the "os" choice, range 2 the seconds of silence
// left untimed first (0 times the whole decay, 8 only what comes once it is long over).
static void silenceAfterLoudInput (benchmark::State& state)
{
    const auto wasLoud = state.range (0) != 0;
    HalvaneAudioProcessor processor;
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::stereo());
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    processor.setBusesLayout (layout);
    setParameter (processor, "os", static_cast<float> (state.range (1)));
    setParameter (processor, "knob9", 24.0f);
    setParameter (processor, "knob6", 20.0f);
    setParameter (processor, "knob5", 60.0f);
    setParameter (processor, "filter power", 1.0f);
    setParameter (processor, "drive power", 1.0f);
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> loud (2, blockSize);
    for (int channel = 0; channel < 2; ++channel)
    {
        const auto noise = signals::noise (static_cast<std::size_t> (blockSize), 91u + static_cast<unsigned> (channel));
        loud.copyFrom (channel, 0, noise.data(), blockSize);
    }
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;

    const auto untimedSilentBlocks = static_cast<int> (state.range (2)) * static_cast<int> (sampleRate) / blockSize;
    const auto runUntimedLead = [&] {
        for (int i = 0; i < loudBlocks + untimedSilentBlocks; ++i)
        {
            if (wasLoud && i < loudBlocks)
                block.makeCopyOf (loud, true);
            else
                block.clear();
            processor.processBlock (block, midi);
        }
    };

    auto silentBlocks = silentBlocksPerRound;
    auto outputPeak = 0.0f;
    for (auto _ : state)
    {
        if (silentBlocks == silentBlocksPerRound)
        {
            state.PauseTiming();
            runUntimedLead();
            silentBlocks = 0;
            state.ResumeTiming();
        }
        block.clear();
        processor.processBlock (block, midi);
        benchmark::DoNotOptimize (block.getReadPointer (0));
        outputPeak = std::max (outputPeak, block.getMagnitude (0, blockSize));
        ++silentBlocks;
    }
    // Whether the timed part still carries a tail, or the chain has come to exact silence.
    state.counters["outputPeak"] = outputPeak;
}
BENCHMARK (silenceAfterLoudInput)->ArgsProduct ({ { 0, 1 }, { 0, 3 }, { 0, 8, 30 } })->Unit (benchmark::kMicrosecond);
