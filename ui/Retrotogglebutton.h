#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** An on/off switch drawn from a two-state picture: the left half while off, the right half while
    on, at the half's own size in the top-left corner. */
class Retrotogglebutton : public juce::ToggleButton
{
public:
    /** The name is also the button's text, which is never drawn; a click flips the state. */
    explicit Retrotogglebutton (const juce::String& name);
    ~Retrotogglebutton() override;

    /** Off and on side by side; assigned by the owner. Empty draws nothing. */
    juce::Image buttonImage;

protected:
    /** Only the toggle state picks the half: hovering and pressing change nothing. */
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Retrotogglebutton)
};
