/*
 * Draws the editor's background into an RGB image in two stages: the plate with its grain, slots,
 * dial and meter wells, then the labels and scales on top. Both public functions run the same
 * plate stage, and only the complete face adds the printing; the pixel format is converted last.
 * Positions come mostly from the FaceLayout rectangles, and scale marks go through that header's
 * frame functions, so a mark lands where the matching film strip will point or light up. Nothing
 * is kept between calls. Later drawing covers earlier drawing, so the order of the calls is part
 * of the picture.
 */
#include "FacePainter.h"

#include "ArtworkStyle.h"
#include "FaceLayout.h"

#include <cmath>
#include <initializer_list>

namespace FacePainter
{
namespace
{
using juce::Colour;
using juce::Point;
using juce::Rectangle;
using namespace FaceLayout;
namespace Style = ArtworkStyle;

// The bezel, the window and the needle's rectangle share the centre x = 150.5, which is also the
// pivot's x (50 + 100.5). Moving one of them means moving the others.
const Rectangle<float> vuBezel { 38.0f, 64.0f, 225.0f, 118.0f };
const Rectangle<float> vuFace { 45.0f, 71.0f, 211.0f, 104.0f };
const Rectangle<float> sidechainFrame { 4.5f, 541.5f, 291.0f, 84.0f };
// Radii around the needle's pivot, not around the window's centre. The needle's tip reaches 94, so
// it crosses the ticks at 80 to 90 and stops short of the figures at 99.5.
constexpr float vuTickInner = 80.0f, vuTickOuter = 90.0f, vuLabelRadius = 99.5f;
// Radii from the knob's centre. A small knob is 21 wide, so its ticks begin 1.5 px outside its
// edge.
constexpr float smallKnobTickInner = 12.0f, smallKnobTickOuter = 14.5f;

Rectangle<float> circle (Point<float> centre, float radius)
{
    return { centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f };
}

/** The meter's dark well behind both LED columns and their clip lights. */
Rectangle<int> meterWell (Rectangle<int> meter)
{
    // The offsets fit the LED columns, not the meter's 16 px width: for the input meter at x = 10
    // the well spans 7 to 25, while the columns fill 10 to 14 and 18 to 22, leaving 3 px on both
    // sides.
    return { meter.getX() - 3, meter.getY() - 3, 18, meter.getHeight() + 5 };
}

//==============================================================================
void brush (juce::Image& image)
{
    // Fine horizontal grain: a fixed seed keeps every regeneration identical.
    juce::Random random (0x51a7e);
    // The random numbers are drawn in a fixed order, one for the row and then one for each of its
    // pixels. The grain therefore depends on the image's size as well as on the seed; at equal
    // size the face and the bare plate receive identical grain.
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < image.getHeight(); ++y)
    {
        const auto rowShade = (random.nextFloat() - 0.5f) * 0.035f;
        for (int x = 0; x < image.getWidth(); ++x)
        {
            // The row's share is at most 0.0175 either way and the pixel's 0.01, so the streak
            // along a row outweighs the noise within it.
            const auto shade = rowShade + (random.nextFloat() - 0.5f) * 0.02f;
            const auto colour = pixels.getPixelColour (x, y);
            // The sign picks the function because both expect an amount that is not negative.
            pixels.setPixelColour (x, y, shade > 0.0f ? colour.brighter (shade * 2.0f) : colour.darker (-shade * 2.0f));
        }
    }
}

// Three layers make the slot look sunken. The light copy lies 1 px lower, so only a thin lip of it
// shows below the dark fill, and a shadow then fades out over the top 5 px.
void recessedSlot (juce::Graphics& g, Rectangle<float> area, float corner)
{
    g.setColour (juce::Colours::white.withAlpha (0.09f));
    g.fillRoundedRectangle (area.translated (0.0f, 1.0f), corner);
    g.setColour (Style::recess);
    g.fillRoundedRectangle (area, corner);
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.7f), area.getX(), area.getY(),
                                             juce::Colours::transparentBlack, area.getX(), area.getY() + 5.0f, false));
    g.fillRoundedRectangle (area, corner);
}

