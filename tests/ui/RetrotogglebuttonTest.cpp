/*
 * Checks a switch that shows the left half of its picture when off and the right half when on.
 * Unlike a push button, it picks the half by the toggle state alone, so hovering and pressing
 * change nothing. The half keeps its own size however large the switch is.
 */
#include "ui/Retrotogglebutton.h"

#include "TestPictures.h"

#include <gtest/gtest.h>

namespace
{
struct SwitchFixture
{
    SwitchFixture()
    {
        // An 82-pixel picture gives two halves of 41, the width of the switch.
        toggle.buttonImage = TestPictures::twoStates (82, 64);
        toggle.setSize (41, 64);
    }

    juce::Image drawn() { return TestPictures::snapshot (toggle); }

    Retrotogglebutton toggle { "Moog Button" };
};
} // namespace

TEST (Retrotogglebutton, showsOffOrOnHalfByItsToggleState)
{
    SwitchFixture fixture;
    EXPECT_TRUE (TestPictures::isFilledWith (fixture.drawn(), { 0, 0, 41, 64 }, TestPictures::leftColour));
    fixture.toggle.setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (TestPictures::isFilledWith (fixture.drawn(), { 0, 0, 41, 64 }, TestPictures::rightColour));
}

TEST (Retrotogglebutton, hoverAndPressLeaveThePictureAlone)
{
    SwitchFixture fixture;
    for (auto state : { juce::Button::buttonOver, juce::Button::buttonDown })
    {
        fixture.toggle.setState (state);
        EXPECT_TRUE (TestPictures::isFilledWith (fixture.drawn(), { 0, 0, 41, 64 }, TestPictures::leftColour)) << state;
    }
}

TEST (Retrotogglebutton, clickFlipsTheStateAndTheHalf)
{
    SwitchFixture fixture;
    // The fixture never turns toggling on, so the switch itself must flip on a click. The click is
    // posted as a message and needs the loop below.
    fixture.toggle.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (fixture.toggle.getToggleState());
    EXPECT_TRUE (TestPictures::isFilledWith (fixture.drawn(), { 0, 0, 41, 64 }, TestPictures::rightColour));
}

TEST (Retrotogglebutton, keepsTheHalfAtItsOwnSizeInALargerSwitch)
{
    SwitchFixture fixture;
    fixture.toggle.setSize (100, 100);
    fixture.toggle.setToggleState (true, juce::dontSendNotification);
    const auto image = fixture.drawn();
    EXPECT_TRUE (TestPictures::isFilledWith (image, { 0, 0, 41, 64 }, TestPictures::rightColour));
    // This area and the next cover everything outside the 41 by 64 half.
    EXPECT_TRUE (TestPictures::isTransparent (image, { 41, 0, 59, 100 }));
    EXPECT_TRUE (TestPictures::isTransparent (image, { 0, 64, 41, 36 }));
}
