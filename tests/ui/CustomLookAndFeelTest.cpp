/*
 * Draws rotary sliders into offscreen pictures and checks which frame of a vertical film strip
 * each look-and-feel puts there. The checks shared by the three classes are templates over the
 * look-and-feel type, so the classes are held to the same rules with their own frame sizes and
 * strips. Several checks swap a numbered strip into knobImage to learn which frame was drawn,
 * while another keeps the compiled-in strip and compares pixels. KnobFixture ties a slider to its
 * look-and-feel and applies a range and value before each snapshot.
 */
#include "ui/CustomLookAndFeel.h"
#include "ui/CustomLookAndFeel2.h"
#include "ui/CustomLookAndFeel3.h"

#include "TestPictures.h"
#include "resources/EmbeddedResources.h"

#include <gtest/gtest.h>

namespace
{
/** A rotary knob of one frame's size on a look-and-feel. */
template <typename LookAndFeel>
struct KnobFixture
{
    KnobFixture()
    {
        knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 100, 100);
        knob.setLookAndFeel (&lookAndFeel);
        knob.setSize (LookAndFeel::frameWidth, LookAndFeel::frameHeight);
    }

    // A slider must not outlive the look-and-feel it points to, so it is detached here.
    // lookAndFeel is also declared before knob, which makes it the last of the two to be
    // destroyed.
    ~KnobFixture() { knob.setLookAndFeel (nullptr); }

    // Sets range, skew and value, then reads the frame at the centre of a fresh snapshot. The
    // range goes first because setValue limits the value to the range in force: 60 would be cut to
    // 30 if an earlier 0..30 still held.
    int frameShown (double minimum, double maximum, double interval, double skew, double value)
    {
        knob.setRange (minimum, maximum, interval);
        knob.setSkewFactor (skew);
        knob.setValue (value, juce::dontSendNotification);
        return TestPictures::frameAt (TestPictures::snapshot (knob), LookAndFeel::frameWidth / 2, LookAndFeel::frameHeight / 2);
    }

    LookAndFeel lookAndFeel;
    juce::Slider knob;
};

struct KnobCase
{
    double minimum, maximum, interval, skew, value;
    int frame;
};

// Frames follow the value's linear place in the range, rounded up; the skew plays no part.
constexpr KnobCase knobCases[] {
    { 0, 30, 0.001, 1, 0, 0 },
    { 0, 30, 0.001, 1, 30, 126 },
    { 0, 30, 0.001, 1, 0.001, 1 },
    { 0, 30, 0.001, 1, 15, 63 },
    { 20, 100, 0.1, 0.3, 60, 63 },
    { 20, 100, 0.1, 0.3, 100, 126 },
    { -48, 24, 0.1, 1.8, 0, 84 },
};

template <typename LookAndFeel>
void expectFramesOfTheValue()
{
    KnobFixture<LookAndFeel> fixture;
    // 127 frames are numbered 0 to 126. A value of 0 in -48..24 lies at 48 / 72 of the range,
    // which gives frame 84, and 0.001 in 0..30 comes to 0.0042, which rounds up to frame 1.
    fixture.lookAndFeel.knobImage = TestPictures::numberedStrip (LookAndFeel::frameWidth, LookAndFeel::frameHeight, 127);
    for (auto c : knobCases)
    {
        SCOPED_TRACE (testing::Message() << c.minimum << ".." << c.maximum << " at " << c.value);
        EXPECT_EQ (fixture.frameShown (c.minimum, c.maximum, c.interval, c.skew, c.value), c.frame);
    }
}

/** The compiled-in strip's frame drawn the way the knob must draw it. */
juce::Image expectedFrame (const juce::Image& strip, int frame, int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    // Frames lie below one another, so the source starts at row frame * height, for example 2772
    // for frame 126 with a height of 22. Source and target have the same size, so nothing is
    // scaled.
    g.drawImage (strip, 0, 0, width, height, 0, frame * height, width, height, false);
    return image;
}

template <typename LookAndFeel>
void expectEndsOfTheCompiledInStrip (const char* data, int size)
{
    const auto strip = juce::ImageCache::getFromMemory (data, size);
    KnobFixture<LookAndFeel> fixture;
    constexpr auto w = LookAndFeel::frameWidth, h = LookAndFeel::frameHeight;
    ASSERT_EQ (strip.getHeight(), 127 * h);

    fixture.frameShown (0, 30, 0.001, 1, 0);
    const auto atMinimum = TestPictures::snapshot (fixture.knob);
    EXPECT_TRUE (TestPictures::samePixels (atMinimum, expectedFrame (strip, 0, w, h)));

    fixture.frameShown (0, 30, 0.001, 1, 30);
    const auto atMaximum = TestPictures::snapshot (fixture.knob);
    EXPECT_TRUE (TestPictures::samePixels (atMaximum, expectedFrame (strip, 126, w, h)));
    // Neighbouring frames could look alike; this shows that the match above really tells frame 126
    // from 125.
    EXPECT_FALSE (TestPictures::samePixels (atMaximum, expectedFrame (strip, 125, w, h)));
}

