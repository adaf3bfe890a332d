#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

/** Deterministic test signals; tests never use std::random_device. */
namespace signals
{

inline std::vector<float> sine (float frequencyHz, float sampleRate, std::size_t length, float amplitude = 1.0f)
{
    std::vector<float> out (length);
    const double step = 2.0 * 3.14159265358979323846 * static_cast<double> (frequencyHz) / static_cast<double> (sampleRate);
    for (std::size_t i = 0; i < length; ++i)
        out[i] = amplitude * static_cast<float> (std::sin (step * static_cast<double> (i)));
    return out;
}

inline std::vector<float> step (std::size_t length, std::size_t at, float before, float after)
{
    std::vector<float> out (length, before);
    for (std::size_t i = at; i < length; ++i)
        out[i] = after;
    return out;
}

inline std::vector<float> impulse (std::size_t length, std::size_t at = 0, float height = 1.0f)
{
    std::vector<float> out (length, 0.0f);
    if (at < length)
        out[at] = height;
    return out;
}

/** A small xorshift generator: the same seed gives the same noise on every machine. */
class Noise
{
public:
    explicit Noise (std::uint32_t seed)
        : state (seed != 0 ? seed : 0x9e3779b9u) {}

    /** Uniform in [-1, 1). */
    float next() noexcept
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float> (state >> 8) / 8388608.0f - 1.0f;
    }

    std::uint32_t nextInt() noexcept
    {
        next();
        return state;
    }

private:
    std::uint32_t state;
};

inline std::vector<float> noise (std::size_t length, std::uint32_t seed, float amplitude = 1.0f)
{
    Noise generator (seed);
    std::vector<float> out (length);
    for (auto& sample : out)
        sample = amplitude * generator.next();
    return out;
}

/** Seeded noise that alternates every 50 ms between loud (0.9) and quiet bursts, so that a compressor
    keeps attacking and releasing. */
inline std::vector<float> bursts (std::size_t length, float sampleRate, std::uint32_t seed, float quietAmplitude)
{
    auto signal = noise (length, seed);
    const auto period = static_cast<std::size_t> (sampleRate * 0.05f);
    for (std::size_t i = 0; i < length; ++i)
        signal[i] *= (i / period) % 2 == 0 ? 0.9f : quietAmplitude;
    return signal;
}

} // namespace signals