void screw (juce::Graphics& g, Point<float> centre)
{
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.fillEllipse (circle (centre.translated (0.0f, 0.8f), 4.6f));
    g.setGradientFill (juce::ColourGradient (Colour (0xffaeb3b9), centre.x - 2.0f, centre.y - 3.0f, Colour (0xff3a3e44), centre.x + 3.0f, centre.y + 4.0f, false));
    g.fillEllipse (circle (centre, 4.0f));
    g.setColour (Colour (0xff15171a));
    // The two ends lie half a turn apart at the same radius, so the slot passes through the
    // screw's centre and is 6.4 px long.
    g.drawLine ({ FaceLayout::polar (centre, 3.2f, 0.8f), FaceLayout::polar (centre, 3.2f, 0.8f + juce::MathConstants<float>::pi) }, 1.1f);
}

// Paints from back to front: drop shadow, bezel, lit window, pivot housing, then shadows and
// sheen. The figures are not drawn here but with the printing, so they end up above the sheen.
void paintVuHousing (juce::Graphics& g)
{
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRoundedRectangle (vuBezel.translated (0.0f, 2.0f), 7.0f);
    g.setGradientFill (juce::ColourGradient (Colour (0xff3a3f46), 0.0f, vuBezel.getY(), Colour (0xff111316), 0.0f, vuBezel.getBottom(), false));
    g.fillRoundedRectangle (vuBezel, 7.0f);
    g.setColour (juce::Colours::white.withAlpha (0.14f));
    g.drawRoundedRectangle (vuBezel.reduced (0.5f), 7.0f, 1.0f);

    // Warm backlight: brightest above the scale's centre, falling off to the corners.
    g.setGradientFill (juce::ColourGradient (Style::vuFaceCentre, vuFace.getCentreX(), vuFace.getY() + 30.0f,
                                             Style::vuFaceEdge, vuFace.getX(), vuFace.getBottom(), true));
    g.fillRoundedRectangle (vuFace, 3.0f);

    // The housing that hides the needle's pivot.
    juce::Graphics::ScopedSaveState saved (g);
    // The pivot lies at y = 189, below the window's bottom edge at 175, so the full circle would
    // spill over the bezel. Clipped to the window, only its top 20 px show, from y = 155 down. The
    // clip stays in force until the end of the function and also bounds the shadows and the sheen.
    g.reduceClipRegion (vuFace.toNearestInt());
    const auto pivot = needlePivotOnFace();
    g.setGradientFill (juce::ColourGradient (Colour (0xff3b3f45), pivot.x, pivot.y - needleBaseRadius, Colour (0xff121315), pivot.x, pivot.y, false));
    g.fillEllipse (circle (pivot, needleBaseRadius));
    g.setColour (juce::Colours::white.withAlpha (0.25f));
    // Half a pixel less radius keeps the 1 px outline inside the filled circle.
    g.drawEllipse (circle (pivot, needleBaseRadius - 0.5f), 1.0f);

    // The window's depth: shadows under the bezel's top and sides, and a sheen on the glass.
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.35f), vuFace.getX(), vuFace.getY(),
                                             juce::Colours::transparentBlack, vuFace.getX(), vuFace.getY() + 7.0f, false));
    g.fillRect (vuFace);
    // The signed distance lets one body serve both sides: the shadow fades from x = 45 to 59 on
    // the left and from 256 to 242 on the right. Past the fade the gradient stays transparent, so
    // filling the whole window is harmless.
    for (auto [edge, inward] : { std::pair { vuFace.getX(), 14.0f }, std::pair { vuFace.getRight(), -14.0f } })
    {
        g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.16f), edge, 0.0f,
                                                 juce::Colours::transparentBlack, edge + inward, 0.0f, false));
        g.fillRect (vuFace);
    }
    juce::Path sheen;
    sheen.startNewSubPath (vuFace.getX(), vuFace.getY());
    sheen.lineTo (vuFace.getX() + 120.0f, vuFace.getY());
    sheen.quadraticTo (vuFace.getX() + 60.0f, vuFace.getY() + 30.0f, vuFace.getX(), vuFace.getY() + 62.0f);
    sheen.closeSubPath();
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.22f), vuFace.getX(), vuFace.getY(),
                                             juce::Colours::white.withAlpha (0.0f), vuFace.getX() + 55.0f, vuFace.getY() + 40.0f, false));
    g.fillPath (sheen);
}

