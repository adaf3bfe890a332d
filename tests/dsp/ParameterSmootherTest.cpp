/*
 * Tests the one-pole glide used for parameters: its coefficient for a given time, its exact
 * arrival on the target and its behaviour when the rate changes midway. Each process call takes
 * the target and returns the next value.
 */
#include "dsp/ParameterSmoother.h"

#include <gtest/gtest.h>

// The coefficient is 1 - exp (logTarget / samples). 20 ms is 882 samples, so -4.605 gives 0.0052;
// as exp (-4.605) is 0.01, one percent of the distance is left after that time. A time of zero
// gives 1, the whole distance in one step.
struct CoefficientCase
{
    float timeMs, logTarget, coefficient;
};
constexpr CoefficientCase coefficientCases[] {
    { 20.0f, -4.605f, 0.005207479f },
    { 500.0f, -4.605f, 0.0002087951f },
    { 10.0f, -1.0023935f, 0.002270401f },
    { 60.0f, -1.0023935f, 0.0003787875f },
    { 0.0f, -4.605f, 1.0f },
};

TEST (ParameterSmoother, coefficientsAt44100HzMatchTheDesign)
{
    for (auto c : coefficientCases)
    {
        SCOPED_TRACE (c.timeMs);
        ParameterSmoother<float> smoother (c.logTarget);
        smoother.setTimeMs (c.timeMs);
        EXPECT_FLOAT_EQ (smoother.coefficient, c.coefficient);
    }
}

TEST (ParameterSmoother, updateKeepsPreviousAwayFromCurrent)
{
    ParameterSmoother<float> smoother (-4.605f);
    // Equal to the 500 ms row above, the time a new smoother starts with.
    EXPECT_FLOAT_EQ (smoother.coefficient, 0.0002087951f);
    EXPECT_EQ (smoother.current, 0.0f);
    EXPECT_EQ (smoother.previous, 1.0f);

    smoother.setCurrentValue (0.5f);
    smoother.update();
    EXPECT_EQ (smoother.current, 0.5f);
    EXPECT_EQ (smoother.previous, -0.5f);
}

TEST (ParameterSmoother, glideNeverOvershootsAndEndsExactlyOnTheTarget)
{
    ParameterSmoother<float> smoother (-4.605f);
    smoother.setTimeMs (20.0f);

    float last = smoother.current;
    int steps = 0;
    // The step limit keeps a glide that stalls short of the target from hanging the test; the
    // check after the loop then fails.
    while (last != 1.0f && steps < 100000)
    {
        const auto next = smoother.process (1.0f);
        ASSERT_GE (next, last);
        last = next;
        ++steps;
    }

    // As no step went down and the last value is 1, none can have been above 1.
    EXPECT_EQ (last, 1.0f);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ (smoother.process (1.0f), 1.0f);
}

TEST (ParameterSmoother, zeroTimeLandsOnTheTargetWithinAFewSteps)
{
    ParameterSmoother<float> smoother (-4.605f);
    smoother.setCurrentValue (0.2f);
    smoother.setTimeMs (0.0f);

    // The first step may miss by a rounding error, so only the later ones are held to exact
    // equality.
    EXPECT_FLOAT_EQ (smoother.process (0.7f), 0.7f);
    smoother.process (0.7f);
    smoother.process (0.7f);
    EXPECT_EQ (smoother.process (0.7f), 0.7f);
}

TEST (ParameterSmoother, newRateKeepsTheValueAndContinuesTheGlide)
{
    ParameterSmoother<float> smoother (-4.605f);
    smoother.setTimeMs (20.0f);
    for (int i = 0; i < 100; ++i)
        smoother.process (1.0f);

    const auto midGlide = smoother.current;
    smoother.setSampleRate (96000.0f);
    EXPECT_EQ (smoother.current, midGlide);

    // Gets rate and time in the opposite order; the matching coefficients show that the order does
    // not matter.
    ParameterSmoother<float> at96k (-4.605f);
    at96k.setSampleRate (96000.0f);
    at96k.setTimeMs (20.0f);
    EXPECT_EQ (smoother.coefficient, at96k.coefficient);
    EXPECT_GT (smoother.process (1.0f), midGlide);
}
