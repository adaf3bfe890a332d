/*
 * Keeps one film strip from the image cache and hands it to FilmStripKnob with its own frame size;
 * the width, height and angles passed by the slider are ignored.
 */
#include "ui/CustomLookAndFeel2.h"

#include "resources/EmbeddedResources.h"
#include "ui/FilmStripKnob.h"

CustomLookAndFeel2::CustomLookAndFeel2()
{
    knobImage = juce::ImageCache::getFromMemory (EmbeddedResources::knob_drive_png, EmbeddedResources::knob_drive_pngSize);
}

CustomLookAndFeel2::~CustomLookAndFeel2() = default;

void CustomLookAndFeel2::drawRotarySlider (juce::Graphics& g, int x, int y, int, int, float, float, float, juce::Slider& slider)
{
    FilmStripKnob::draw (g, knobImage, x, y, frameWidth, frameHeight, slider);
}