// Paints the LEDs in their unlit state, at the same rows and columns that the film strip lights
// up.
void paintMeterWell (juce::Graphics& g, Rectangle<int> meter)
{
    recessedSlot (g, meterWell (meter).toFloat(), 2.0f);
    for (int column : { 0, ledRightColumnX })
    {
        const auto x = meter.getX() + column;
        g.setColour (Colour (0xff3a0e0b));
        // The clip light: a 2 px strip at the meter's top, above the gap that separates it from
        // the column's first row at y + 7.
        g.fillRect (x, meter.getY(), ledColumnWidth, 2);
        for (int row = 0; row < ledRows; ++row)
        {
            // Leaves every third row dark, so the column reads as separate segments two rows high.
            if (row % 3 == 2)
                continue;
            // Inverts the level mapping of the strip, where row + 1 lit rows stand for (row + 1) /
            // 141 of full scale. Amber thus begins at row 70, since 71 / 141 is -5.96 dB, while
            // row 69 at -6.08 dB is still green.
            const auto decibels = 20.0f * std::log10 ((float) (row + 1) / (float) ledFrames);
            const auto lit = decibels >= -1.0f ? Style::ledRed : decibels >= -6.0f ? Style::ledAmber
                                                                                   : Style::ledGreen;
            g.setColour (lit.withMultipliedBrightness (0.2f).withMultipliedSaturation (0.6f));
            // Row 0 is the bottom one, so y falls as the row rises: row 0 is at the meter's y +
            // 146 and row 139 at y + 7.
            g.fillRect (x, meter.getY() + ledTopInMeter + ledRows - 1 - row, ledColumnWidth, 1);
        }
    }
}

void paintPlate (juce::Image& image)
{
    {
        // This context has its own scope so that it is finished before brush reads and writes the
        // pixels directly.
        juce::Graphics g (image);
        g.setGradientFill (juce::ColourGradient (Style::panelTop, 0.0f, 0.0f, Style::panelBottom, 0.0f, (float) faceHeight, false));
        g.fillAll();
    }
    // The grain goes on straight after the base gradient. Any later and it would also roughen the
    // slots, the dial and the meter wells.
    brush (image);

    juce::Graphics g (image);
    g.setColour (Style::recess.withAlpha (0.45f));
    g.fillRect (0, 0, faceWidth, 32);
    g.setColour (Style::bevelDark);
    // A dark line with a light one directly below it reads as an engraved groove; the pair at 60
    // and 61 repeats this, stopping 8 px short of the edges.
    g.drawHorizontalLine (32, 0.0f, (float) faceWidth);
    g.setColour (Style::bevelLight.withAlpha (0.5f));
    g.drawHorizontalLine (33, 0.0f, (float) faceWidth);
    g.setColour (Style::bevelDark.withAlpha (0.6f));
    g.drawHorizontalLine (60, 8.0f, (float) faceWidth - 8.0f);
    g.setColour (Style::bevelLight.withAlpha (0.35f));
    g.drawHorizontalLine (61, 8.0f, (float) faceWidth - 8.0f);

    // One pixel wider than the preset box on both sides, so that a rim of the slot stays visible
    // around the control.
    recessedSlot (g, presetBox.toFloat().reduced (0.0f, 1.0f).expanded (1.0f, 0.0f), 3.0f);
    recessedSlot (g, oversamplingBox.toFloat().withTrimmedTop (1.0f).expanded (1.0f, 0.0f), 3.0f);

    paintVuHousing (g);
    paintMeterWell (g, inputMeter);
    paintMeterWell (g, outputMeter);

    for (auto p : { Point<float> (12.0f, 72.0f), Point<float> (288.0f, 72.0f), Point<float> (12.0f, 522.0f), Point<float> (288.0f, 522.0f) })
        screw (g, p);

    // Outer bevel of the whole plate.
    g.setColour (Style::bevelLight.withAlpha (0.6f));
    // Drawn last so that the edge lines also cross the header strip. The far lines use width - 1
    // and height - 1, the last column and row inside the image.
    g.drawVerticalLine (0, 0.0f, (float) faceHeight);
    g.setColour (Style::bevelDark);
    g.drawVerticalLine (faceWidth - 1, 0.0f, (float) faceHeight);
    g.drawHorizontalLine (faceHeight - 1, 0.0f, (float) faceWidth);
}

