/*
 * Checks a stereo meter made of two clip lights and four LED strips against levels that the tests
 * write straight into an array. The lights change only when the timer callback runs, so the tests
 * call it by hand, whereas the strips pick up the levels whenever they are painted.
 */
#include "ui/MeterComponent.h"

#include "TestPictures.h"
#include "resources/EmbeddedResources.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace
{
/** A meter over levels laid out as the processor's: peak, RMS, peak, RMS. */
struct MeterFixture
{
    MeterFixture() { meter.setSize (16, 147); }

    juce::Component& child (int index) { return *meter.getChildComponent (index); }
    bool leftLightShows() { return child (0).isVisible(); }
    bool rightLightShows() { return child (1).isVisible(); }
    void tick() { meter.timerCallback(); }

    // The meter gets the address of each channel's peak and reads the RMS from the element after
    // it, so the order of these four values matters. The array comes before the meter because the
    // meter points into it.
    std::array<float, 4> levels {};
    MeterComponent meter { &levels[0], &levels[2] };
};

struct ClipCase
{
    float peak, rms;
    bool lit;
};

// Either level above 1.0 lights the lamp, and exactly 1.0 does not. A NaN peak compares false with
// any limit and so leaves it dark.
const ClipCase clipCases[] { { 1.0f, 0.7f, false }, { 1.0001f, 0.5f, true }, { 0.5f, 1.2f, true }, { 2.0f, 2.0f, true }, { 1.0f, 1.0f, false }, { std::numeric_limits<float>::quiet_NaN(), 0.5f, false }, { 0.0f, 0.0f, false } };
} // namespace

TEST (MeterComponent, clipLightShowsOnlyAboveFullScale)
{
    MeterFixture fixture;
    for (auto c : clipCases)
    {
        SCOPED_TRACE (testing::Message() << c.peak << " " << c.rms);
        fixture.levels = { c.peak, c.rms, 0.0f, 0.0f };
        fixture.tick();
        EXPECT_EQ (fixture.leftLightShows(), c.lit);
        EXPECT_FALSE (fixture.rightLightShows());

        fixture.levels = { 0.0f, 0.0f, c.peak, c.rms };
        fixture.tick();
        EXPECT_FALSE (fixture.leftLightShows());
        EXPECT_EQ (fixture.rightLightShows(), c.lit);
    }
}

TEST (MeterComponent, clipLightsShowUntilTheFirstTickAndFollowTheLevel)
{
    MeterFixture fixture;
    EXPECT_TRUE (fixture.leftLightShows());
    EXPECT_TRUE (fixture.rightLightShows());
    EXPECT_TRUE (fixture.meter.isTimerRunning());
    EXPECT_EQ (fixture.meter.getTimerInterval(), 33);

    fixture.levels = { 1.0001f, 0.3f, 0.0f, 0.0f };
    fixture.tick();
    EXPECT_TRUE (fixture.leftLightShows());
    // The light does not latch: it goes out on the first tick after the level is back at full
    // scale.
    fixture.levels[0] = 1.0f;
    fixture.tick();
    EXPECT_FALSE (fixture.leftLightShows());
}

TEST (MeterComponent, keepsItsChildrenAtFixedRectangles)
{
    MeterFixture fixture;
    fixture.meter.setSize (50, 300);
    const juce::Rectangle<int> expected[] { { 0, 0, 4, 2 }, { 8, 0, 4, 2 }, { 0, 7, 4, 140 }, { 8, 7, 4, 140 }, { 0, 7, 4, 140 }, { 8, 7, 4, 140 } };
    // Must stop the test on failure, since child() dereferences a null pointer for an index past
    // the last child.
    ASSERT_EQ (fixture.meter.getNumChildComponents(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (fixture.child (i).getBounds(), expected[i]) << i;
}

TEST (MeterComponent, drawsRmsOverHalfOpaquePeakInEachColumn)
{
    MeterFixture fixture;
    fixture.levels = { 0.5f, 0.25f, 2.0f, 0.99f };
    // Cropping from row 7 leaves out the clip lights, which are still visible because no tick has
    // run.
    const auto drawn = TestPictures::snapshot (fixture.meter).getClippedImage ({ 0, 7, 16, 140 });

    // What the strips of the compiled-in LED picture must give: frames 70 and 35 on the left,
    // 140 and 139 on the right.
    const auto led = juce::ImageCache::getFromMemory (EmbeddedResources::meter_led_png, EmbeddedResources::meter_led_pngSize);
    juce::Image expected (juce::Image::ARGB, 16, 140, true);
    {
        juce::Graphics g (expected);
        // The peak goes down first at half opacity and the RMS frame over it; the other order
        // would tint the RMS frame. Frame 70 starts at source row 70 * 140 = 9800.
        const auto column = [&] (int x, int peakFrame, int rmsFrame) {
            g.setOpacity (0.5f);
            g.drawImage (led, x, 0, 4, 140, 0, peakFrame * 140, 4, 140, false);
            g.setOpacity (1.0f);
            g.drawImage (led, x, 0, 4, 140, 0, rmsFrame * 140, 4, 140, false);
        };
        column (0, 70, 35);
        column (8, 140, 139);
    }
    EXPECT_TRUE (TestPictures::samePixels (drawn.createCopy(), expected));
}
