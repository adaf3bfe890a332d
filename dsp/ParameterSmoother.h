#pragma once

#include <cmath>

/** A one-pole glide of a control value toward a target that lands exactly on the target. */
template <typename SampleType>
class ParameterSmoother final
{
public:
    /** logTarget: natural logarithm of the share of a step still left after the smoothing time. */
    explicit ParameterSmoother (SampleType newLogTarget) noexcept
        : logTarget (newLogTarget)
    {
        update();
    }

    /** The fraction of the remaining distance covered per step; 1 for a time of exactly 0 ms.
        Shared with the envelopes so that both round the same way. */
    static SampleType coefficientFor (SampleType timeMs, float rate, SampleType logTarget) noexcept
    {
        if (timeMs == SampleType (0))
            return SampleType (1);

        const auto steps = timeMs * SampleType (0.001) * static_cast<SampleType> (rate);
        return SampleType (1) - std::exp (logTarget / steps);
    }

    /** Keeps the current value; the glide continues at the new rate's coefficient. */
    virtual void setSampleRate (float newSampleRate) noexcept
    {
        sampleRate = newSampleRate;
        update();
    }

    void setTimeMs (SampleType newTimeMs) noexcept
    {
        timeMs = newTimeMs;
        update();
    }

    /** Jumps to a value without gliding. */
    void setCurrentValue (SampleType newValue) noexcept
    {
        current = newValue;
        previous = newValue != SampleType (0) ? -newValue : SampleType (1);
    }

    void update() noexcept
    {
        coefficient = coefficientFor (timeMs, sampleRate, logTarget);
        // Anything but the current value, so that the snap test cannot fire on the next step.
        previous = current != SampleType (0) ? -current : SampleType (1);
    }

    /** One step toward the target; returns the new value. Audio thread. */
    SampleType process (SampleType target) noexcept
    {
        const auto next = current + (target - current) * coefficient;

        // Once float resolution stops the glide (or makes it toggle between two neighbours),
        // land on the target instead of hovering next to it for ever.
        if (next == previous)
        {
            current = target;
            previous = target;
        }
        else
        {
            previous = current;
            current = next;
        }

        return current;
    }

    float sampleRate = 44100.0f;
    SampleType timeMs = 500;
    SampleType coefficient = 1;
    SampleType current = 0;
    SampleType previous = -1;
    SampleType logTarget;
};