//==============================================================================
void title (juce::Graphics& g, const juce::String& text, Point<float> centre, bool accent = false)
{
    Style::drawCentredText (g, text, centre, Style::boldFont (7.0f, 0.12f), accent ? Style::accent : Style::label);
}

void figure (juce::Graphics& g, const juce::String& text, Point<float> centre, float height = 6.2f)
{
    Style::drawCentredText (g, text, centre, Style::boldFont (height), Style::scale, 0.5f);
}

// A mark on a knob's scale. The value is in the knob's own units and is turned into an angle only
// when drawn; a minor tick comes out shorter, thinner and fainter.
struct Tick
{
    double value;
    bool major;
};

/** Ticks around a knob at the angles of the frames the editor shows for their values. */
void knobScale (juce::Graphics& g, Rectangle<int> knob, double minimum, double maximum, std::initializer_list<Tick> ticks,
                float inner, float outer, float width)
{
    const auto centre = centreOf (knob);
    for (auto tick : ticks)
    {
        // Goes through the strip's frame and not straight to the angle, because the pointer can
        // only stop at 127 positions. On the threshold knob 2.5 of 30 gives 10.5, rounded up to
        // frame 11, so the tick stands at -111.4 degrees instead of the exact -112.5.
        const auto angle = knobAngleForValue (tick.value, minimum, maximum);
        // A minor tick starts 35% of the way out but ends level with the major ones: from 45.6 to
        // 49.5 on the threshold knob.
        const auto from = tick.major ? inner : inner + (outer - inner) * 0.35f;
        g.setColour (tick.major ? Style::label : Style::scale.withAlpha (0.8f));
        g.drawLine ({ polar (centre, from, angle), polar (centre, outer, angle) }, tick.major ? width : width * 0.75f);
    }
}

// Places a figure at the angle a tick of the same value gets, so the two stay in line. The minimum
// and maximum must differ, as the mapping divides by their distance.
void knobFigure (juce::Graphics& g, Rectangle<int> knob, double minimum, double maximum, double value, float radius,
                 const juce::String& text, float height = 6.2f)
{
    figure (g, text, polar (centreOf (knob), radius, knobAngleForValue (value, minimum, maximum)), height);
}

