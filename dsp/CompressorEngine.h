#pragma once

#include "dsp/CompressorCore.h"
#include "dsp/DynamicsEngine.h"

#include <cmath>
#include <memory>

/** The compressor engine: ratio 4 (100 in limit mode), dual release, smoothed gains and fixed filters. */
template <typename SampleType>
class CompressorEngine : public DynamicsEngine<SampleType>
{
public:
    CompressorEngine()
        : core (std::make_unique<CompressorCore<SampleType>>())
    {
    }

    /** A copy owns its own core, in the same state. */
    CompressorEngine (const CompressorEngine& other)
        : DynamicsEngine<SampleType> (other),
          core (std::make_unique<CompressorCore<SampleType>> (*other.core))
    {
    }

    CompressorEngine& operator= (const CompressorEngine& other) noexcept
    {
        *core = *other.core;
        return *this;
    }

    ~CompressorEngine() override = default;

    /** Engine rate in Hz. Keeps the gain reduction, smoothed values and targets; clears the filter histories. */
    void prepare (float sampleRate) noexcept override { core->prepare (sampleRate); }

    void processMono (SampleType& value, SampleType key) noexcept override
    {
        auto copy = value;
        core->process (value, copy, key);
    }

    void processStereo (SampleType& left, SampleType& right, SampleType key) noexcept override
    {
        core->process (left, right, key);
    }

    void setSidechainEnabled (bool enabled) noexcept override { core->gainComputer.sidechainEnabled = enabled; }

    /** Ratio 100 when on, 4 when off; the ratio glides there within 20 ms. */
    virtual void setLimitMode (bool limit) noexcept { core->gainComputer.targetRatio = limit ? SampleType (100) : SampleType (4); }

    /** Scales both the signal and the key before detection; glides within 20 ms. */
    virtual void setInputGainDb (SampleType gainDb) noexcept
    {
        const auto gain = std::pow (SampleType (10), gainDb / SampleType (20));
        core->preGain.setTarget (gain);
        core->keyGain.setTarget (gain);
    }

    /** Glides within 20 ms. */
    virtual void setThresholdDb (SampleType thresholdDb) noexcept
    {
        auto& computer = core->gainComputer;
        computer.targetThresholdDb = thresholdDb;
        computer.kneeLowDb = thresholdDb - computer.kneeWidthDb * SampleType (0.5);
        computer.kneeHighDb = thresholdDb + computer.kneeWidthDb * SampleType (0.5);
    }

    /** Acts after the gain computer, so it never changes the reduction; glides within 20 ms. */
    virtual void setOutputGainDb (SampleType gainDb) noexcept { core->postGain.setTarget (std::pow (SampleType (10), gainDb / SampleType (20))); }

    /** The gain applied to the last processed sample, in dB: 0 or below, 0 before the first sample. */
    virtual SampleType getGainReductionDb() const noexcept { return core->gainComputer.appliedGainDb; }

private:
    std::unique_ptr<CompressorCore<SampleType>> core;
};
