/*
 * Maps a slider's value to a frame number and copies that frame out of a vertical strip.
 */
#include "ui/FilmStripKnob.h"

#include <cmath>

namespace FilmStripKnob
{
int frameFor (const juce::Slider& slider) noexcept
{
    const auto minimum = slider.getMinimum();
    const auto maximum = slider.getMaximum();
    // Written as a negation so that a NaN limit also ends here.
    if (! (maximum > minimum))
        return 0;

    // In a range of 0 to 100, 50 gives frame 63, and 1 gives 1.26, rounded up to frame 2.
    const auto frame = std::ceil ((slider.getValue() - minimum) / (maximum - minimum) * (double) (numFrames - 1));
    // The slider keeps its value in range; the limits only guard the source rectangle.
    if (! (frame > 0.0))
        return 0;
    return frame >= (double) (numFrames - 1) ? numFrames - 1 : (int) frame;
}

void draw (juce::Graphics& g, const juce::Image& strip, int x, int y, int frameWidth, int frameHeight,
           const juce::Slider& slider)
{
    if (! strip.isValid())
        return;

    g.drawImage (strip, x, y, frameWidth, frameHeight, 0, frameFor (slider) * frameHeight, frameWidth, frameHeight, false);
}
} // namespace FilmStripKnob