/** A small knob: evenly spaced ticks, figures at both ends and a title above. */
void smallKnobScale (juce::Graphics& g, Rectangle<int> knob, const juce::String& name, double minimum, double maximum,
                     int steps, const juce::String& minimumText, const juce::String& maximumText)
{
    const auto centre = centreOf (knob);
    // Runs up to and including steps, which gives steps + 1 ticks with one on each end of the
    // range.
    for (int i = 0; i <= steps; ++i)
    {
        // The product is a double before it is divided, so no fraction is lost although i and
        // steps are integers.
        const auto angle = knobAngleForValue (minimum + (maximum - minimum) * i / steps, minimum, maximum);
        // The middle tick is major only for an even number of steps: with 8 it is tick 4, while
        // the 9 steps of FREQ have no middle tick at all.
        const bool major = i == 0 || i == steps || 2 * i == steps;
        g.setColour (major ? Style::label : Style::scale.withAlpha (0.75f));
        g.drawLine ({ polar (centre, major ? smallKnobTickInner : smallKnobTickInner + 0.8f, angle),
                      polar (centre, smallKnobTickOuter, angle) },
                    major ? 1.2f : 0.9f);
    }
    knobFigure (g, knob, minimum, maximum, minimum, 19.5f, minimumText);
    knobFigure (g, knob, minimum, maximum, maximum, 19.5f, maximumText);
    title (g, name, centre.translated (0.0f, -20.5f));
}

// Every angle here is taken from a needle frame, so the curve of the needle's mapping and its
// rounding to 96 frames are already in the marks.
void paintVuScale (juce::Graphics& g)
{
    const auto pivot = needlePivotOnFace();
    const auto arcPath = [pivot] (float radius, int fromFrame, int toFrame) {
        juce::Path arc;
        // The arc's angles run clockwise from twelve o'clock, as in polar, so arcs and ticks can
        // share them unconverted.
        arc.addCentredArc (pivot.x, pivot.y, radius, radius, 0.0f, needleAngleForFrame (fromFrame), needleAngleForFrame (toFrame), true);
        return arc;
    };

    g.setColour (Style::vuRed);
    // The red band covers 10 dB and more. A reduction of 10 dB maps to position 0.216, which is
    // frame 20 at about -29 degrees, so the band runs from frame 0 to there. Its radius is 2.2
    // larger so that it sits just outside the ink line.
    g.strokePath (arcPath (vuTickOuter + 2.2f, 0, needleFrameForReductionDb (10.0)), juce::PathStrokeType (2.6f));
    g.setColour (Style::vuInk);
    g.strokePath (arcPath (vuTickOuter, 0, needleFrames - 1), juce::PathStrokeType (1.2f));

    // The marks sit where the needle's frame for each reduction points.
    for (double reductionDb : { 4.0, 5.0, 8.0, 15.0 })
    {
        // These intermediate marks carry no figure and start 4 px further out. They take the ink
        // colour set for the arc above.
        const auto angle = needleAngleForFrame (needleFrameForReductionDb (reductionDb));
        g.drawLine ({ polar (pivot, vuTickInner + 4.0f, angle), polar (pivot, vuTickOuter, angle) }, 1.0f);
    }
    for (int reductionDb : { 0, 1, 2, 3, 6, 10, 20 })
    {
        const auto angle = needleAngleForFrame (needleFrameForReductionDb (reductionDb));
        // The limit of 10 matches the start of the red band and must change along with it.
        const auto ink = reductionDb >= 10 ? Style::vuRed : Style::vuInk;
        g.setColour (ink);
        g.drawLine ({ polar (pivot, vuTickInner, angle), polar (pivot, vuTickOuter, angle) }, 1.6f);
        Style::drawCentredText (g, juce::String (reductionDb), polar (pivot, vuLabelRadius, angle), Style::boldFont (8.5f), ink, 0.0f);
    }
    // Both captions fit between the inner ends of the ticks, at y = 109 on the centre line, and
    // the top of the pivot housing at 155.
    Style::drawCentredText (g, "GAIN REDUCTION", { pivot.x, 126.0f }, Style::boldFont (6.5f, 0.18f), Style::vuInk.withAlpha (0.85f), 0.0f);
    Style::drawCentredText (g, "dB", { pivot.x, 135.0f }, Style::boldFont (6.5f), Style::vuInk.withAlpha (0.85f), 0.0f);
}

