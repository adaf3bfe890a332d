/*
 * Checks which frame of a vertical picture strip the component draws for a value it reads through
 * a pointer. Strips of numbered colours are painted into an off-screen image, and the colour found
 * there gives back the frame index. Other tests cover stretching, a lone frame, missing input, the
 * repaint timer and opacity.
 */
#include "ui/FilmStripComponent.h"

#include "TestPictures.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
struct StripCase
{
    float value;
    int frame;
};

/** A strip of numbered frames shown in a component of one frame's size. */
struct StripFixture
{
    StripFixture (int frames, int frameWidth, int frameHeight, float opacity = 1.0f)
        : strip (&value, opacity)
    {
        strip.setImage (TestPictures::numberedStrip (frameWidth, frameHeight, frames), (size_t) frames);
        strip.setSize (frameWidth, frameHeight);
    }

    // Painting reads the value through the strip's pointer, so a snapshot shows a new value at
    // once, without a timer tick. The result is -1 if no opaque frame was drawn.
    int frameShown (float newValue)
    {
        value = newValue;
        return TestPictures::frameAt (TestPictures::snapshot (strip), 0, 0);
    }

    // Declared before the strip, which is given its address, so that it outlives the strip.
    float value = 0.0f;
    FilmStripComponent strip;
};

constexpr auto infinity = std::numeric_limits<float>::infinity();

// The needle's positions for 0, 1, 2, 3, 6, 10, 20 and 40 dB of reduction among them.
const StripCase needleCases[] { { 0.0f, 0 }, { 0.5f, 48 }, { 1.0f, 95 }, { -0.3f, 0 }, { 0.999423326f, 95 }, { 0.885138f, 84 }, { 0.760050f, 72 }, { 0.645292f, 61 }, { 0.395859f, 38 }, { 0.215877f, 20 }, { 0.051986f, 4 }, { 0.004351f, 0 } };

// With 141 frames, 0.99 gives 139.59 and so frame 139, while 1.0 gives 141 and is held at 140.
// Infinities go to the nearest end and NaN to frame 0.
const StripCase meterCases[] { { 0.5f, 70 }, { 0.99f, 139 }, { 1.0f, 140 }, { 2.0f, 140 }, { infinity, 140 }, { 1.0e30f, 140 }, { -infinity, 0 }, { std::numeric_limits<float>::quiet_NaN(), 0 } };
} // namespace

// The expected frame is the value times 96, truncated and kept within 0 to 95: 0.395859 gives
// 38.002 and so frame 38, where a factor of 95 would give 37.
TEST (FilmStripComponent, needleShowsTheFrameOfItsPosition)
{
    StripFixture needle (96, 201, 79);
    for (auto c : needleCases)
    {
        SCOPED_TRACE (c.value);
        EXPECT_EQ (needle.frameShown (c.value), c.frame);
    }
}

TEST (FilmStripComponent, meterStripTruncatesAndKeepsToTheLastFrame)
{
    StripFixture meter (141, 4, 140);
    for (auto c : meterCases)
    {
        SCOPED_TRACE (c.value);
        EXPECT_EQ (meter.frameShown (c.value), c.frame);
    }
}

TEST (FilmStripComponent, stretchesTheFrameOverItsBounds)
{
    StripFixture fixture (3, 2, 3);
    fixture.strip.setSize (10, 30);
    fixture.value = 0.5f;
    const auto image = TestPictures::snapshot (fixture.strip);
    // The framework blends the outermost pixels of a stretched picture; all within shows the frame.
    EXPECT_TRUE (TestPictures::isFilledWith (image, image.getBounds().reduced (1), TestPictures::colourOfFrame (1)));
}

TEST (FilmStripComponent, singleFrameShowsTheWholeImage)
{
    auto picture = TestPictures::numberedStrip (4, 5, 2); // two colours, top and bottom
    float value = 0.7f;
    FilmStripComponent strip (&value, 1.0f);
    // Two colours are passed as one frame, so both must show whatever the value.
    strip.setImage (picture, 1);
    strip.setSize (4, 10);
    const auto image = TestPictures::snapshot (strip);
    EXPECT_EQ (TestPictures::frameAt (image, 0, 0), 0);
    EXPECT_EQ (TestPictures::frameAt (image, 3, 9), 1);
}

TEST (FilmStripComponent, drawsNothingWithoutImageOrFrames)
{
    float value = 0.5f;
    FilmStripComponent strip (&value, 1.0f);
    strip.setSize (4, 10);
    EXPECT_FALSE (strip.isTimerRunning());
    EXPECT_TRUE (TestPictures::isTransparent (TestPictures::snapshot (strip), strip.getLocalBounds()));

    strip.setImage (TestPictures::numberedStrip (4, 10, 3), 0);
    EXPECT_TRUE (TestPictures::isTransparent (TestPictures::snapshot (strip), strip.getLocalBounds()));
}

TEST (FilmStripComponent, setImageStartsThirtyHertzRepaints)
{
    float value = 0.0f;
    FilmStripComponent strip (&value, 1.0f);
    strip.setImage (TestPictures::numberedStrip (1, 1, 2), 2);
    EXPECT_TRUE (strip.isTimerRunning());
    // 1000 ms / 30 is 33.3, cut to whole milliseconds.
    EXPECT_EQ (strip.getTimerInterval(), 33);
}

TEST (FilmStripComponent, drawsAtItsOpacity)
{
    StripFixture fixture (2, 4, 4, 0.5f);
    const auto pixel = TestPictures::snapshot (fixture.strip).getPixelAt (1, 1);
    // Half of 255 is 127.5, so either rounding is accepted.
    EXPECT_NEAR (pixel.getAlpha(), 128, 1);
    EXPECT_EQ (pixel.getRed(), 0);
}
