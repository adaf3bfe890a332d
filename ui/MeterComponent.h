#pragma once

#include "ui/FilmStripComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A stereo pair of LED columns, each a peak strip under an RMS strip with a clip light above it
    that shows while the channel's peak or RMS level is above full scale. */
class MeterComponent : public juce::Component,
                       public juce::Timer
{
public:
    /** Each pointer addresses a channel's peak level, directly followed by its RMS level (linear,
        1.0 = full scale); both must outlive the meter. */
    MeterComponent (const float* leftLevels, const float* rightLevels);
    ~MeterComponent() override;

    /** Places the children at fixed rectangles, whatever the meter's own size. */
    void resized() override;

    /** Shows or hides the clip lights from the current levels. */
    void timerCallback() override;

private:
    const float* leftLevels = nullptr;
    const float* rightLevels = nullptr;
    juce::ImageComponent leftClipLight;
    juce::ImageComponent rightClipLight;
    FilmStripComponent leftPeakStrip;
    FilmStripComponent rightPeakStrip;
    FilmStripComponent leftRmsStrip;
    FilmStripComponent rightRmsStrip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterComponent)
};
