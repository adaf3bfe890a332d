#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>

/** Shows the frame of a vertical film strip that a float value selects, repainting 30 times a
    second so that it follows a value written elsewhere (the processor's meter values). */
class FilmStripComponent : public juce::Component,
                           public juce::Timer
{
public:
    /** valueSource must outlive the component; it is only ever read, on the message thread.
        opacity (0 to 1) applies to every frame drawn. */
    FilmStripComponent (const float* valueSource, float opacity);
    ~FilmStripComponent() override;

    /** Sets the strip and its number of frames and starts the 30 Hz repaints. */
    void setImage (const juce::Image& newImage, size_t newNumFrames);

    void paint (juce::Graphics& g) override;
    void timerCallback() override;

    /** Message thread. The value a meter pointer points at: one of the processor's atomic meter values,
        which the audio thread writes while the editor reads it, so it is read as the atomic it is. */
    static float readValue (const float* source) noexcept;

private:
    /** The frame a value selects in a strip of numFrames: value x numFrames truncated, limited
        to the last frame; values below 0 and NaN select frame 0. */
    static int frameForValue (float value, size_t numFrames) noexcept;

    const float* valueSource = nullptr;
    juce::Image image;
    size_t numFrames = 0;
    float opacity = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilmStripComponent)
};
