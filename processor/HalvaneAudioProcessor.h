#pragma once

#include "dsp/CompressorEngine.h"
#include "dsp/PeakFollower.h"
#include "dsp/RmsWindow.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <memory>

class ProcessorPresetManager;

/** The plug-in's audio processor: parameters, the oversampled signal chain around the engine, meters and state. */
class HalvaneAudioProcessor : public juce::AudioProcessor
{
public:
    HalvaneAudioProcessor();
    ~HalvaneAudioProcessor() override;

    const juce::String getName() const override;

    /** Message thread, while no block runs; also re-run from processBlock when "os" changes. */
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;

    /** Audio thread. */
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    /** Any thread: writes the state tree as the host state blob. */
    void getStateInformation (juce::MemoryBlock& destData) override;
    /** Any thread: a blob that parses to a valid tree replaces the state tree; anything else is ignored. */
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    juce::AudioProcessorValueTreeState& getValueTreeState();
    ProcessorPresetManager& getPresetManager();

    /** The needle position 0..1 for a linear gain (1 = no reduction). */
    float gainToNeedlePosition (double gain) const;

    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    // Written by the audio thread, read by the editor through pointers: each peak value is directly
    // followed by its RMS value, so the order may not change.
    std::atomic<float> gainReductionMeter { 0.0f };
    std::atomic<float> inputPeakLeft { 0.0f };
    std::atomic<float> inputRmsLeft { 0.0f };
    std::atomic<float> inputPeakRight { 0.0f };
    std::atomic<float> inputRmsRight { 0.0f };
    std::atomic<float> outputPeakLeft { 0.0f };
    std::atomic<float> outputRmsLeft { 0.0f };
    std::atomic<float> outputPeakRight { 0.0f };
    std::atomic<float> outputRmsRight { 0.0f };

    CompressorEngine<float> engine;

    const juce::StringArray oversamplingChoices { "1x", "2x", "4x", "8x" };

private:
    struct BlockSettings;

    /** Rebuilds the oversamplers for the current "os" choice and sets every stage to its rate. */
    void prepareChain (double sampleRate, int maximumBlockSize);

    /** The chain on numSamples samples from startSample on, never more than the oversamplers hold. */
    void processSection (juce::AudioBuffer<float>& buffer, int startSample, int numSamples, const BlockSettings& settings) noexcept;

    // Looked up by identifier once, at the first preparation, so that no block searches for them.
    struct RawParameters
    {
        std::atomic<float>* sidechainGain = nullptr;
        std::atomic<float>* sidechainFreq = nullptr;
        std::atomic<float>* sidechainQ = nullptr;
        std::atomic<float>* locutFreq = nullptr;
        std::atomic<float>* threshold = nullptr;
        std::atomic<float>* wetDry = nullptr;
        std::atomic<float>* inputGainDb = nullptr;
        std::atomic<float>* outputGainDb = nullptr;
        std::atomic<float>* sidechainOn = nullptr;
        std::atomic<float>* autoGainOn = nullptr;
        std::atomic<float>* limitOn = nullptr;
        std::atomic<float>* oversampling = nullptr;
    };

    RawParameters rawParameters;

    juce::dsp::IIR::Filter<float> locutLeft { juce::dsp::IIR::Coefficients<float>::makeHighPass (44100.0, 20.0f, 1.0f) };
    juce::dsp::IIR::Filter<float> locutRight { juce::dsp::IIR::Coefficients<float>::makeHighPass (44100.0, 20.0f, 1.0f) };
    juce::dsp::LadderFilter<float> sidechainFilter;

    std::unique_ptr<juce::AudioProcessorValueTreeState> valueTreeState;
    std::unique_ptr<ProcessorPresetManager> presetManager;

    int oversamplingIndex = -1;
    int hostMaximumBlockSize = 0;

    std::unique_ptr<juce::dsp::Oversampling<float>> mainOversampler;
    std::unique_ptr<juce::dsp::Oversampling<float>> sidechainOversampler;
    std::unique_ptr<juce::dsp::Oversampling<float>> dryOversampler;

    std::unique_ptr<PeakFollower<float>> peakInLeft;
    std::unique_ptr<PeakFollower<float>> peakInRight;
    std::unique_ptr<PeakFollower<float>> peakOutLeft;
    std::unique_ptr<PeakFollower<float>> peakOutRight;

    RmsWindow<float> rmsInLeft;
    RmsWindow<float> rmsInRight;
    RmsWindow<float> rmsOutLeft;
    RmsWindow<float> rmsOutRight;

    juce::dsp::Gain<float> inputGain;
    juce::dsp::Gain<float> outputGain;
    juce::dsp::Gain<float> dryGain;
    juce::dsp::Gain<float> wetGain;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HalvaneAudioProcessor)
};
