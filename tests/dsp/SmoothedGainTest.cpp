/*
 * Checks the per-sample gain ramp: unity at first, then an approach to a new target that ends
 * exactly on it.
 */
#include "dsp/SmoothedGain.h"

#include <gtest/gtest.h>

TEST (SmoothedGain, newGainPassesTheSignalUnchanged)
{
    SmoothedGain<float> gain;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (gain.process(), 1.0f);
}

TEST (SmoothedGain, reachesItsTargetWithin20MsAndThenExactly)
{
    SmoothedGain<float> gain;
    gain.setTarget (0.5f);

    float value = 1.0f;
    for (int i = 0; i < 882; ++i) // 20 ms at 44100 Hz
        value = gain.process();
    // After 882 samples a hundredth of the 0.5 step is left: 0.5 + 0.01 * 0.5 = 0.505.
    EXPECT_NEAR (value, 0.505f, 5.0e-4f);

    for (int i = 0; i < 44100 && value != 0.5f; ++i)
        value = gain.process();
    EXPECT_EQ (value, 0.5f);

    for (int i = 0; i < 100; ++i)
        EXPECT_EQ (gain.process(), 0.5f);
}
