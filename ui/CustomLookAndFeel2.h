#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws the low-cut knob as frames of a compiled-in film strip; all else is the version-4 look. */
class CustomLookAndFeel2 : public juce::LookAndFeel_V4
{
public:
    CustomLookAndFeel2();
    ~CustomLookAndFeel2() override;

    /** Draws the frame for the slider's value at (x, y), 52 x 53 pixels whatever the slider's size. */
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    /** The film strip, shared with the image cache; an invalid strip draws nothing. */
    juce::Image knobImage;

    static constexpr int frameWidth = 52;
    static constexpr int frameHeight = 53;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeel2)
};
