/*
 * Each sample runs through one chain: detector level, decibels, static curve, release envelope,
 * optional saturation, then one gain for both channels, which keeps the stereo image in place.
 * Callers write the public fields directly and call process once per pair; ratio and threshold
 * glide to their targets, while the knee and the mode switches act on the next sample. Smoothers
 * and envelopes carry state between samples, so setSampleRate has to come before the first sample
 * at a new rate.
 */
#pragma once

#include "dsp/AttackReleaseEnvelope.h"
#include "dsp/ParameterSmoother.h"
#include "dsp/Saturator.h"

#include <algorithm>
#include <cmath>

/** Turns the level of a pair (or of a key) into linked gain reduction and applies it to both channels. */
template <typename SampleType>
class GainComputer final
{
public:
    GainComputer() noexcept
    {
        rmsSmoother.setCurrentValue (0);
        rmsSmoother.setTimeMs (30);
        // A ratio of 1 gives a slope of 0, so reduction fades in as the ratio glides.
        ratioSmoother.setCurrentValue (1);
        ratioSmoother.setTimeMs (20);
        thresholdSmoother.setCurrentValue (0);
        thresholdSmoother.setTimeMs (20);
    }

    /** New coefficients for the rate; every state, smoothed value and the stored gain carry over. */
    virtual void setSampleRate (float newSampleRate) noexcept
    {
        fastEnvelope.setSampleRate (newSampleRate);
        slowEnvelope.setSampleRate (newSampleRate);
        saturator.ratioEnvelope.setSampleRate (newSampleRate);
        saturator.amountSmoother.setSampleRate (newSampleRate);
        rmsSmoother.setSampleRate (newSampleRate);
        ratioSmoother.setSampleRate (newSampleRate);
        thresholdSmoother.setSampleRate (newSampleRate);
    }

    /** One pair, in place; the key drives the detector while the side chain is on. Audio thread. */
    void process (SampleType& left, SampleType& right, SampleType key) noexcept
    {
        auto detector = sidechainEnabled ? std::abs (key)
                                         : (std::abs (left) + std::abs (right)) * SampleType (0.5);

        if (rmsDetection)
            detector = std::sqrt (std::max (SampleType (0), rmsSmoother.process (detector * detector)));

        // Levels below the floor take floorDb outright, which keeps log10 away from zero on
        // silence.
        const auto levelDb = detector < floorLinear ? floorDb : SampleType (20) * std::log10 (detector);

        const auto thresholdDb = thresholdSmoother.process (targetThresholdDb);
        const auto ratio = ratioSmoother.process (targetRatio);
        const auto slope = SampleType (1) - SampleType (1) / ratio;

        SampleType gainChangeDb;
        // With slope 0.75, knee edges at -26 and -14 and threshold -20, a level of -20 gives 6 /
        // 12 * 0.5 * 0.75 * -6 = -1.125 dB. At -14 both formulas give -4.5 dB; they meet like this
        // only while the edges lie half a width either side of the threshold.
        if (kneeWidthDb > SampleType (0) && kneeLowDb < levelDb && levelDb < kneeHighDb)
            gainChangeDb = ((levelDb - kneeLowDb) / kneeWidthDb) * SampleType (0.5) * slope * (kneeLowDb - levelDb);
        else
            gainChangeDb = (thresholdDb - levelDb) * slope;

        // In this argument order a NaN passes through, and the envelopes then ignore it.
        const auto reductionDb = -std::min (gainChangeDb, SampleType (0));

        SampleType envelopeDb;
        if (dualRelease)
        {
            // Both envelopes follow the same reduction; a blend of 0 uses only the fast one, 1
            // only the slow one.
            const auto fast = fastEnvelope.process (reductionDb);
            const auto slow = slowEnvelope.process (reductionDb);
            envelopeDb = (SampleType (1) - releaseBlend) * fast + releaseBlend * slow;
        }
        else
        {
            envelopeDb = fastEnvelope.process (reductionDb);
        }

        appliedGainDb = -envelopeDb;

        if (saturationEnabled)
        {
            // A gain of -6 dB against a reference of -12 with an amount of 0.5 gives 25 percent;
            // deeper reduction counts as the reference. The reference must stay below 0.
            saturator.amountPercent = std::max (appliedGainDb, saturationReferenceDb) / saturationReferenceDb * SampleType (100) * saturationAmount;
            saturator.process (left, right);
        }

        const auto gain = std::pow (SampleType (10), appliedGainDb / SampleType (20));
        left = gain * left;
        right = gain * right;
    }

    SampleType targetRatio = 1;
    SampleType targetThresholdDb = 0;
    SampleType appliedGainDb = 0; // gain of the last processed sample, 0 or below
    SampleType kneeWidthDb = 0;
    SampleType kneeLowDb = 0;
    SampleType kneeHighDb = 0;
    bool saturationEnabled = false;
    SampleType saturationAmount = 0;
    SampleType saturationReferenceDb = -12;
    SampleType releaseBlend = SampleType (0.5);
    bool dualRelease = false;
    bool rmsDetection = false;
    bool sidechainEnabled = false;
    SampleType floorDb = -96;
    // The linear form of floorDb (-96 / 20 = -4.8), so the two must change together.
    SampleType floorLinear = std::pow (SampleType (10), SampleType (-4.8));
    AttackReleaseEnvelope<SampleType> fastEnvelope { 0, 0, SampleType (-4.605) };
    AttackReleaseEnvelope<SampleType> slowEnvelope { 0, 0, SampleType (-4.605) };
    Saturator<SampleType> saturator;
    ParameterSmoother<SampleType> rmsSmoother { SampleType (-1.0023935) };
    ParameterSmoother<SampleType> ratioSmoother { SampleType (-4.605) };
    ParameterSmoother<SampleType> thresholdSmoother { SampleType (-4.605) };
};
