/*
 * Checks a push button whose picture holds the up state in its left half and the down state in its
 * right half. The tests set the button state directly, take a snapshot and compare areas of it
 * with the colours of the two halves. The chosen half is drawn over the left half of the button
 * only, and the rest stays transparent.
 */
#include "ui/PellmarkSimpleButton.h"

#include "TestPictures.h"

#include <gtest/gtest.h>

namespace
{
struct PushButtonFixture
{
    // The picture is always 21 high, so a button height other than 21 tests vertical stretching.
    explicit PushButtonFixture (int imageWidth = 52, int width = 52, int height = 21)
    {
        button.buttonImage = TestPictures::twoStates (imageWidth, 21);
        button.setSize (width, height);
    }

    juce::Image drawnIn (juce::Button::ButtonState state)
    {
        button.setState (state);
        return TestPictures::snapshot (button);
    }

    PellmarkSimpleButton button { "Save Button" };
};
} // namespace

TEST (PellmarkSimpleButton, showsUpOrDownHalfInItsLeftHalf)
{
    PushButtonFixture fixture;
    EXPECT_EQ (fixture.button.getName(), "Save Button");
    EXPECT_EQ (fixture.button.getButtonText(), "Save Button");

    struct StateCase
    {
        juce::Button::ButtonState state;
        juce::Colour shown;
    };
    // Hovering changes nothing; only pressing shows the right half.
    for (auto c : { StateCase { juce::Button::buttonNormal, TestPictures::leftColour },
                    StateCase { juce::Button::buttonOver, TestPictures::leftColour },
                    StateCase { juce::Button::buttonDown, TestPictures::rightColour } })
    {
        SCOPED_TRACE (c.state);
        const auto image = fixture.drawnIn (c.state);
        EXPECT_TRUE (TestPictures::isFilledWith (image, { 0, 0, 26, 21 }, c.shown));
        EXPECT_TRUE (TestPictures::isTransparent (image, { 26, 0, 26, 21 }));
    }
}

TEST (PellmarkSimpleButton, oddWidthsHalveDownward)
{
    // Both halves of a 53-pixel picture are 26 wide and its last column never shows.
    PushButtonFixture fixture (53, 53, 21);
    // 53 / 2 is 26, so the right half is taken from columns 26 to 51. A half of 27 columns would
    // reach column 52, which has a third colour.
    const auto down = fixture.drawnIn (juce::Button::buttonDown);
    EXPECT_TRUE (TestPictures::isFilledWith (down, { 0, 0, 26, 21 }, TestPictures::rightColour));
    EXPECT_TRUE (TestPictures::isTransparent (down, { 26, 0, 27, 21 }));
}

TEST (PellmarkSimpleButton, stretchesTheHalfOverTheLeftHalfOfALargerButton)
{
    // The button is twice the picture's size both ways, so a 26 by 21 half has to fill 52 by 42.
    PushButtonFixture fixture (52, 104, 42);
    const auto up = fixture.drawnIn (juce::Button::buttonNormal);
    EXPECT_TRUE (TestPictures::isFilledWith (up, { 0, 0, 52, 42 }, TestPictures::leftColour));
    EXPECT_TRUE (TestPictures::isTransparent (up, { 52, 0, 52, 42 }));
}

TEST (PellmarkSimpleButton, emptyImageDrawsNothingButStillClicks)
{
    PellmarkSimpleButton button ("Delete Button");
    button.setSize (52, 21);
    int clicks = 0;
    button.onClick = [&clicks] { ++clicks; };
    EXPECT_TRUE (TestPictures::isTransparent (TestPictures::snapshot (button), button.getLocalBounds()));
    button.triggerClick();
    // triggerClick() only posts a message, so the click arrives while the message loop runs;
    // without these 20 ms the count would still be 0.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (clicks, 1);
}
