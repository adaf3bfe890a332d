/*
 * Tests a tanh saturator that scales both channels by one smoothed ratio, tanh (magnitude) /
 * magnitude, taken from the pair. At an amount of zero, where it starts, samples pass unchanged.
 */
#include "dsp/Saturator.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

TEST (Saturator, withoutAnAmountPassesBothChannelsExactly)
{
    Saturator<float> saturator;
    const auto input = signals::noise (512, 11u);
    // The noise is read as interleaved pairs, so left and right differ.
    for (std::size_t i = 0; i + 1 < input.size(); i += 2)
    {
        auto left = input[i], right = input[i + 1];
        saturator.process (left, right);
        EXPECT_EQ (left, input[i]);
        EXPECT_EQ (right, input[i + 1]);
    }
}

TEST (Saturator, silentPairKeepsTheEnvelopeAndStaysSilent)
{
    Saturator<float> saturator;
    saturator.amountPercent = 100.0f;
    for (int i = 0; i < 100; ++i)
    {
        float left = 0.0f, right = 0.0f;
        saturator.process (left, right);
        EXPECT_EQ (left, 0.0f);
        EXPECT_EQ (right, 0.0f);
    }
    // At magnitude zero the ratio would be 0 / 0, so the envelope must stay at its start value of
    // 1.
    EXPECT_EQ (saturator.ratioEnvelope.state, 1.0f);
}

TEST (Saturator, fullAmountSettlesAtTanhOverMagnitude)
{
    Saturator<float> saturator;
    saturator.amountPercent = 100.0f;
    float left = 0.0f, right = 0.0f;
    for (int i = 0; i < 4410; ++i)
    {
        // Set in each round, since process overwrites both.
        left = 1.0f;
        right = -1.0f;
        saturator.process (left, right);
    }
    // tanh (1) / 1 = 0.7616; the opposite signs survive because only the magnitude sets the ratio.
    EXPECT_NEAR (left, 0.7616f, 5.0e-5f);
    EXPECT_NEAR (right, -0.7616f, 5.0e-5f);
}

TEST (Saturator, followsALevelDropAtOnceAndARiseWithinAMillisecond)
{
    Saturator<float> saturator;
    auto run = [&saturator] (float magnitude, int samples) {
        for (int i = 0; i < samples; ++i)
        {
            auto left = magnitude, right = magnitude;
            saturator.process (left, right);
        }
        return saturator.ratioEnvelope.state;
    };

    const auto loud = run (2.0f, 441); // tanh (2) / 2
    EXPECT_NEAR (loud, 0.4820f, 1.0e-4f);

    // A quieter level means a larger ratio, which the envelope takes over in a single sample.
    EXPECT_NEAR (run (0.5f, 1), 0.9242f, 1.0e-4f); // tanh (0.5) / 0.5, at once

    const auto afterOneMs = run (2.0f, 44);
    // 44 samples are about 1 ms, in which more than 60 % of the way down must be covered, to below
    // 0.659.
    EXPECT_LT (afterOneMs, 0.9242f - 0.6f * (0.9242f - 0.4820f));
    EXPECT_NEAR (run (2.0f, 400), 0.4820f, 1.0e-4f);
}
