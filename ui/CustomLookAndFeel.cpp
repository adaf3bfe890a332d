/*
 * Loads its film strip once, when built, and leaves the painting of rotary sliders to
 * FilmStripKnob, which picks the frame from the slider itself rather than from the angles passed
 * in.
 */
#include "ui/CustomLookAndFeel.h"

#include "resources/EmbeddedResources.h"
#include "ui/FilmStripKnob.h"

CustomLookAndFeel::CustomLookAndFeel()
{
    knobImage = juce::ImageCache::getFromMemory (EmbeddedResources::knob_small_png, EmbeddedResources::knob_small_pngSize);
}

CustomLookAndFeel::~CustomLookAndFeel() = default;

void CustomLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int, int, float, float, float, juce::Slider& slider)
{
    FilmStripKnob::draw (g, knobImage, x, y, frameWidth, frameHeight, slider);
}
