/*
 * Feeds one pointer per channel to two strips, peak at the address itself and RMS one float
 * further, and to a clip light. The strips poll and repaint themselves, while this component's own
 * 30 Hz timer only switches the lights.
 */
#include "ui/MeterComponent.h"

#include "resources/EmbeddedResources.h"

namespace
{
constexpr size_t ledFrames = 141;
}

MeterComponent::MeterComponent (const float* newLeftLevels, const float* newRightLevels)
    : leftLevels (newLeftLevels),
      rightLevels (newRightLevels),
      leftPeakStrip (newLeftLevels, 0.5f),
      rightPeakStrip (newRightLevels, 0.5f),
      leftRmsStrip (newLeftLevels + 1, 1.0f),
      rightRmsStrip (newRightLevels + 1, 1.0f)
{
    const auto clip = juce::ImageCache::getFromMemory (EmbeddedResources::clip_led_png, EmbeddedResources::clip_led_pngSize);
    leftClipLight.setImage (clip);
    rightClipLight.setImage (clip);
    addAndMakeVisible (leftClipLight);
    addAndMakeVisible (rightClipLight);

    const auto led = juce::ImageCache::getFromMemory (EmbeddedResources::meter_led_png, EmbeddedResources::meter_led_pngSize);
    // The four strips share one picture, and each starts its own timer here. A level of 0.5
    // selects frame 70, since 0.5 x 141 is 70.5 before truncation.
    for (auto* strip : { &leftPeakStrip, &rightPeakStrip, &leftRmsStrip, &rightRmsStrip })
        strip->setImage (led, ledFrames);

    // Added last, the full-opacity RMS strips lie over the half-opacity peak strips.
    for (auto* strip : { &leftPeakStrip, &rightPeakStrip, &leftRmsStrip, &rightRmsStrip })
        addAndMakeVisible (strip);

    startTimerHz (30);
}

MeterComponent::~MeterComponent() = default;

void MeterComponent::resized()
{
    leftClipLight.setBounds (0, 0, 4, 2);
    rightClipLight.setBounds (8, 0, 4, 2);
    // Peak and RMS strips share a rectangle so that they overlay each other; 7 + 140 reaches the
    // bottom of the 147-pixel height the editor gives the meter.
    leftPeakStrip.setBounds (0, 7, 4, 140);
    rightPeakStrip.setBounds (8, 7, 4, 140);
    leftRmsStrip.setBounds (0, 7, 4, 140);
    rightRmsStrip.setBounds (8, 7, 4, 140);
}

void MeterComponent::timerCallback()
{
    // Strict comparisons: full scale itself is no overload, and NaN never lights the lamp.
    const auto overloaded = [] (const float* levels) {
        return FilmStripComponent::readValue (levels) > 1.0f || FilmStripComponent::readValue (levels + 1) > 1.0f;
    };
    leftClipLight.setVisible (overloaded (leftLevels));
    rightClipLight.setVisible (overloaded (rightLevels));
}
