/*
 * Turns a filter kind, corner, q, gain and sample rate into the coefficients of one second-order
 * section. Unknown kinds and corners that are too high are dealt with first, then the branch for
 * the kind computes six raw values, and a single division by a0 at the end normalises them.
 * Nothing is remembered between calls, so a change of any input needs a new call.
 */
#pragma once

#include "dsp/BiquadType.h"

#include <cmath>

/** One second-order section; a0 is the divisor as computed, the other five are divided by it. */
template <typename SampleType>
struct BiquadCoefficients
{
    /* The default is not a pass-through, which needs b0 = 1. */
    SampleType a0 = 0, a1 = 0, a2 = 0, b0 = 0, b1 = 0, b2 = 0;
};

/** Audio EQ Cookbook coefficients, with q read as the reciprocal of a bandwidth in octaves.
    gainDb matters only for the peak and shelf kinds. A corner at or above half the rate is moved
    to 0.45 x rate, where the section is still stable; an unknown type passes the signal unchanged. */
template <typename SampleType>
BiquadCoefficients<SampleType> makeBiquadCoefficients (BiquadType type, SampleType frequency, SampleType q, SampleType gainDb, float sampleRate) noexcept
{
    const auto rate = static_cast<SampleType> (sampleRate);

    /* Has to come first: the last else below takes whatever kind is left as high-pass. */
    if (type != BiquadType::peak && type != BiquadType::lowShelf && type != BiquadType::highShelf
        && type != BiquadType::lowPass && type != BiquadType::highPass)
        return { 1, 0, 0, 1, 0, 0 };

    /* At 44100 Hz a corner of 22050 becomes 19845, while 22049 stays. At exactly half the rate the
       sine would vanish, and alpha with it. */
    if (frequency >= rate * SampleType (0.5))
        frequency = rate * SampleType (0.45);

    const auto one = SampleType (1), two = SampleType (2);
    const auto halfLn2 = SampleType (0.6931472) * SampleType (0.5);

    const auto w0 = frequency * SampleType (6.2831855) / rate;
    const auto c = std::cos (w0);
    const auto s = std::sin (w0);

    SampleType b0, b1, b2, a0, a1, a2;

    if (type == BiquadType::lowShelf || type == BiquadType::highShelf)
    {
        /* Dividing by 40 makes A the square root of the linear gain: +6 dB gives about 1.41, and
           the shelf reaches A * A, about 2. */
        const auto A = std::pow (SampleType (10), gainDb / SampleType (40));
        /* Maps q linearly, 0.2 to 0.3 and 12 to 1.5. */
        const auto slopeQ = (q - SampleType (0.2)) / SampleType (11.8) * SampleType (1.2) + SampleType (0.3);
        const auto m = std::sinh (halfLn2 * (one / slopeQ));
        const auto qPrime = one / (m + m);
        const auto inverseQ = one / qPrime;
        const auto aSum = A + one / A;
        const auto slope = one / ((inverseQ * inverseQ - two) / aSum + one);
        /* Undoes the slope formula above: apart from rounding, alpha equals s * inverseQ / 2. */
        const auto alpha = s * SampleType (0.5) * std::sqrt (aSum * (one / slope - one) + two);
        const auto r = two * std::sqrt (A) * alpha;

        if (type == BiquadType::lowShelf)
        {
            b0 = A * ((A + one) - (A - one) * c + r);
            b1 = two * A * ((A - one) - (A + one) * c);
            b2 = A * ((A + one) - (A - one) * c - r);
            a0 = (A + one) + (A - one) * c + r;
            a1 = -two * ((A - one) + (A + one) * c);
            a2 = (A + one) + (A - one) * c - r;
        }
        else
        {
            b0 = A * ((A + one) + (A - one) * c + r);
            b1 = -two * A * ((A - one) + (A + one) * c);
            b2 = A * ((A + one) + (A - one) * c - r);
            a0 = (A + one) - (A - one) * c + r;
            a1 = two * ((A - one) - (A + one) * c);
            a2 = (A + one) - (A - one) * c - r;
        }
    }
    else
    {
        /* q must be above zero. For q = 0.5 the bandwidth is two octaves, m is 0.75, qPrime about
           0.667 and alpha 0.75 * s. */
        const auto m = std::sinh (halfLn2 * (one / q));
        const auto qPrime = one / (m + m);
        const auto alpha = s / (qPrime + qPrime);

        if (type == BiquadType::peak)
        {
            const auto A = std::pow (SampleType (10), gainDb / SampleType (40));
            /* At 0 dB A is 1, numerator and denominator match, and the signal passes unchanged. */
            b0 = one + alpha * A;
            b1 = -two * c;
            b2 = one - alpha * A;
            a0 = one + alpha / A;
            a1 = -two * c;
            a2 = one - alpha / A;
        }
        else if (type == BiquadType::lowPass)
        {
            /* The b values add up to the same sum as the a values, so the gain at 0 Hz is 1. */
            b0 = (one - c) / two;
            b1 = one - c;
            b2 = (one - c) / two;
            a0 = one + alpha;
            a1 = -two * c;
            a2 = one - alpha;
        }
        else
        {
            /* The b values add up to zero, which blocks a constant offset. */
            b0 = (one + c) / two;
            b1 = -(one + c);
            b2 = (one + c) / two;
            a0 = one + alpha;
            a1 = -two * c;
            a2 = one - alpha;
        }
    }

    return { a0, a1 / a0, a2 / a0, b0 / a0, b1 / a0, b2 / a0 };
}
