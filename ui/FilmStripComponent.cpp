/*
 * Turns a shared float into a picture: a timer asks for repaints, and each paint loads the value
 * atomically, maps it to a frame and stretches that slice of the strip over the component.
 * setImage supplies the strip and starts the timer.
 */
#include "ui/FilmStripComponent.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

FilmStripComponent::FilmStripComponent (const float* newValueSource, float newOpacity)
    : valueSource (newValueSource), opacity (newOpacity)
{
}

FilmStripComponent::~FilmStripComponent() = default;

void FilmStripComponent::setImage (const juce::Image& newImage, size_t newNumFrames)
{
    image = newImage;
    numFrames = newNumFrames;
    startTimerHz (30);
}

int FilmStripComponent::frameForValue (float value, size_t frameCount) noexcept
{
    const auto frames = (int) std::min (frameCount, (size_t) std::numeric_limits<int>::max());
    if (frames <= 0 || std::isnan (value) || value <= 0.0f)
        return 0;

    // Compared before converting, so that infinity and products beyond int select the last frame.
    const auto product = value * (float) frames;
    // With 96 frames, 0.5 gives frame 48, while 1.0 gives 96, which is not below 96, and so
    // selects frame 95.
    return product < (float) frames ? std::min ((int) product, frames - 1) : frames - 1;
}

void FilmStripComponent::paint (juce::Graphics& g)
{
    // More frames than pixel rows would make the frame height 0; this test also keeps the cast to
    // int below in range.
    if (image.isNull() || numFrames == 0 || numFrames > (size_t) image.getHeight())
        return;

    const auto frames = (int) numFrames;
    const auto frameHeight = image.getHeight() / frames;
    const auto frame = frameForValue (valueSource != nullptr ? readValue (valueSource) : 0.0f, numFrames);

    g.setOpacity (opacity);
    g.drawImage (image, 0, 0, getWidth(), getHeight(), 0, frame * frameHeight, image.getWidth(), frameHeight, false);
}

float FilmStripComponent::readValue (const float* source) noexcept
{
    // Only ever loaded: the cast just satisfies atomic_ref, which has no read-only form.
    return std::atomic_ref<float> (*const_cast<float*> (source)).load (std::memory_order_relaxed);
}

void FilmStripComponent::timerCallback()
{
    repaint();
}
