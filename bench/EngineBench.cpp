/*
 * Times the bare compressor engine, pair by pair, on one second of prepared burst signals with
 * nothing wrapped around it. Signals and engine are set up once before the timed loop, and the
 * same engine runs through all iterations, so its state carries over from block to block. Two
 * counters turn the time per block into cost per pair and speed against real time.
 */
#include "dsp/CompressorEngine.h"
#include "support/Signals.h"

#include <benchmark/benchmark.h>
#include <vector>

// Arguments: block size, engine rate in Hz, side chain on (1) or off (0).
static void compressorEngineProcessStereo (benchmark::State& state)
{
    const auto blockSize = static_cast<std::size_t> (state.range (0));
    const auto sampleRate = static_cast<float> (state.range (1));
    const auto sidechain = state.range (2) != 0;

    const auto length = static_cast<std::size_t> (sampleRate);
    const auto left = signals::bursts (length, sampleRate, 1u, 0.02f);
    const auto right = signals::bursts (length, sampleRate, 2u, 0.02f);
    const auto key = signals::bursts (length, sampleRate, 3u, 0.02f);
    std::vector<float> outLeft (blockSize), outRight (blockSize);

    CompressorEngine<float> engine;
    engine.prepare (sampleRate);
    engine.setSidechainEnabled (sidechain);
    engine.setThresholdDb (-20.0f);

    std::size_t offset = 0;
    for (auto _ : state)
    {
        // Wraps before a block would run past the end: 48000 samples hold 93 blocks of 512, and
        // the last 384 samples are never read.
        if (offset + blockSize > length)
            offset = 0;

        for (std::size_t i = 0; i < blockSize; ++i)
        {
            // Copies, because processStereo works in place and the inputs are read again after the
            // wrap.
            auto l = left[offset + i], r = right[offset + i];
            engine.processStereo (l, r, key[offset + i]);
            outLeft[i] = l;
            outRight[i] = r;
        }
        offset += blockSize;
        benchmark::DoNotOptimize (outLeft.data());
        benchmark::DoNotOptimize (outRight.data());
        benchmark::ClobberMemory();
    }

    const auto pairs = static_cast<double> (blockSize);
    state.counters["timePerPair"] = benchmark::Counter (pairs, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["realtimeFactor"] = benchmark::Counter (pairs / static_cast<double> (sampleRate), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK (compressorEngineProcessStereo)
    ->ArgNames ({ "block", "rate", "sidechain" })
    ->Args ({ 512, 48000, 0 })
    ->Args ({ 512, 48000, 1 })
    ->Args ({ 512, 384000, 0 })
    ->Args ({ 512, 384000, 1 });
