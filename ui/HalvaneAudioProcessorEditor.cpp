/*
 * Builds the plug-in window from tables: they create and style the knobs and wire pictures and
 * actions to the buttons, after which attachments tie the controls to the processor's parameters.
 * Painting stretches a background picture over the window, while the meters poll processor values
 * on their own timers. Positions are written for an unscaled face and multiplied by one ratio
 * taken from the window width. That ratio is stored on each resize and read back when an editor is
 * built.
 */
#include "ui/HalvaneAudioProcessorEditor.h"

#include "processor/HalvaneAudioProcessor.h"
#include "resources/EmbeddedResources.h"

#include <cmath>
#include <limits>

namespace
{
constexpr int designWidth = 300;
constexpr int designHeight = 630;
const juce::String sizeRatioKey { "sizeRatio" };

// Pictures come from JUCE's shared image cache, so asking again for the same data needs no new
// decoding while the picture is still cached.
juce::Image imageFromResource (const char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

// The meters read a peak value and the RMS value stored right after it through one pointer.
const float* meterValue (const std::atomic<float>& value)
{
    return reinterpret_cast<const float*> (&value);
}

// A damaged or hand-edited settings file must not give a window of no size, nor one whose
// pixel size does not fit an int.
double usableSizeRatio (double storedRatio)
{
    // Width is tested against the lower limit and height against the upper because the face is
    // taller than wide: 0.003 gives 0.9 pixels of width and falls back to 1.0. NaN and infinity
    // are refused first.
    const auto fits = std::isfinite (storedRatio)
                      && storedRatio * designWidth >= 1.0
                      && storedRatio * designHeight <= static_cast<double> (std::numeric_limits<int>::max());
    return fits ? storedRatio : 1.0;
}
} // namespace

HalvaneAudioProcessorEditor::HalvaneAudioProcessorEditor (HalvaneAudioProcessor& processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit),
      processorRef (processorToEdit),
      presetBox (processorToEdit.getPresetManager()),
      vuMeter (meterValue (processorToEdit.gainReductionMeter), 1.0f),
      inputMeter (meterValue (processorToEdit.inputPeakLeft), meterValue (processorToEdit.inputPeakRight)),
      outputMeter (meterValue (processorToEdit.outputPeakLeft), meterValue (processorToEdit.outputPeakRight))
{
    struct Knob
    {
        // Refers to the editor's still empty pointer, which the loop below fills.
        std::unique_ptr<juce::Slider>& slider;
        const char* name;
        juce::LookAndFeel& lookAndFeel;
        bool shown, valuePopup;
        const char* suffix;
        int textBoxHeight;
    };

    const Knob knobs[] {
        { knob2Slider, "Knob2", customLookAndFeel, true, true, "", 75 },
        { knob1Slider, "Knob1", customLookAndFeel, false, true, " Hz ", 100 },
        { knob6Slider, "Knob6", customLookAndFeel3, true, false, "", 100 },
        { knob5Slider, "Knob5", customLookAndFeel2, true, true, " Hz", 100 },
        { knob3Slider, "Knob3", customLookAndFeel, true, true, " Hz", 100 },
        { knob4Slider, "Knob4", customLookAndFeel, true, true, "", 100 },
        { knob7Slider, "Knob7", customLookAndFeel, true, true, " %", 100 },
        { knob8Slider, "Knob8", customLookAndFeel, false, true, " %", 100 },
        { knob9Slider, "Knob9", customLookAndFeel, true, true, " dB", 100 },
        { knob10Slider, "Knob10", customLookAndFeel, true, true, " dB", 100 },
    };

    for (const auto& knob : knobs)
    {
        knob.slider = std::make_unique<juce::Slider> (knob.name);
        auto& slider = *knob.slider;

        // "Knob1" has no parameter and "Knob8" is not read by the signal chain: both are kept off the face.
        if (knob.shown)
            addAndMakeVisible (slider);

        slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 100, knob.textBoxHeight);
        slider.setLookAndFeel (&knob.lookAndFeel);

        // Shows the value in a bubble during a drag but not on hover.
        if (knob.valuePopup)
            slider.setPopupDisplayEnabled (true, false, this, 2000);

        if (*knob.suffix != '\0')
            slider.setTextValueSuffix (knob.suffix);
    }

    vuMeter.setImage (imageFromResource (EmbeddedResources::vu_needle_png, EmbeddedResources::vu_needle_pngSize), 96);