// Prints one scale for both columns of a meter, on the side chosen by the flag. The well must have
// been painted at the same rectangle.
void paintMeterScale (juce::Graphics& g, Rectangle<int> meter, bool scaleOnRight, const juce::String& name)
{
    const auto well = meterWell (meter);
    // The left of the 3 px major tick. Either way 1 px stays free next to the well: ticks start at
    // 26 beside the input well, which ends at 25, and end at 274 beside the output well, which
    // starts at 275.
    const auto tickX = scaleOnRight ? (float) well.getRight() + 1.0f : (float) well.getX() - 4.0f;
    for (float decibels : { -1.0f, -2.0f, -4.0f, -5.0f, -8.0f, -12.0f, -15.0f, -18.0f, -24.0f })
    {
        g.setColour (Style::scale.withAlpha (0.7f));
        // A minor tick is 2 px wide. On the left side it is moved 1 px to the right, so that it
        // too ends next to the well.
        g.fillRect (tickX + (scaleOnRight ? 0.0f : 1.0f), (float) ledMarkRowOnFace (meter, decibels), 2.0f, 1.0f);
    }
    for (float decibels : { 0.0f, -3.0f, -6.0f, -10.0f, -20.0f, -30.0f })
    {
        // For -6 dB the strip lights trunc (0.501 x 141) = 70 rows, so on a meter at y = 294 the
        // mark goes to 294 + 7 + 140 - 70 = 371. At 0 dB the count is capped at 140, giving 301.
        const auto y = (float) ledMarkRowOnFace (meter, decibels);
        g.setColour (Style::label);
        g.fillRect (tickX, y, 3.0f, 1.0f);
        const auto text = decibels == 0.0f ? juce::String ("0") : juce::String ((int) decibels);
        Style::drawAlignedText (g, text, scaleOnRight ? tickX + 5.0f : tickX - 2.0f, y + 0.5f, ! scaleOnRight,
                                Style::boldFont (6.2f), Style::scale, 0.5f);
    }
    // The middle of the two columns, which fill 0 to 4 and 8 to 12 of the meter, and not the
    // middle of its 16 px rectangle. L and R stand at 2 and 10, below their own columns.
    const auto centreX = (float) meter.getX() + 6.0f;
    title (g, name, { centreX, (float) well.getY() - 6.0f });
    figure (g, "L", { (float) meter.getX() + 2.0f, (float) well.getBottom() + 5.0f }, 5.5f);
    figure (g, "R", { (float) meter.getX() + 10.0f, (float) well.getBottom() + 5.0f }, 5.5f);
    figure (g, "dBFS", { scaleOnRight ? tickX + 9.0f : tickX - 6.0f, (float) well.getBottom() + 5.0f }, 5.5f);
}

