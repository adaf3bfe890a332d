/*
 * Checks the coefficient formulas in two ways: against worked figures, and through properties a
 * caller relies on, such as unity gain, stability and a fallback for unknown types. Each case
 * calls makeBiquadCoefficients afresh, so no state passes between tests.
 */
#include "dsp/BiquadCoefficients.h"

#include <cmath>
#include <gtest/gtest.h>

struct WorkedCase
{
    BiquadType type;
    float frequency;
    // a0 keeps the divisor 1 + alpha, while the other five are already divided by it: for the
    // high-pass, alpha is 0.00321 and a2 = 0.99679 / 1.00321 = 0.993609.
    BiquadCoefficients<float> expected;
};
const WorkedCase workedCases[] {
    { BiquadType::highPass, 30.0f, { 1.00321f, -1.99359f, 0.993609f, 0.996800f, -1.99360f, 0.996800f } },
    { BiquadType::lowPass, 15000.0f, { 1.63290f, 0.657172f, 0.224813f, 0.470496f, 0.940992f, 0.470496f } },
};

TEST (BiquadCoefficients, matchTheWorkedValuesAt44100Hz)
{
    for (const auto& c : workedCases)
    {
        SCOPED_TRACE (c.frequency);
        const auto k = makeBiquadCoefficients<float> (c.type, c.frequency, 0.5f, 0.0f, 44100.0f);
        // Six figures, as the worked values are printed.
        EXPECT_NEAR (k.a0, c.expected.a0, 1.0e-5f);
        EXPECT_NEAR (k.a1, c.expected.a1, 1.0e-5f);
        EXPECT_NEAR (k.a2, c.expected.a2, 1.0e-6f);
        EXPECT_NEAR (k.b0, c.expected.b0, 1.0e-6f);
        EXPECT_NEAR (k.b1, c.expected.b1, 1.0e-5f);
        EXPECT_NEAR (k.b2, c.expected.b2, 1.0e-6f);
    }
}

TEST (BiquadCoefficients, passBandsUseThreeQuartersOfTheSineAtHalfQ)
{
    for (auto type : { BiquadType::lowPass, BiquadType::highPass })
        for (auto frequency : { 30.0f, 1000.0f, 15000.0f })
        {
            SCOPED_TRACE (frequency);
            const auto k = makeBiquadCoefficients<float> (type, frequency, 0.5f, 0.0f, 48000.0f);
            // Works only because a0 is stored undivided. The usual alpha, sine / (2 * Q), would
            // equal the full sine at a Q of 0.5; the pass filters take 0.75 of it.
            const auto alpha = k.a0 - 1.0f;
            EXPECT_NEAR (alpha, 0.75f * std::sin (frequency * 6.2831855f / 48000.0f), 1.0e-6f);
        }
}

TEST (BiquadCoefficients, peakAndShelvesAtZeroGainPassTheSignal)
{
    for (auto type : { BiquadType::peak, BiquadType::lowShelf, BiquadType::highShelf })
        for (auto q : { 0.2f, 0.5f, 2.0f, 12.0f })
        {
            SCOPED_TRACE (q);
            const auto k = makeBiquadCoefficients<float> (type, 2500.0f, q, 0.0f, 44100.0f);
            // Numerator and denominator must match exactly, not nearly, so that a flat band leaves
            // the samples unchanged whatever its Q.
            EXPECT_EQ (k.b0, 1.0f);
            EXPECT_EQ (k.b1, k.a1);
            EXPECT_EQ (k.b2, k.a2);
        }
}

TEST (BiquadCoefficients, unknownTypePassesTheSignal)
{
    // None of these values names a filter type. The 6 dB of gain passed below must not show up in
    // the result either.
    for (int value : { -1, 5, 100 })
    {
        SCOPED_TRACE (value);
        const auto k = makeBiquadCoefficients<float> (static_cast<BiquadType> (value), 1000.0f, 0.5f, 6.0f, 44100.0f);
        EXPECT_EQ (k.a0, 1.0f);
        EXPECT_EQ (k.b0, 1.0f);
        EXPECT_EQ (k.a1, 0.0f);
        EXPECT_EQ (k.a2, 0.0f);
        EXPECT_EQ (k.b1, 0.0f);
        EXPECT_EQ (k.b2, 0.0f);
    }
}

TEST (BiquadCoefficients, cornerAtOrAboveHalfTheRateKeepsTheSectionStable)
{
    // 15000 Hz is exactly half of the first rate and above half of the others. Used as it is, the
    // corner would give a sine of zero or less, and a2 = (1 - alpha) / (1 + alpha) would reach or
    // pass 1.
    for (auto sampleRate : { 30000.0f, 24000.0f, 22050.0f, 16000.0f, 8000.0f })
    {
        SCOPED_TRACE (sampleRate);
        const auto k = makeBiquadCoefficients<float> (BiquadType::lowPass, 15000.0f, 0.5f, 0.0f, sampleRate);
        // Both poles inside the unit circle.
        EXPECT_LT (std::abs (k.a2), 1.0f);
        // Together with the limit on a2, this is the stability condition for a second-order
        // section.
        EXPECT_LT (std::abs (k.a1), 1.0f + k.a2);
        // Still a low-pass: full gain at direct current.
        EXPECT_NEAR ((k.b0 + k.b1 + k.b2) / (1.0f + k.a1 + k.a2), 1.0f, 1.0e-4f);
    }
}