template <typename LookAndFeel>
void expectUnscaledFrameAtTheGivenCorner()
{
    LookAndFeel lookAndFeel;
    lookAndFeel.knobImage = TestPictures::numberedStrip (LookAndFeel::frameWidth, LookAndFeel::frameHeight, 127);
    juce::Slider knob;
    knob.setRange (0, 10, 0);
    knob.setValue (10);

    const juce::Rectangle<int> frameArea (5, 7, LookAndFeel::frameWidth, LookAndFeel::frameHeight);
    // One area is 40 pixels wider and higher than the frame, the other 6 pixels smaller. In both
    // the frame must keep its own size and its corner at (5, 7).
    for (auto area : { frameArea.expanded (20), frameArea.reduced (3) })
    {
        juce::Image image (juce::Image::ARGB, 200, 200, true);
        {
            juce::Graphics g (image);
            // The position argument 0.3 disagrees with the slider, which stands at the end of its
            // range. Frame 126 therefore shows that the slider's value counts, as 0.3 * 126 would
            // round up to frame 38.
            lookAndFeel.drawRotarySlider (g, 5, 7, area.getWidth(), area.getHeight(), 0.3f, 0.0f, 1.0f, knob);
        }
        EXPECT_TRUE (TestPictures::isFilledWith (image, frameArea, TestPictures::colourOfFrame (126)));
        EXPECT_TRUE (TestPictures::isTransparent (image, { 0, 0, 200, 7 }));
        EXPECT_TRUE (TestPictures::isTransparent (image, { frameArea.getRight(), 0, 200 - frameArea.getRight(), 200 }));
        EXPECT_TRUE (TestPictures::isTransparent (image, { 0, frameArea.getBottom(), 200, 200 - frameArea.getBottom() }));
    }
}
} // namespace

TEST (CustomLookAndFeel, showsTheFrameOfTheValuesLinearPlace)
{
    expectFramesOfTheValue<CustomLookAndFeel>();
    expectFramesOfTheValue<CustomLookAndFeel2>();
    expectFramesOfTheValue<CustomLookAndFeel3>();
}

TEST (CustomLookAndFeel, drawsFirstAndLastFrameOfTheCompiledInStrip)
{
    expectEndsOfTheCompiledInStrip<CustomLookAndFeel> (EmbeddedResources::knob_small_png, EmbeddedResources::knob_small_pngSize);
    expectEndsOfTheCompiledInStrip<CustomLookAndFeel2> (EmbeddedResources::knob_drive_png, EmbeddedResources::knob_drive_pngSize);
    expectEndsOfTheCompiledInStrip<CustomLookAndFeel3> (EmbeddedResources::knob_compress_png, EmbeddedResources::knob_compress_pngSize);
}

TEST (CustomLookAndFeel, drawsTheFrameUnscaledAtTheSlidersCorner)
{
    expectUnscaledFrameAtTheGivenCorner<CustomLookAndFeel>();
    expectUnscaledFrameAtTheGivenCorner<CustomLookAndFeel2>();
    expectUnscaledFrameAtTheGivenCorner<CustomLookAndFeel3>();
}

TEST (CustomLookAndFeel, emptyRangeShowsTheFirstFrame)
{
    KnobFixture<CustomLookAndFeel> fixture;
    fixture.lookAndFeel.knobImage = TestPictures::numberedStrip (21, 22, 127);
    // The framework's range constructors refuse an empty range, so narrow a valid one by hand.
    juce::NormalisableRange<double> empty (
        0.0, 1.0, [] (double start, double, double) { return start; }, [] (double, double, double) { return 0.0; });
    // With start equal to end, a linear place of (value - start) / (end - start) has a zero
    // divisor. The two conversion functions above do not divide, so the slider itself can hold
    // such a range.
    empty.start = empty.end = 5.0;
    fixture.knob.setNormalisableRange (empty);
    ASSERT_EQ (fixture.knob.getMinimum(), fixture.knob.getMaximum());
    EXPECT_EQ (TestPictures::frameAt (TestPictures::snapshot (fixture.knob), 10, 11), 0);
}

TEST (CustomLookAndFeel, undecodableStripDrawsNothingAndTheKnobStillWorks)
{
    KnobFixture<CustomLookAndFeel2> fixture;
    fixture.lookAndFeel.knobImage = juce::ImageCache::getFromMemory ("not a picture", 13);
    ASSERT_FALSE (fixture.lookAndFeel.knobImage.isValid());
    fixture.frameShown (0, 10, 0, 1, 4);
    EXPECT_TRUE (TestPictures::isTransparent (TestPictures::snapshot (fixture.knob), fixture.knob.getLocalBounds()));
    fixture.knob.setValue (7);
    EXPECT_EQ (fixture.knob.getValue(), 7.0);
}