void paintSidechainSection (juce::Graphics& g)
{
    {
        juce::Graphics::ScopedSaveState saved (g);
        // Opens a gap in the frame's top line at y = 541.5 for the section's title. The saved
        // state ends before the title is drawn; with the exclusion still active the title itself
        // would be cut away.
        g.excludeClipRegion (Rectangle<int> (118, 536, 64, 12));
        g.setColour (Style::bevelDark.withAlpha (0.8f));
        g.drawRoundedRectangle (sidechainFrame.translated (0.0f, 1.0f), 5.0f, 1.0f);
        g.setColour (Style::hairline.brighter (0.2f));
        g.drawRoundedRectangle (sidechainFrame, 5.0f, 1.0f);
    }
    title (g, "SIDE-CHAIN", { 150.0f, sidechainFrame.getY() }, true);

    const auto lever = centreOf (sidechainSwitch);
    figure (g, "ON", { 14.0f, lever.y - 15.0f });
    figure (g, "OFF", { 14.0f, lever.y + 26.0f });

    smallKnobScale (g, sidechainGainKnob, "GAIN", 0.0, 4.0, 8, "0", "4");
    smallKnobScale (g, sidechainFrequencyKnob, "FREQ", 20.0, 200.0, 9, "20", "200");
    figure (g, "Hz", centreOf (sidechainFrequencyKnob).translated (0.0f, 21.0f), 5.5f);
    smallKnobScale (g, sidechainResonanceKnob, "RESO", 0.0, 1.0, 10, "0", "1");

    // A low-pass response with its resonant peak between the key controls.
    const Rectangle<float> graph (126.0f, 580.0f, 44.0f, 18.0f);
    juce::Path response;
    // One point per pixel of the 44 px wide graph, both ends included.
    for (int i = 0; i <= 44; ++i)
    {
        const auto x = (float) i / 44.0f;
        // A logarithmic frequency axis relative to the cut-off, which lies at x = 0.55. The left
        // end is about 0.06 times the cut-off and the right end about 9.8 times.
        const auto f = std::pow (10.0f, (x - 0.55f) * 2.2f);
        const auto q = 2.2f;
        // The magnitude of a second-order low-pass. At f = 1 the first term vanishes and the
        // result equals q, 2.2, so the root is never zero.
        const auto magnitude = 1.0f / std::sqrt ((1.0f - f * f) * (1.0f - f * f) + (f / q) * (f / q));
        // Low frequencies have a magnitude near 1 and rest at a quarter of the height. At the
        // cut-off log10 (2.2) lifts the curve to 0.44, about 8 px above the bottom, and the steep
        // end is clamped to the bottom line.
        const auto y = graph.getBottom() - juce::jlimit (0.0f, 1.0f, 0.25f + 0.28f * std::log10 (magnitude) * 2.0f) * graph.getHeight();
        if (i == 0)
            response.startNewSubPath (graph.getX(), y);
        else
            response.lineTo (graph.getX() + x * graph.getWidth(), y);
    }
    g.setColour (Style::accent.withAlpha (0.85f));
    g.strokePath (response, juce::PathStrokeType (1.2f));
    figure (g, "KEY FILTER", { graph.getCentreX(), graph.getBottom() + 7.0f }, 5.5f);
}