    addAndMakeVisible (vuMeter);
    addAndMakeVisible (inputMeter);
    addAndMakeVisible (outputMeter);
    addAndMakeVisible (presetBox);
    presetBox.setLookAndFeel (&presetLookAndFeel);

    struct PushButton
    {
        PellmarkSimpleButton& button;
        const char* image;
        int imageSize;
        void (PresetBox::*action)();
    };

    const PushButton pushButtons[] {
        { saveButton, EmbeddedResources::btn_save_png, EmbeddedResources::btn_save_pngSize, &PresetBox::savePreset },
        { deleteButton, EmbeddedResources::btn_delete_png, EmbeddedResources::btn_delete_pngSize, &PresetBox::deletePreset },
        { previousPresetButton, EmbeddedResources::btn_left_png, EmbeddedResources::btn_left_pngSize, &PresetBox::previousPreset },
        { nextPresetButton, EmbeddedResources::btn_right_png, EmbeddedResources::btn_right_pngSize, &PresetBox::nextPreset },
    };

    for (const auto& push : pushButtons)
    {
        push.button.buttonImage = imageFromResource (push.image, push.imageSize);
        // The member pointer is copied into the lambda because the table it comes from ends with
        // the constructor.
        push.button.onClick = [this, action = push.action] { (presetBox.*action)(); };
        addAndMakeVisible (push.button);
    }

    struct Switch
    {
        Retrotogglebutton& button;
        const char* image;
        int imageSize;
    };

    const Switch switches[] {
        { moogButton, EmbeddedResources::switch_SC_png, EmbeddedResources::switch_SC_pngSize },
        { driveButton, EmbeddedResources::switch_auto_png, EmbeddedResources::switch_auto_pngSize },
        { compButton, EmbeddedResources::switch_CL_png, EmbeddedResources::switch_CL_pngSize },
    };

    for (const auto& toggle : switches)
    {
        toggle.button.buttonImage = imageFromResource (toggle.image, toggle.imageSize);
        // A silent starting state; the button attachments made below replace it with the
        // parameter's value.
        toggle.button.setToggleState (true, juce::dontSendNotification);
        addAndMakeVisible (toggle.button);
    }

    // Item ids start at 1 because a ComboBox keeps 0 for no selection. The list must be filled
    // before the attachment is made, since that selects an item by its index.
    oversamplingBox.addItemList (processorRef.oversamplingChoices, 1);
    addAndMakeVisible (oversamplingBox);
    oversamplingBox.setLookAndFeel (&presetLookAndFeel);

    auto& parameters = processorRef.getValueTreeState();

    // The order matters: row i is linked to parameter "knob" plus i + 1, so row 4 gets "knob5".
    // The pairs are const, but their members are references, so the attachments can still be
    // assigned.
    const std::pair<std::unique_ptr<SliderAttachment>&, std::unique_ptr<juce::Slider>&> sliderLinks[] {
        { knob1Attachment, knob1Slider },
        { knob2Attachment, knob2Slider },
        { knob3Attachment, knob3Slider },
        { knob4Attachment, knob4Slider },
        { knob5Attachment, knob5Slider },
        { knob6Attachment, knob6Slider },
        { knob7Attachment, knob7Slider },
        { knob8Attachment, knob8Slider },
        { knob9Attachment, knob9Slider },
        { knob10Attachment, knob10Slider },
    };

    for (int i = 0; i < 10; ++i)
    {
        auto& [attachment, slider] = sliderLinks[i];
        const auto id = "knob" + juce::String (i + 1);

        // There is no "knob1": its attachment stays empty, and "Knob1" keeps the slider's own range.
        if (parameters.getParameter (id) != nullptr)
            attachment = std::make_unique<SliderAttachment> (parameters, id, *slider);
    }

    filterPowerAttachment = std::make_unique<ButtonAttachment> (parameters, "filter power", moogButton);
    drivePowerAttachment = std::make_unique<ButtonAttachment> (parameters, "drive power", driveButton);
    compPowerAttachment = std::make_unique<ButtonAttachment> (parameters, "comp power", compButton);
    osAttachment = std::make_unique<ComboBoxAttachment> (parameters, "os", oversamplingBox);

    juce::PropertiesFile::Options options;
    options.applicationName = "Quorvel";
    options.filenameSuffix = "settings";
    options.folderName = "";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = true;
    // Must precede getCommonSettings, which uses these options to locate and open the file.
    appProperties.setStorageParameters (options);

    // The cast keeps 300 / 630 from being an integer division, which would give 0.
    getConstrainer()->setFixedAspectRatio (static_cast<double> (designWidth) / designHeight);
    // Half the design size is 150 x 315 and one and a half times it is 450 x 945, so the limits
    // agree with the fixed aspect ratio.
    getConstrainer()->setSizeLimits (150, 315, 450, 945);

