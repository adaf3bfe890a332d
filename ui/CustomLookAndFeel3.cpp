/*
 * Pairs a film strip, fetched once in the constructor, with the shared FilmStripKnob drawing, so
 * that a rotary slider using this look differs only in picture and frame size.
 */
#include "ui/CustomLookAndFeel3.h"

#include "resources/EmbeddedResources.h"
#include "ui/FilmStripKnob.h"

CustomLookAndFeel3::CustomLookAndFeel3()
{
    knobImage = juce::ImageCache::getFromMemory (EmbeddedResources::knob_compress_png, EmbeddedResources::knob_compress_pngSize);
}

CustomLookAndFeel3::~CustomLookAndFeel3() = default;

void CustomLookAndFeel3::drawRotarySlider (juce::Graphics& g, int x, int y, int, int, float, float, float, juce::Slider& slider)
{
    FilmStripKnob::draw (g, knobImage, x, y, frameWidth, frameHeight, slider);
}
