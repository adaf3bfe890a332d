#pragma once

#include "dsp/BiquadType.h"
#include "dsp/GainComputer.h"
#include "dsp/SmoothedGain.h"
#include "dsp/StereoBiquad.h"

#include <cmath>

/** The compressor's per-sample chain: key and input gain, gain computer, output gain, 30 Hz high-pass and 15 kHz low-pass. */
template <typename SampleType>
class CompressorCore
{
public:
    CompressorCore() noexcept
    {
        gainComputer.targetRatio = 4;
        gainComputer.dualRelease = true;
        gainComputer.fastEnvelope.setAttackMs (10);
        gainComputer.slowEnvelope.setAttackMs (10);
        gainComputer.fastEnvelope.setReleaseMs (60);
        gainComputer.slowEnvelope.setReleaseMs (15000);
        gainComputer.fastEnvelope.setLogTarget (SampleType (-1.0023935));
        gainComputer.releaseBlend = SampleType (0.4);
        gainComputer.slowEnvelope.setLogTarget (SampleType (-1.0023935));

        highPassFilter.setType (BiquadType::highPass);
        highPassFilter.setGainDb (0);
        highPassFilter.setQ (SampleType (0.5));
        highPassFilter.setFrequency (30);

        lowPassFilter.setType (BiquadType::lowPass);
        lowPassFilter.setGainDb (0);
        lowPassFilter.setQ (SampleType (0.5));
        lowPassFilter.setFrequency (15000);
    }

    /** New rate for every member. Only the filter histories are cleared: gains, envelopes and
        smoothers carry on, so a reduction continues where it stood. */
    void prepare (float newSampleRate) noexcept
    {
        preGain.setSampleRate (newSampleRate);
        gainComputer.setSampleRate (newSampleRate);
        highPassFilter.setSampleRate (newSampleRate);
        lowPassFilter.setSampleRate (newSampleRate);
        keyGain.setSampleRate (newSampleRate);
        postGain.setSampleRate (newSampleRate);
    }

    /** One pair, in place. Audio thread. */
    void process (SampleType& left, SampleType& right, SampleType key) noexcept
    {
        // One infinite or NaN value would stay in the filter histories and drive the envelopes to
        // NaN for good; such a value counts as silence instead. Finite input never takes this branch.
        if (! (std::isfinite (left) && std::isfinite (right) && std::isfinite (key))) [[unlikely]]
            silenceNonFinite (left, right, key);

        if (gainComputer.sidechainEnabled)
            key = key * keyGain.process();

        const auto inputGain = preGain.process();
        left = inputGain * left;
        right = inputGain * right;

        gainComputer.process (left, right, key);

        const auto outputGain = postGain.process();
        left = outputGain * left;
        right = outputGain * right;

        highPassFilter.process (left, right);
        lowPassFilter.process (left, right);
    }

    GainComputer<SampleType> gainComputer;
    SmoothedGain<SampleType> preGain;
    SmoothedGain<SampleType> postGain;
    StereoBiquad<SampleType> highPassFilter;
    StereoBiquad<SampleType> lowPassFilter;
    SmoothedGain<SampleType> keyGain;

private:
    static void silenceNonFinite (SampleType& left, SampleType& right, SampleType& key) noexcept
    {
        for (auto* value : { &left, &right, &key })
            if (! std::isfinite (*value))
                *value = 0;
    }
};