    auto ratio = 1.0;

    // With true, JUCE hands back the user's own settings when the common file cannot be written.
    // The ratio stays 1.0 when there is no settings object or no stored key.
    if (auto* settings = appProperties.getCommonSettings (true))
        ratio = usableSizeRatio (settings->getDoubleValue (sizeRatioKey, 1.0));

    setResizable (true, true);
    // Runs resized() at once, which dereferences all ten sliders and overwrites the stored ratio,
    // so it has to follow their creation and the reading above. A ratio of 0.75 gives 225 x 472,
    // the half pixel being cut off.
    setSize (static_cast<int> (designWidth * ratio), static_cast<int> (designHeight * ratio));
}

HalvaneAudioProcessorEditor::~HalvaneAudioProcessorEditor()
{
    for (auto* slider : { knob1Slider.get(), knob2Slider.get(), knob3Slider.get(), knob4Slider.get(), knob5Slider.get(),
                          knob6Slider.get(), knob7Slider.get(), knob8Slider.get(), knob9Slider.get(), knob10Slider.get() })
        slider->setLookAndFeel (nullptr);

    // presetBox is declared before presetLookAndFeel and so outlives it. Clearing the pointer
    // leaves no user of the look when it is destroyed, which JUCE asserts in debug builds.
    presetBox.setLookAndFeel (nullptr);
}

void HalvaneAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff323e44));
    // drawImage takes its opacity from the current colour, so an opaque one is set first.
    g.setColour (juce::Colour (0xff000000));
    // The member holds a reference between paints, which keeps the picture in the cache and this
    // lookup cheap.
    backgroundImage = imageFromResource (EmbeddedResources::BG3_png, EmbeddedResources::BG3_pngSize);
    g.drawImage (backgroundImage, 0, 0, getWidth(), getHeight(), 0, 0, designWidth, designHeight, false);
}

void HalvaneAudioProcessorEditor::resized()
{
    // Width alone gives the scale, as the fixed aspect ratio ties the height to it: 450 pixels
    // give 1.5.
    const auto ratio = static_cast<float> (getWidth()) / 300.0f;

    if (auto* settings = appProperties.getCommonSettings (true))
        settings->setValue (sizeRatioKey, static_cast<double> (ratio));

    // Rectangles are in unscaled design pixels. The push buttons draw only into their left half,
    // so saveButton paints from 5 to 31 and deleteButton starts at 33, although their bounds
    // overlap.
    const std::pair<juce::Component*, juce::Rectangle<int>> layout[] {
        { &presetBox, { 63, 4, 175, 25 } },
        { &saveButton, { 5, 7, 52, 21 } },
        { &deleteButton, { 33, 7, 52, 21 } },
        { &previousPresetButton, { 242, 7, 52, 21 } },
        { &nextPresetButton, { 270, 7, 52, 21 } },
        { &moogButton, { 23, 555, 41, 64 } },
        { &driveButton, { 142, 502, 55, 31 } },
        { &compButton, { 98, 261, 108, 46 } },
        { &vuMeter, { 50, 89, 201, 79 } },
        { &inputMeter, { 10, 294, 16, 147 } },
        { &outputMeter, { 278, 294, 16, 147 } },
        { &oversamplingBox, { 163, 35, 75, 21 } },
        { knob2Slider.get(), { 91, 580, 21, 22 } },
        { knob1Slider.get(), { 193, 105, 68, 68 } },
        { knob6Slider.get(), { 70, 333, 110, 116 } },
        { knob5Slider.get(), { 199, 313, 52, 53 } },
        { knob3Slider.get(), { 186, 580, 21, 22 } },
        { knob4Slider.get(), { 250, 580, 21, 22 } },
        { knob7Slider.get(), { 213, 404, 21, 22 } },
        { knob8Slider.get(), { 536, 278, 68, 68 } },
        { knob9Slider.get(), { 45, 475, 21, 22 } },
        { knob10Slider.get(), { 213, 473, 21, 22 } },
    };

    for (const auto& [child, bounds] : layout)
    {
        // Bounds stay at design size and the transform scales about the editor's origin, moving
        // and enlarging together: at 1.5, presetBox at (63, 4) appears at (94.5, 6). The knobs'
        // fixed frame sizes therefore hold at each scale.
        child->setBounds (bounds);
        child->setTransform (juce::AffineTransform::scale (ratio));
    }
}
