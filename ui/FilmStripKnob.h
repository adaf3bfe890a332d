#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What the three film-strip knob look-and-feels share: picking a slider's frame of a 127-frame
    strip and drawing it unscaled. */
namespace FilmStripKnob
{
constexpr int numFrames = 127;

/** The frame for the slider's value: its linear place in the range (the skew is not applied),
    rounded up, so that frame 0 appears only at the minimum. An empty range shows frame 0. */
int frameFor (const juce::Slider& slider) noexcept;

/** Draws the slider's frame of the strip pixel for pixel with its top-left corner at (x, y);
    nothing when the strip holds no picture. */
void draw (juce::Graphics& g, const juce::Image& strip, int x, int y, int frameWidth, int frameHeight,
           const juce::Slider& slider);
} // namespace FilmStripKnob