// Expects the finished plate below it. Measurements are tied to the control rectangles where a
// label belongs to a control; the names and the subtitle are placed by fixed face coordinates.
void paintPrinting (juce::Graphics& g)
{
    Style::drawAlignedText (g, "VEXMOOR", 10.0f, 46.5f, false, Style::boldFont (7.0f, 0.3f), Style::scale);
    Style::drawAlignedText (g, "OVERSAMPLING", (float) oversamplingBox.getX() - 5.0f, 46.5f, true, Style::boldFont (7.0f, 0.12f), Style::label);

    paintVuScale (g);

    Style::drawCentredText (g, "QUORVEL", { 150.0f, 207.0f }, Style::boldFont (22.0f, 0.32f), Style::label, 0.8f);
    const auto subtitleFont = Style::boldFont (6.5f, 0.35f);
    // The width is measured so that the two hairlines keep 6 px from the text on either side,
    // whatever the font yields; each is 34 px long.
    const auto subtitleHalfWidth = subtitleFont.getStringWidthFloat ("STEREO  COMPRESSOR") * 0.5f;
    Style::drawCentredText (g, "STEREO  COMPRESSOR", { 150.0f, 227.0f }, subtitleFont, Style::accent);
    g.setColour (Style::hairline.brighter (0.3f));
    g.drawHorizontalLine (227, 150.0f - subtitleHalfWidth - 40.0f, 150.0f - subtitleHalfWidth - 6.0f);
    g.drawHorizontalLine (227, 150.0f + subtitleHalfWidth + 6.0f, 150.0f + subtitleHalfWidth + 40.0f);

    const auto mode = modeSwitch.toFloat();
    title (g, "COMP", { mode.getX() + 20.0f, mode.getY() - 5.0f });
    title (g, "LIMIT", { mode.getRight() - 20.0f, mode.getY() - 5.0f });

    title (g, "THRESHOLD", { centreOf (thresholdKnob).x, 318.0f });
    // The scale counts depth from 0 to 30, growing clockwise, and the figures below put the minus
    // sign in front. Swapping the range to negative values would mirror the ticks.
    knobScale (g, thresholdKnob, 0.0, 30.0, { { 0, true }, { 2.5, false }, { 5, true }, { 7.5, false }, { 10, true }, { 12.5, false }, { 15, true }, { 17.5, false }, { 20, true }, { 22.5, false }, { 25, true }, { 27.5, false }, { 30, true } }, 43.5f, 49.5f, 1.5f);
    for (int depth = 0; depth <= 30; depth += 5)
        knobFigure (g, thresholdKnob, 0.0, 30.0, depth, 57.0f, depth == 0 ? juce::String ("0") : "-" + juce::String (depth), 7.0f);
    figure (g, "dB", centreOf (thresholdKnob).translated (0.0f, 50.0f), 6.5f);

    title (g, "LOW CUT", { centreOf (lowCutKnob).x, 296.0f });
    knobScale (g, lowCutKnob, 20.0, 100.0, { { 20, true }, { 30, false }, { 40, true }, { 50, false }, { 60, true }, { 70, false }, { 80, true }, { 90, false }, { 100, true } }, 24.0f, 28.0f, 1.2f);
    // Figures only at the ends and the middle. 60 Hz falls on frame 63 of 126 and so points
    // straight up, below the title.
    for (int hertz : { 20, 60, 100 })
        knobFigure (g, lowCutKnob, 20.0, 100.0, hertz, 34.0f, juce::String (hertz));
    figure (g, "Hz", centreOf (lowCutKnob).translated (0.0f, 31.0f), 5.5f);

    smallKnobScale (g, mixKnob, "MIX", 0.0, 100.0, 10, "WET", "DRY");

    for (auto [knob, name] : { std::pair { inputKnob, "INPUT" }, std::pair { outputKnob, "OUTPUT" } })
    {
        const auto centre = centreOf (knob);
        // Zero is not in the middle of this range: 48 of 72 dB is frame 84, 45 degrees to the
        // right of the top.
        knobScale (g, knob, -48.0, 24.0, { { -48, true }, { -36, false }, { -24, false }, { -12, false }, { 0, true }, { 12, false }, { 24, true } }, smallKnobTickInner, smallKnobTickOuter, 1.2f);
        knobFigure (g, knob, -48.0, 24.0, -48.0, 19.5f, "-48");
        knobFigure (g, knob, -48.0, 24.0, 24.0, 19.5f, "+24");
        knobFigure (g, knob, -48.0, 24.0, 0.0, 18.5f, "0");
        // Shifted 3 px left and set higher than on the other small knobs, away from the 0 figure
        // at the upper right.
        title (g, name, centre.translated (-3.0f, -22.5f));
        figure (g, "dB", centre.translated (0.0f, 21.0f), 5.5f);
    }

    title (g, "AUTO GAIN", { centreOf (autoGainSwitch).x, (float) autoGainSwitch.getY() - 7.0f });

    // Both scales face the middle of the face: the input's on its right, the output's on its left.
    paintMeterScale (g, inputMeter, true, "IN");
    paintMeterScale (g, outputMeter, false, "OUT");
    paintSidechainSection (g);
}

juce::Image convertTo (const juce::Image& image, juce::Image::PixelFormat format)
{
    return image.convertedToFormat (format);
}
} // namespace

// The printing gets a context of its own, opened only after the plate is complete, so the grain
// never touches the lettering.
juce::Image face (juce::Image::PixelFormat format)
{
    juce::Image image (juce::Image::RGB, faceWidth, faceHeight, true);
    paintPlate (image);
    {
        juce::Graphics g (image);
        paintPrinting (g);
    }
    return convertTo (image, format);
}

// Matches the face pixel for pixel wherever nothing is printed, because the same steps and the
// same seed produce it.
juce::Image plate (juce::Image::PixelFormat format)
{
    juce::Image image (juce::Image::RGB, faceWidth, faceHeight, true);
    paintPlate (image);
    return convertTo (image, format);
}
} // namespace FacePainter
