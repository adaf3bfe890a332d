/*
 * Gathers the window's controls, the looks they draw with, their links to the processor's
 * parameters and the settings store. Declaration order matters: members are destroyed from last to
 * first, so the attachments go before the controls they link, and the knobs before their
 * look-and-feels.
 */
#pragma once

#include "presets/PresetBox.h"
#include "ui/CustomLookAndFeel.h"
#include "ui/CustomLookAndFeel2.h"
#include "ui/CustomLookAndFeel3.h"
#include "ui/FilmStripComponent.h"
#include "ui/MeterComponent.h"
#include "ui/PellmarkSimpleButton.h"
#include "ui/PresetLookAndFeel.h"
#include "ui/Retrotogglebutton.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class HalvaneAudioProcessor;

/** The plug-in window: one 300 x 630 face of film-strip knobs, picture switches, preset controls, needle
    and meters, scaled as a whole and remembering its scale in the settings file. Message thread only. */
class HalvaneAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit HalvaneAudioProcessorEditor (HalvaneAudioProcessor& processorToEdit);
    ~HalvaneAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    using ComboBoxAttachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;

    juce::Image backgroundImage;
    HalvaneAudioProcessor& processorRef;
    /* Declared before presetLookAndFeel, so the destructor has to clear its look-and-feel by hand. */
    PresetBox presetBox;

    CustomLookAndFeel customLookAndFeel;
    CustomLookAndFeel2 customLookAndFeel2;
    CustomLookAndFeel3 customLookAndFeel3;
    PresetLookAndFeel presetLookAndFeel;

    PellmarkSimpleButton saveButton { "Save Button" };
    PellmarkSimpleButton deleteButton { "Delete Button" };
    PellmarkSimpleButton previousPresetButton { "Previous Preset Button" };
    PellmarkSimpleButton nextPresetButton { "Next Preset Button" };

    Retrotogglebutton moogButton { "Moog Button" };
    Retrotogglebutton driveButton { "Drive Button" };
    Retrotogglebutton compButton { "Comp Button" };

    juce::ComboBox oversamplingBox;

    /* Created in the constructor and not reset afterwards, which resized() and the destructor rely
       on when they dereference them. */
    std::unique_ptr<juce::Slider> knob1Slider, knob2Slider, knob3Slider, knob4Slider, knob5Slider,
        knob6Slider, knob7Slider, knob8Slider, knob9Slider, knob10Slider;

    /* Declared after the sliders so that they detach from them while these still exist. An entry
       stays empty when its parameter id is not found. */
    std::unique_ptr<SliderAttachment> knob1Attachment, knob2Attachment, knob3Attachment, knob4Attachment, knob5Attachment,
        knob6Attachment, knob7Attachment, knob8Attachment, knob9Attachment, knob10Attachment;

    std::unique_ptr<ButtonAttachment> filterPowerAttachment, drivePowerAttachment, compPowerAttachment;
    std::unique_ptr<ComboBoxAttachment> osAttachment;

    /* Polls the processor's gain reduction value through a plain pointer, so the processor must
       outlive the editor. */
    FilmStripComponent vuMeter;
    MeterComponent inputMeter;
    MeterComponent outputMeter;

    juce::ApplicationProperties appProperties;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HalvaneAudioProcessorEditor)
};
