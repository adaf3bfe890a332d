/*
 * Tests a follower that jumps up to a louder magnitude and falls exponentially, by the factor exp
 * (-1 / (0.1 * rate)) per sample.
 */
#include "dsp/PeakFollower.h"

#include <gtest/gtest.h>

TEST (PeakFollower, fallsToOneOverEInATenthOfASecond)
{
    PeakFollower<float> follower (44100.0f);
    EXPECT_FLOAT_EQ (follower.decay, 0.9997733f);
    // One minus the decay.
    EXPECT_NEAR (follower.fallCoefficient, 0.0002267361f, 1.0e-9f);

    follower.process (1.0f);
    float level = 0;
    // 4410 samples are 0.1 s, which leaves exp (-1) = 0.3679.
    for (int i = 0; i < 4410; ++i)
        level = follower.process (0.0f);

    EXPECT_NEAR (level, 0.3679f, 5.0e-5f);
}

TEST (PeakFollower, takesOverARisingMagnitudeAtOnce)
{
    PeakFollower<float> follower (48000.0f);
    EXPECT_EQ (follower.process (-0.8f), 0.8f);
    EXPECT_EQ (follower.input, 0.8f);
    EXPECT_LT (follower.process (0.2f), 0.8f);
}

TEST (PeakFollower, setSampleRateDropsTheLevel)
{
    PeakFollower<float> follower (44100.0f);
    follower.process (0.9f);
    follower.setSampleRate (96000.0f);
    EXPECT_EQ (follower.getLevel(), 0.0f);
    // 0.1 s at 96000 Hz is 9600 samples.
    EXPECT_FLOAT_EQ (follower.decay, std::exp (-1.0f / 9600.0f));
}
