#pragma once

#include "dsp/AttackReleaseEnvelope.h"
#include "dsp/ParameterSmoother.h"

#include <cmath>

/** Soft saturation: scales a pair by tanh (m) / m of its mean magnitude m, mixed in by an amount. */
template <typename SampleType>
class Saturator final
{
public:
    Saturator() noexcept
    {
        ratioEnvelope.state = 1;
        amountSmoother.setCurrentValue (0);
        amountSmoother.setTimeMs (20);
    }

    /** The curve, in place. */
    virtual void shape (SampleType& value) noexcept { value = std::tanh (value); }

    /** One pair, in place; amountPercent must be written before. Audio thread. */
    void process (SampleType& left, SampleType& right) noexcept
    {
        const auto magnitude = (std::abs (left) + std::abs (right)) * SampleType (0.5);
        const auto amount = amountSmoother.process (amountPercent / SampleType (100));
        const auto wet = std::pow (amount, SampleType (0.5));

        auto shaped = magnitude;
        shape (shaped);
        // Silence gives 0 / 0 here, which the envelope ignores, so its state holds.
        const auto ratio = ratioEnvelope.process (shaped / magnitude);

        left = left * ratio * wet + (SampleType (1) - wet) * left;
        right = right * ratio * wet + (SampleType (1) - wet) * right;
    }

    SampleType amountPercent = 0;
    AttackReleaseEnvelope<SampleType> ratioEnvelope { 0, 1, SampleType (-1.0023935) };
    ParameterSmoother<SampleType> amountSmoother { SampleType (-4.605) };
};
