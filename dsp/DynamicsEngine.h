#pragma once

/** The compressor as the processor drives it, one sample (or pair) at a time on the audio thread. */
template <typename SampleType>
class DynamicsEngine
{
public:
    virtual ~DynamicsEngine() = 0;

    /** Sets every rate and coefficient for the engine rate (Hz) and clears the filter histories.
        Must run before the first sample. */
    virtual void prepare (float sampleRate) noexcept = 0;

    /** One mono sample in place; exactly the left output of processStereo with right equal to left. */
    virtual void processMono (SampleType& value, SampleType key) noexcept = 0;

    /** One stereo pair in place; key drives the detector while the side chain is on. */
    virtual void processStereo (SampleType& left, SampleType& right, SampleType key) noexcept = 0;

    /** Acts on the next sample, without smoothing. */
    virtual void setSidechainEnabled (bool enabled) noexcept = 0;

protected:
    DynamicsEngine() = default;
    DynamicsEngine (const DynamicsEngine&) = default;
    DynamicsEngine& operator= (const DynamicsEngine&) = default;
};

template <typename SampleType>
DynamicsEngine<SampleType>::~DynamicsEngine() = default;
