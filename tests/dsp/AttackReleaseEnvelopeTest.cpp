/*
 * Pins the envelope's rise and fall by number at the 44100 Hz a new envelope starts with. The
 * tests read its coefficients and read and write its state directly, so those members have to stay
 * accessible.
 */
#include "dsp/AttackReleaseEnvelope.h"

#include <cmath>
#include <gtest/gtest.h>

TEST (AttackReleaseEnvelope, coversAboutOneTimeConstantWithinEachTime)
{
    AttackReleaseEnvelope<float> envelope (10.0f, 60.0f, -1.0023935f);
    // 10 ms is 441 samples, so the coefficient is 1 - exp (-1.0023935 / 441) = 0.00227.
    EXPECT_FLOAT_EQ (envelope.attackCoefficient, 0.002270401f);
    EXPECT_FLOAT_EQ (envelope.releaseCoefficient, 0.0003787875f);

    for (int i = 0; i < 441; ++i) // 10 ms
        envelope.process (1.0f);
    // This log target leaves exp (-1.0023935) = 0.367 of the distance after one attack time, so
    // the rise covers 0.633.
    EXPECT_NEAR (envelope.state, 0.633f, 1.0e-3f);

    const auto peak = envelope.state;
    for (int i = 0; i < 2646; ++i) // 60 ms
        envelope.process (0.0f);
    EXPECT_NEAR (envelope.state, peak * 0.367f, 1.0e-3f);
}

TEST (AttackReleaseEnvelope, equalOrNanInputKeepsTheState)
{
    AttackReleaseEnvelope<float> envelope (10.0f, 60.0f, -1.0023935f);
    envelope.state = 0.25f;
    EXPECT_EQ (envelope.process (0.25f), 0.25f);
    // NaN compares false with every number, so it must count neither as a rise nor as a fall.
    EXPECT_EQ (envelope.process (std::nanf ("")), 0.25f);
    EXPECT_EQ (envelope.state, 0.25f);
}

TEST (AttackReleaseEnvelope, newLogTargetWaitsForTheNextRateOrTimeChange)
{
    AttackReleaseEnvelope<float> envelope (10.0f, 60.0f, -4.605f);
    const auto attack = envelope.attackCoefficient;
    const auto release = envelope.releaseCoefficient;

    envelope.setLogTarget (-1.0023935f);
    EXPECT_EQ (envelope.attackCoefficient, attack);
    EXPECT_EQ (envelope.releaseCoefficient, release);

    // The rate stays the same here; the call alone makes the stored log target take effect.
    envelope.setSampleRate (44100.0f);
    EXPECT_FLOAT_EQ (envelope.attackCoefficient, 0.002270401f);
    EXPECT_FLOAT_EQ (envelope.releaseCoefficient, 0.0003787875f);
}

TEST (AttackReleaseEnvelope, newRateKeepsTheState)
{
    AttackReleaseEnvelope<float> envelope (10.0f, 60.0f, -1.0023935f);
    envelope.process (1.0f);
    const auto state = envelope.state;
    envelope.setSampleRate (96000.0f);
    EXPECT_EQ (envelope.state, state);
}
