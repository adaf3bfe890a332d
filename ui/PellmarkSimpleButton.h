#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A push button drawn from a two-state picture: the left half while up, the right half while
    pressed, always into the left half of the button. */
class PellmarkSimpleButton : public juce::Button
{
public:
    /** The name is also the button's text, which is never drawn. */
    explicit PellmarkSimpleButton (const juce::String& name);
    ~PellmarkSimpleButton() override;

    /** Up and down side by side; assigned by the owner. Empty draws nothing. */
    juce::Image buttonImage;

protected:
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PellmarkSimpleButton)
};
