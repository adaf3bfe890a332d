/*
 * Checks how the look-and-feel draws popup menus and combo boxes by painting into transparent
 * images. Menu items are compared pixel by pixel with those of the framework's own LookAndFeel_V4,
 * while the popup background, the highlight, the separator and the combo box are checked against
 * fixed areas.
 */
#include "ui/PresetLookAndFeel.h"

#include "TestPictures.h"

#include <gtest/gtest.h>

namespace
{
struct ItemCase
{
    bool separator, active, highlighted, ticked, subMenu;
    const char* shortcut;
};

// Tests further down pick entries by index, 1 for the highlighted item and 5 for the separator, so
// new cases belong at the end.
constexpr ItemCase itemCases[] {
    { false, true, false, false, false, "" },
    { false, true, true, false, false, "" },
    { false, false, true, false, false, "" },
    { false, true, true, true, true, "Ctrl+S" },
    { false, false, false, true, false, "" },
    { true, true, false, false, false, "" },
};

// Takes the base class so that the same call draws both the tested items and the reference ones.
// The image may be larger than the area, which makes drawing outside the area visible to the
// comparison.
juce::Image drawItem (juce::LookAndFeel_V4& lookAndFeel, const ItemCase& c, juce::Rectangle<int> area)
{
    juce::Image image (juce::Image::ARGB, 160, 30, true);
    juce::Graphics g (image);
    lookAndFeel.drawPopupMenuItem (g, area, c.separator, c.active, c.highlighted, c.ticked, c.subMenu, "Factory Preset",
                                   c.shortcut, nullptr, nullptr);
    return image;
}
} // namespace

TEST (PresetLookAndFeel, popupBackgroundIsPlainDarkGreyWithoutFrame)
{
    PresetLookAndFeel lookAndFeel;
    // The image is larger than the 40 by 30 background, and the two transparent areas below
    // together cover all that lies outside it.
    juce::Image image (juce::Image::ARGB, 60, 50, true);
    {
        juce::Graphics g (image);
        lookAndFeel.drawPopupMenuBackground (g, 40, 30);
    }
    EXPECT_TRUE (TestPictures::isFilledWith (image, { 0, 0, 40, 30 }, juce::Colour (0xff3e4042)));
    EXPECT_TRUE (TestPictures::isTransparent (image, { 40, 0, 20, 50 }));
    EXPECT_TRUE (TestPictures::isTransparent (image, { 0, 30, 60, 20 }));
}

TEST (PresetLookAndFeel, itemsLookLikeTheVersionFourItems)
{
    // With no rounding, the rounded fills cover exactly the framework's plain rectangles.
    PresetLookAndFeel lookAndFeel;
    juce::LookAndFeel_V4 framework;
    framework.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff3e4042));
    for (auto c : itemCases)
    {
        SCOPED_TRACE (testing::Message() << "separator " << c.separator << " highlighted " << c.highlighted << " active " << c.active);
        // An area away from the origin shows up any drawing that ignores the area's position.
        const juce::Rectangle<int> area (3, 2, 150, 24);
        const auto ours = drawItem (lookAndFeel, c, area);
        EXPECT_TRUE (TestPictures::samePixels (ours, drawItem (framework, c, area)));
        // Two blank images would also be equal, so this makes sure that something was drawn.
        EXPECT_FALSE (TestPictures::isTransparent (ours, area));
    }
}

TEST (PresetLookAndFeel, highlightFillsTheRowInsideAOnePixelMargin)
{
    PresetLookAndFeel lookAndFeel;
    const auto image = drawItem (lookAndFeel, itemCases[1], { 0, 0, 160, 30 });
    const auto highlight = lookAndFeel.findColour (juce::PopupMenu::highlightedBackgroundColourId);
    // A margin of one pixel in a 160 by 30 row leaves columns 1 to 158 and rows 1 to 28. These are
    // two opposite corners, and the exact colour there rules out rounding.
    EXPECT_EQ (image.getPixelAt (1, 1), highlight);
    EXPECT_EQ (image.getPixelAt (158, 28), highlight);
    EXPECT_TRUE (TestPictures::isTransparent (image, { 0, 0, 160, 1 }));
    EXPECT_TRUE (TestPictures::isTransparent (image, { 0, 0, 1, 30 }));
}

TEST (PresetLookAndFeel, separatorInAFlatAreaDrawsWhatFits)
{
    PresetLookAndFeel lookAndFeel;
    const auto separator = itemCases[5];
    // An area of height 0 has no room for the line, so the whole image must stay clear.
    EXPECT_TRUE (TestPictures::isTransparent (drawItem (lookAndFeel, separator, { 0, 10, 160, 0 }), { 0, 0, 160, 30 }));

    const auto thin = drawItem (lookAndFeel, separator, { 0, 10, 160, 1 });
    EXPECT_GT (thin.getPixelAt (80, 10).getAlpha(), 0);
    // The line stops 5 pixels short of both ends: columns 0 to 4 and 155 to 159 stay clear.
    EXPECT_TRUE (TestPictures::isTransparent (thin, { 0, 10, 5, 1 }));
    EXPECT_TRUE (TestPictures::isTransparent (thin, { 155, 10, 5, 1 }));
}

TEST (PresetLookAndFeel, comboBoxDrawsNoBackgroundOrOutline)
{
    PresetLookAndFeel lookAndFeel;
    juce::ComboBox box;
    box.setLookAndFeel (&lookAndFeel);
    box.setBounds (0, 0, 75, 21);
    box.addItem ("1x", 1);
    const auto image = TestPictures::snapshot (box);
    // Detaches the box from the local look-and-feel once the picture is taken.
    box.setLookAndFeel (nullptr);

    // Only the arrow and the text are drawn: the corners and edges stay clear.
    EXPECT_TRUE (TestPictures::isTransparent (image, { 0, 0, 75, 1 }));
    EXPECT_TRUE (TestPictures::isTransparent (image, { 0, 20, 75, 1 }));
    EXPECT_TRUE (TestPictures::isTransparent (image, { 0, 0, 1, 21 }));
    // Without this, a box that draws nothing at all would pass.
    EXPECT_FALSE (TestPictures::isTransparent (image, image.getBounds()));
}
