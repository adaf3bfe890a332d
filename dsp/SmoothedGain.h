#pragma once

#include "dsp/ParameterSmoother.h"

/** A linear gain that glides to each new target within 20 ms. */
template <typename SampleType>
class SmoothedGain
{
public:
    SmoothedGain() noexcept
    {
        smoother.setCurrentValue (1);
        smoother.setTimeMs (20);
    }

    /** The value glides there over the following samples. */
    void setTarget (SampleType newLinearGain) noexcept { target = newLinearGain; }

    void setSampleRate (float newSampleRate) noexcept { smoother.setSampleRate (newSampleRate); }

    /** One step; returns the gain for this sample. Audio thread. */
    SampleType process() noexcept { return smoother.process (target); }

    SampleType target = 1;
    ParameterSmoother<SampleType> smoother { SampleType (-4.605) };
};
