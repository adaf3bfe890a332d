/*
 * Times the peak follower sample by sample over one block of seeded noise, with a single follower
 * serving all iterations.
 */
#include "dsp/PeakFollower.h"
#include "support/Signals.h"

#include <benchmark/benchmark.h>

static void peakFollowerPerSample (benchmark::State& state)
{
    const auto blockSize = static_cast<std::size_t> (state.range (0));
    constexpr float sampleRate = 48000.0f;
    const auto input = signals::noise (blockSize, 7u);
    PeakFollower<float> follower (sampleRate);

    for (auto _ : state)
    {
        // Each result is consumed separately, so the compiler cannot drop a call whose value
        // nobody reads.
        for (auto sample : input)
            benchmark::DoNotOptimize (follower.process (sample));
    }

    state.counters["realtimeFactor"] = benchmark::Counter (static_cast<double> (blockSize) / static_cast<double> (sampleRate), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK (peakFollowerPerSample)->Arg (512);
