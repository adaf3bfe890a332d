#pragma once

#include "dsp/ParameterSmoother.h"

/** A one-pole follower with one coefficient for a rising and one for a falling input. */
template <typename SampleType>
class AttackReleaseEnvelope
{
public:
    AttackReleaseEnvelope (SampleType newAttackMs, SampleType newReleaseMs, SampleType newLogTarget) noexcept
        : attackMs (newAttackMs),
          releaseMs (newReleaseMs),
          logTarget (newLogTarget)
    {
        attackCoefficient = coefficientFor (attackMs);
        releaseCoefficient = coefficientFor (releaseMs);
    }

    /** Keeps the state; recomputes both coefficients. */
    void setSampleRate (float newSampleRate) noexcept
    {
        sampleRate = newSampleRate;
        attackCoefficient = coefficientFor (attackMs);
        releaseCoefficient = coefficientFor (releaseMs);
    }

    void setAttackMs (SampleType newAttackMs) noexcept
    {
        attackMs = newAttackMs;
        attackCoefficient = coefficientFor (attackMs);
    }

    void setReleaseMs (SampleType newReleaseMs) noexcept
    {
        releaseMs = newReleaseMs;
        releaseCoefficient = coefficientFor (releaseMs);
    }

    /** Stores only: the coefficients follow at the next rate or time change. */
    void setLogTarget (SampleType newLogTarget) noexcept { logTarget = newLogTarget; }

    /** One step; returns the new state. An input equal to the state, or not a number, leaves it. */
    SampleType process (SampleType input) noexcept
    {
        if (input > state)
            state = (input - state) * attackCoefficient + state;
        else if (input < state)
            state = (input - state) * releaseCoefficient + state;

        return state;
    }

    float sampleRate = 44100.0f;
    SampleType attackMs, releaseMs;
    SampleType attackCoefficient = 0, releaseCoefficient = 0;
    SampleType state = 0; // the owner may set a start value
    SampleType logTarget;

private:
    SampleType coefficientFor (SampleType ms) const noexcept
    {
        return ParameterSmoother<SampleType>::coefficientFor (ms, sampleRate, logTarget);
    }
};
