#include "processor/HalvaneAudioProcessor.h"
#include "support/Signals.h"

#include <benchmark/benchmark.h>

// processBlock on silence, from a fresh start and after loud input fell silent: two seconds of
// full-scale noise, then one or twenty seconds of silence, while the filters' and envelopes' memories
// decay through the range where floats turn denormal and, without flush-to-zero, cost many times
// more. The cost after loud input must not grow with the time since it stopped.
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

void processSilence (benchmark::State& state)
{
    const auto silentSeconds = static_cast<int> (state.range (0));
    HalvaneAudioProcessor processor;
    auto* oversampling = processor.getValueTreeState().getParameter ("os");
    oversampling->setValueNotifyingHost (oversampling->convertTo0to1 (static_cast<float> (state.range (1))));
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    const auto blocksPerSecond = static_cast<int> (sampleRate) / blockSize;

    if (silentSeconds > 0)
    {
        signals::Noise noise (3);
        for (int i = 0; i < 2 * blocksPerSecond; ++i)
        {
            for (int channel = 0; channel < 2; ++channel)
                for (int n = 0; n < blockSize; ++n)
                    block.setSample (channel, n, noise.next());
            processor.processBlock (block, midi);
        }

        for (int i = 0; i < silentSeconds * blocksPerSecond; ++i)
        {
            block.clear();
            processor.processBlock (block, midi);
        }
    }

    for (auto _ : state)
    {
        block.clear();
        processor.processBlock (block, midi);
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }

    state.counters["realtimeFactor"] = benchmark::Counter (blockSize / sampleRate, benchmark::Counter::kIsIterationInvariantRate);
}
} // namespace

// Arguments: seconds of silence after the loud input (0: no loud input at all), "os" choice index.
BENCHMARK (processSilence)
    ->ArgNames ({ "silentSeconds", "os" })
    ->ArgsProduct ({ { 0, 1, 20 }, { 0, 3 } });
