/*
 * Renders each control into an image in one of two layouts: a vertical strip with one frame per
 * position, or a picture whose left half is the off state and right half the on state. The strip
 * functions loop over frames and take their geometry from FaceLayout, while the switches and
 * buttons pass a painter to paintTwoStates(), which calls it once per half. Knob, needle and
 * two-state painting is clipped to its own cell, so shadows and glows cannot spill into a
 * neighbour. The LED strip and clip light are written pixel by pixel instead. Only colours are
 * taken from ArtworkStyle, so nothing here depends on loaded fonts.
 */
#include "ControlPainter.h"

#include "ArtworkStyle.h"
#include "FaceLayout.h"

#include <cmath>
#include <functional>

namespace ControlPainter
{
namespace
{
using juce::Colour;
using juce::Point;
using juce::Rectangle;

Rectangle<float> circle (Point<float> centre, float radius)
{
    return { centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f };
}

/** A needle or pointer whose width tapers from start to end. */
juce::Path taperedLine (Point<float> start, Point<float> end, float startWidth, float endWidth)
{
    const auto length = start.getDistanceFrom (end);
    // The unit vector across the line. From (0, 0) to (0, -10) it is (1, 0), so the corners lie
    // half a width to either side. The lower bound on the length avoids a division by zero when
    // both points coincide; the normal is then zero and the shape has no area.
    const auto normal = Point<float> (start.y - end.y, end.x - start.x) / juce::jmax (length, 1.0e-3f);
    juce::Path path;
    // The corners run up one side and back down the other, so the outline does not cross itself.
    path.startNewSubPath (start + normal * (startWidth * 0.5f));
    path.lineTo (end + normal * (endWidth * 0.5f));
    path.lineTo (end - normal * (endWidth * 0.5f));
    path.lineTo (start - normal * (startWidth * 0.5f));
    path.closeSubPath();
    return path;
}

void fillVerticalGradient (juce::Graphics& g, const juce::Path& path, Rectangle<float> bounds, Colour top, Colour bottom)
{
    // Both gradient points share one x, which makes the colour change run straight down. It spans
    // bounds and not the path, so callers pass the box that the shape fills.
    g.setGradientFill (juce::ColourGradient (top, bounds.getX(), bounds.getY(), bottom, bounds.getX(), bounds.getBottom(), false));
    g.fillPath (path);
}

void paintLed (juce::Graphics& g, Point<float> centre, float radius, Colour colour, bool lit)
{
    if (lit)
    {
        // The halo fades to nothing at 2.4 radii, 7.2 pixels for a radius of 3. It is painted
        // before the lamp body so that it shows only around it.
        g.setGradientFill (juce::ColourGradient (colour.withAlpha (0.45f), centre.x, centre.y, colour.withAlpha (0.0f),
                                                 centre.x + radius * 2.4f, centre.y, true));
        g.fillEllipse (circle (centre, radius * 2.4f));
    }
    // An unlit lamp keeps a dark, duller version of its colour instead of turning black.
    const auto core = lit ? colour : colour.withMultipliedBrightness (0.22f).withMultipliedSaturation (0.7f);
    // The bright spot sits up and to the left of the centre, which makes the flat disc look domed.
    g.setGradientFill (juce::ColourGradient (lit ? core.interpolatedWith (juce::Colours::white, 0.6f) : core.brighter (0.3f),
                                             centre.x - radius * 0.3f, centre.y - radius * 0.4f, core,
                                             centre.x + radius, centre.y + radius, true));
    g.fillEllipse (circle (centre, radius));
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.drawEllipse (circle (centre, radius + 0.4f), 0.8f);
}

//==============================================================================
struct KnobLook
{
    // In pixels. The drop shadow reaches 1.22 times this below the centre, about 47.6 for the
    // large knob, and the frame's clip cuts off whatever does not fit.
    float radius;
    // Cap radius as a fraction of radius: 21 * 0.66 gives the medium knob a cap of 13.86.
    float capRatio;
    // Zero means a smooth rim, and also lets the pointer start closer to the centre.
    int ridges;
    Colour pointer;
    float pointerWidth;
};

// The braces fill KnobLook by position, so reordering its fields changes every look here.
KnobLook lookFor (KnobKind kind)
{
    const Colour cream (0xfff3efe4);
    switch (kind)
    {
        case KnobKind::small:
            return { 9.0f, 0.72f, 0, cream, 1.7f };
        case KnobKind::medium:
            return { 21.0f, 0.66f, 28, cream, 2.4f };
        case KnobKind::large:
            return { 39.0f, 0.68f, 40, ArtworkStyle::accent, 3.4f };
        // Leaves the switch for the return below it, which also gives the function a result for a
        // value outside the enum.
        case KnobKind::spare:
            break;
    }
    return { 28.0f, 0.66f, 32, cream, 2.8f };
}

// Paints from back to front: shadow, body, ridges, rim, cap, sheen, pointer. Each layer partly
// covers the one before, so the order matters.
void paintKnob (juce::Graphics& g, Point<float> c, const KnobLook& look, float angle)
{
    const auto r = look.radius;

    // Light falls from above and stays put while the knob turns: only ridges and pointer rotate.
    const auto shadowCentre = c.translated (0.0f, r * 0.1f);
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.6f), shadowCentre.x, shadowCentre.y,
                                             juce::Colours::transparentBlack, shadowCentre.x + r * 1.12f, shadowCentre.y, true));
    g.fillEllipse (circle (shadowCentre, r * 1.12f));

    g.setGradientFill (juce::ColourGradient (Colour (0xff5c626a), c.x, c.y - r, Colour (0xff121417), c.x, c.y + r, false));
    g.fillEllipse (circle (c, r));

    const auto twoPi = juce::MathConstants<float>::twoPi;
    // Ridges are spaced evenly from the pointer's angle, about 12.9 degrees apart for 28 of them.
    // With zero ridges the body never runs, so the divisions by look.ridges are not reached.
    for (int i = 0; i < look.ridges; ++i)
    {
        const auto a = angle + twoPi * (float) i / (float) look.ridges;
        g.setColour (juce::Colours::black.withAlpha (0.55f));
        g.drawLine ({ FaceLayout::polar (c, r * 0.8f, a), FaceLayout::polar (c, r * 0.99f, a) }, juce::jmax (0.9f, r * 0.045f));
        // Halfway between this dark groove and the next, where the light line goes.
        const auto b = a + twoPi * 0.5f / (float) look.ridges;
        // Brightness follows the absolute angle b, not the angle from the pointer, so highlights
        // stay in place while ridges pass through them. The alpha is 0.17 at b = 0, 0.10 at half a
        // turn and 0.07 at a quarter turn.
        g.setColour (juce::Colours::white.withAlpha (0.07f + 0.1f * std::cos (b) * std::cos (b) * (std::cos (b) > 0.0f ? 1.0f : 0.3f)));
        g.drawLine ({ FaceLayout::polar (c, r * 0.8f, b), FaceLayout::polar (c, r * 0.99f, b) }, juce::jmax (0.7f, r * 0.03f));
    }

    g.setColour (Colour (0xff08090b));
    g.drawEllipse (circle (c, r - 0.3f), 1.0f);

    const auto rc = r * look.capRatio;
    g.setGradientFill (juce::ColourGradient (Colour (0xff4c525a), c.x, c.y - rc, Colour (0xff1b1d21), c.x, c.y + rc, false));
    g.fillEllipse (circle (c, rc));
    // Leaves out the small knob, whose cap radius is 9 * 0.72 = 6.48; the other looks all exceed
    // 10.
    if (rc > 10.0f)
    {
        // Turned aluminium: faint concentric rings on the cap.
        for (float ring = 2.0f; ring < rc - 1.0f; ring += 1.5f)
        {
            // The remainder picks visible rings in an uneven but repeatable pattern: radii 2 and
            // 3.5 stay invisible, 5 shows, 6.5 does not, 8 does. It depends on the radius alone,
            // so the rings do not flicker between frames.
            g.setColour (juce::Colours::white.withAlpha (std::fmod (ring * 7.3f, 3.0f) < 1.5f ? 0.035f : 0.0f));
            g.drawEllipse (circle (c, ring), 0.7f);
        }
    }
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.22f), c.x, c.y - rc * 0.6f,
                                             juce::Colours::white.withAlpha (0.0f), c.x, c.y + rc * 0.2f, false));
    // The sheen ellipse ends 0.38 rc below the centre, but its gradient is already transparent at
    // 0.2 rc, so no lower edge is visible.
    g.fillEllipse (circle (c, rc).reduced (rc * 0.12f).withTrimmedBottom (rc * 0.5f));
    g.setColour (juce::Colours::white.withAlpha (0.16f));
    g.drawEllipse (circle (c, rc), 0.8f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawEllipse (circle (c, rc + 0.8f), 0.8f);

    const auto pointerStart = FaceLayout::polar (c, rc * (look.ridges > 0 ? 0.3f : 0.15f), angle);
    // Measured on the full radius, not the cap's, so the pointer runs across the cap and over the
    // ridges nearly to the rim.
    const auto pointerEnd = FaceLayout::polar (c, r * 0.93f, angle);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    // The offset is always downwards, whatever the angle, to agree with the fixed light.
    g.drawLine ({ pointerStart.translated (0.0f, 0.8f), pointerEnd.translated (0.0f, 0.8f) }, look.pointerWidth + 0.6f);
    g.setColour (look.pointer);
    g.drawLine ({ pointerStart, pointerEnd }, look.pointerWidth);
    // Discs of the pointer's own width round off the square ends of the line.
    g.fillEllipse (circle (pointerStart, look.pointerWidth * 0.5f));
    g.fillEllipse (circle (pointerEnd, look.pointerWidth * 0.5f));
}

//==============================================================================
Colour ledColourForRow (int rowFromBottom)
{
    // Row r lights once the level reaches (r + 1) / 141 of full scale.
    const auto decibels = 20.0f * std::log10 ((float) (rowFromBottom + 1) / (float) FaceLayout::ledFrames);
    // With 141 frames, row 125 is the first red one (126 / 141 is about -0.98 dB) and row 70 the
    // first amber one (71 / 141 is about -5.96 dB). Adding 1 to the row also keeps the logarithm
    // away from zero at row 0. The higher limit has to be tested first, since red levels pass the
    // amber test too.
    if (decibels >= -1.0f)
        return ArtworkStyle::ledRed;
    if (decibels >= -6.0f)
        return ArtworkStyle::ledAmber;
    return ArtworkStyle::ledGreen;
}

//==============================================================================
void paintKey (juce::Graphics& g, Rectangle<float> area, bool down)
{
    // The inset leaves room for the outline and most of the shadow inside the area.
    const auto body = area.reduced (1.0f);
    juce::Path shape;
    shape.addRoundedRectangle (body, 3.0f);
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.fillRoundedRectangle (body.translated (0.0f, 1.0f).expanded (0.5f), 3.5f);
    fillVerticalGradient (g, shape, body, down ? Colour (0xff23262a) : Colour (0xff50565e), down ? Colour (0xff1a1c1f) : Colour (0xff2a2d32));
    g.setColour (Colour (0xff070809));
    g.strokePath (shape, juce::PathStrokeType (1.0f));
    if (! down)
    {
        // Only a raised key catches light on its top edge. The line stops 2.5 pixels short of each
        // side to stay clear of the rounded corners.
        g.setColour (juce::Colours::white.withAlpha (0.2f));
        g.drawHorizontalLine ((int) body.getY() + 1, body.getX() + 2.5f, body.getRight() - 2.5f);
    }
}

// Builds the icon around c in pixel offsets, so the caller can move it, or get a copy for the
// shadow, just by passing another centre. An icon value outside the enum gives an empty path.
juce::Path iconPath (ButtonIcon icon, Point<float> c)
{
    juce::Path p;
    switch (icon)
    {
        case ButtonIcon::save:
        {
            // A diskette: body with a clipped corner, shutter and label.
            juce::Path body;
            body.startNewSubPath (c.x - 5.0f, c.y - 5.0f);
            body.lineTo (c.x + 3.0f, c.y - 5.0f);
            body.lineTo (c.x + 5.0f, c.y - 3.0f);
            body.lineTo (c.x + 5.0f, c.y + 5.0f);
            body.lineTo (c.x - 5.0f, c.y + 5.0f);
            body.closeSubPath();
            p.addPath (body);
            p.addRectangle (c.x - 2.5f, c.y - 4.0f, 4.5f, 3.0f);
            p.addRectangle (c.x - 3.5f, c.y + 0.8f, 7.0f, 3.2f);
            // Even-odd filling turns the two rectangles inside the body into holes. They must not
            // overlap each other, or the shared part would be filled again.
            p.setUsingNonZeroWinding (false);
            break;
        }
        case ButtonIcon::remove:
        {
            // A waste bin with its lid.
            p.addRectangle (c.x - 5.0f, c.y - 4.5f, 10.0f, 1.6f);
            p.addRectangle (c.x - 1.6f, c.y - 6.0f, 3.2f, 1.2f);
            juce::Path bin;
            bin.startNewSubPath (c.x - 4.0f, c.y - 2.2f);
            bin.lineTo (c.x + 4.0f, c.y - 2.2f);
            bin.lineTo (c.x + 3.2f, c.y + 5.5f);
            bin.lineTo (c.x - 3.2f, c.y + 5.5f);
            bin.closeSubPath();
            p.addPath (bin);
            // Three slits, 0.8 apart, which the even-odd rule below cuts out of the bin. They stay
            // inside its slanted sides; a part sticking out would be filled instead of cut.
            for (float dx : { -1.7f, 0.0f, 1.7f })
                p.addRectangle (c.x + dx - 0.45f, c.y - 0.8f, 0.9f, 5.0f);
            p.setUsingNonZeroWinding (false);
            break;
        }
        case ButtonIcon::previous:
            p.addTriangle (c.x - 4.0f, c.y, c.x + 3.0f, c.y - 4.5f, c.x + 3.0f, c.y + 4.5f);
            break;
        case ButtonIcon::next:
            p.addTriangle (c.x + 4.0f, c.y, c.x - 3.0f, c.y - 4.5f, c.x - 3.0f, c.y + 4.5f);
            break;
    }
    return p;
}

// Calls paintState for the off state on the left and then the on state on the right. The rectangle
// is in image coordinates, so for a width of 52 the second call gets x 26 to 52, and painters must
// position everything from it. The width should be even, as an odd one leaves the last column
// unpainted.
void paintTwoStates (juce::Image& image, const std::function<void (juce::Graphics&, Rectangle<float>, bool)>& paintState)
{
    juce::Graphics g (image);
    const auto halfWidth = image.getWidth() / 2;
    for (int state = 0; state < 2; ++state)
    {
        // Restores the clip after each half. Clip regions only shrink, so without this the second
        // half would intersect with the first and nothing would be drawn.
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (state * halfWidth, 0, halfWidth, image.getHeight());
        paintState (g, Rectangle<int> (state * halfWidth, 0, halfWidth, image.getHeight()).toFloat(), state == 1);
    }
}
} // namespace

//==============================================================================
juce::Image knobStrip (KnobKind kind, int frameWidth, int frameHeight, int numFrames)
{
    // The final true clears the image, so whatever the knob does not cover stays transparent.
    juce::Image strip (juce::Image::ARGB, frameWidth, frameHeight * numFrames, true);
    juce::Graphics g (strip);
    const auto look = lookFor (kind);
    for (int frame = 0; frame < numFrames; ++frame)
    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (0, frame * frameHeight, frameWidth, frameHeight);
        // The centre is in strip coordinates: with frames 100 high, frame 2 has its centre at y =
        // 250.
        const Point<float> centre ((float) frameWidth * 0.5f, (float) (frame * frameHeight) + (float) frameHeight * 0.5f);
        paintKnob (g, centre, look, FaceLayout::knobAngleForFrame (frame, numFrames));
    }
    return strip;
}

juce::Image needleStrip()
{
    using namespace FaceLayout;
    juce::Image strip (juce::Image::ARGB, needleFrameWidth, needleFrameHeight * needleFrames, true);
    juce::Graphics g (strip);
    for (int frame = 0; frame < needleFrames; ++frame)
    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (0, frame * needleFrameHeight, needleFrameWidth, needleFrameHeight);
        // The pivot is given relative to a single frame, so it moves down by one frame height per
        // step.
        const auto pivot = needlePivotInFrame.translated (0.0f, (float) (frame * needleFrameHeight));
        const auto angle = needleAngleForFrame (frame);
        const auto base = polar (pivot, needleBaseRadius, angle);
        const auto tip = polar (pivot, needleTipRadius, angle);
        // The last 15 pixels before the tip are red.
        const auto redStart = polar (pivot, needleTipRadius - 15.0f, angle);

        g.setColour (juce::Colours::black.withAlpha (0.2f));
        // The shadow is one shape for the whole needle, shifted by the same amount in every frame,
        // and lies beneath both coloured parts.
        g.fillPath (taperedLine (base, tip, 2.8f, 1.4f), juce::AffineTransform::translation (1.2f, 2.0f));
        g.setColour (ArtworkStyle::vuInk);
        g.fillPath (taperedLine (base, redStart, 2.3f, 1.35f));
        g.setColour (ArtworkStyle::vuRed);
        // Starts at 1.35, the width where the dark part ends, so the needle has no step at the
        // colour change.
        g.fillPath (taperedLine (redStart, tip, 1.35f, 0.9f));
    }
    return strip;
}

juce::Image ledStrip()
{
    using namespace FaceLayout;
    juce::Image strip (juce::Image::ARGB, ledColumnWidth, ledRows * ledFrames, true);
    // Frame 0 has no lit rows and stays fully transparent, and the last frame lights ledFrames - 1
    // rows. ledRows must be at least that many, or the top rows would land in the frame above.
    for (int frame = 0; frame < ledFrames; ++frame)
    {
        for (int row = 0; row < frame; ++row)
        {
            // Two lit rows and one dimmer row make the segments of an LED chain.
            const auto colour = ledColourForRow (row).withAlpha (row % 3 == 2 ? 0.4f : 1.0f);
            // Rows count up from the bottom while y grows downwards, so row 0 is the last line of
            // its frame.
            const auto y = frame * ledRows + (ledRows - 1 - row);
            for (int x = 0; x < ledColumnWidth; ++x)
            {
                const bool edge = x == 0 || x == ledColumnWidth - 1;
                // The darker outer columns make the bar look rounded. Mixing in white raises the
                // alpha as well, so the inner pixels of a dim row come out at about 0.53 while its
                // edges stay at 0.4.
                strip.setPixelAt (x, y, edge ? colour.withMultipliedBrightness (0.8f) : colour.interpolatedWith (juce::Colours::white, 0.22f));
            }
        }
    }
    return strip;
}

juce::Image clipLight()
{
    // This format has no alpha channel; the loop sets all eight pixels. Each colour array is
    // indexed by x and must keep as many entries as the image is wide.
    juce::Image light (juce::Image::RGB, 4, 2, true);
    const Colour top[] { Colour (0xffff6a4c), Colour (0xffffa38a), Colour (0xffffa38a), Colour (0xffff6a4c) };
    const Colour bottom[] { Colour (0xffd8261a), Colour (0xffff3b26), Colour (0xffff3b26), Colour (0xffd8261a) };
    for (int x = 0; x < 4; ++x)
    {
        light.setPixelAt (x, 0, top[x]);
        light.setPixelAt (x, 1, bottom[x]);
    }
    return light;
}

juce::Image pushButton (ButtonIcon icon)
{
    juce::Image image (juce::Image::ARGB, 52, 21, true);
    paintTwoStates (image, [icon] (juce::Graphics& g, Rectangle<float> area, bool down) {
        paintKey (g, area, down);
        // The icon moves down one pixel with the pressed key. Its shadow is placed relative to
        // this centre and so moves along.
        const auto centre = area.getCentre().translated (0.0f, down ? 1.0f : 0.0f);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.fillPath (iconPath (icon, centre.translated (0.0f, 1.0f)));
        g.setColour (down ? ArtworkStyle::accent : ArtworkStyle::label);
        g.fillPath (iconPath (icon, centre));
    });
    return image;
}

juce::Image sidechainSwitch()
{
    juce::Image image (juce::Image::ARGB, 82, 64, true);
    paintTwoStates (image, [] (juce::Graphics& g, Rectangle<float> area, bool on) {
        const auto cx = area.getCentreX();
        paintLed (g, { cx, area.getY() + 6.5f }, 3.0f, ArtworkStyle::ledGreen, on);

        // Hexagonal mounting nut.
        const Point<float> nut (cx, area.getY() + 38.0f);
        juce::Path hexagon;
        // The twelfth of a turn puts flat sides at the top and bottom of the nut and corners at
        // the left and right.
        hexagon.addPolygon (nut, 6, 10.5f, juce::MathConstants<float>::pi / 6.0f);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.fillPath (hexagon, juce::AffineTransform::translation (0.0f, 1.5f));
        fillVerticalGradient (g, hexagon, circle (nut, 10.5f), Colour (0xffc9cdd2), Colour (0xff50555c));
        g.setColour (Colour (0xff121314));
        g.strokePath (hexagon, juce::PathStrokeType (0.8f));
        g.setGradientFill (juce::ColourGradient (Colour (0xff2a2d31), nut.x, nut.y - 6.0f, Colour (0xff0b0c0d), nut.x, nut.y + 6.0f, false));
        g.fillEllipse (circle (nut, 6.0f));

        // Bat lever: up when on, down when off.
        const auto end = nut.translated (0.0f, on ? -21.0f : 20.0f);
        const auto lever = taperedLine (nut, end, 4.0f, 6.0f);
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.fillPath (lever, juce::AffineTransform::translation (1.5f, 2.0f));
        // Shades across the lever, not along it, so it looks round in both positions.
        g.setGradientFill (juce::ColourGradient (Colour (0xff6b7077), cx - 3.0f, nut.y, Colour (0xffeef0f2), cx + 0.5f, nut.y, false));
        g.fillPath (lever);
        const auto ball = circle (end, 4.2f);
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.fillEllipse (ball.translated (1.5f, 2.0f));
        g.setGradientFill (juce::ColourGradient (juce::Colours::white, end.x - 1.5f, end.y - 1.8f, Colour (0xff6f747b), end.x + 4.2f, end.y + 4.2f, true));
        g.fillEllipse (ball);
        g.setColour (Colour (0xff2a2c30));
        g.drawEllipse (ball, 0.6f);
        g.setColour (Colour (0xff1a1b1d));
        // Painted last, this dot covers the square root of the lever where it leaves the nut.
        g.fillEllipse (circle (nut, 2.6f));
    });
    return image;
}

juce::Image autoGainSwitch()
{
    juce::Image image (juce::Image::ARGB, 110, 31, true);
    paintTwoStates (image, [] (juce::Graphics& g, Rectangle<float> area, bool on) {
        auto key = area.reduced (3.0f, 2.0f).withTrimmedBottom (1.0f);
        g.setColour (juce::Colours::black.withAlpha (0.7f));
        g.fillRoundedRectangle (key.translated (0.0f, 1.5f).expanded (1.0f), 4.5f);
        // Moved only after the shadow is drawn. The shadow stays put while the key drops, which
        // makes it look pressed in; everything below uses the moved rectangle.
        if (on)
            key = key.translated (0.0f, 1.0f);
        juce::Path shape;
        shape.addRoundedRectangle (key, 4.0f);
        fillVerticalGradient (g, shape, key, on ? Colour (0xff30343a) : Colour (0xff4d535b), on ? Colour (0xff1d1f23) : Colour (0xff272a2f));
        g.setColour (Colour (0xff070809));
        g.strokePath (shape, juce::PathStrokeType (1.0f));
        if (! on)
        {
            g.setColour (juce::Colours::white.withAlpha (0.2f));
            g.drawHorizontalLine ((int) key.getY() + 1, key.getX() + 4.0f, key.getRight() - 4.0f);
        }

        // Derived from the moved key, so the lamp travels with it. In a 55-wide half the key is 49
        // wide and the lamp 35.
        const auto lamp = Rectangle<float> (key.getX() + 7.0f, key.getCentreY() - 3.0f, key.getWidth() - 14.0f, 6.0f);
        g.setColour (juce::Colours::black);
        g.fillRoundedRectangle (lamp.expanded (1.0f), 2.5f);
        if (on)
        {
            // The glow lies over the dark surround but under the lamp, which is painted on top of
            // it.
            g.setColour (ArtworkStyle::ledAmber.withAlpha (0.35f));
            g.fillRoundedRectangle (lamp.expanded (2.5f), 4.0f);
        }
        const auto lampColour = on ? ArtworkStyle::ledAmber : ArtworkStyle::ledAmber.withMultipliedBrightness (0.22f);
        g.setGradientFill (juce::ColourGradient (lampColour.interpolatedWith (juce::Colours::white, on ? 0.5f : 0.1f), lamp.getCentreX(), lamp.getY(),
                                                 lampColour, lamp.getCentreX(), lamp.getBottom(), false));
        g.fillRoundedRectangle (lamp, 2.0f);
    });
    return image;
}

juce::Image modeSwitch()
{
    juce::Image image (juce::Image::ARGB, 216, 46, true);
    paintTwoStates (image, [] (juce::Graphics& g, Rectangle<float> area, bool on) {
        const auto cy = area.getCentreY();
        // Exactly one of the two lamps is lit in either state: green on the left when off, red on
        // the right when on.
        paintLed (g, { area.getX() + 7.0f, cy }, 3.0f, ArtworkStyle::ledGreen, ! on);
        paintLed (g, { area.getRight() - 7.0f, cy }, 3.0f, ArtworkStyle::ledRed, on);

        const auto slot = Rectangle<float> (area.getX() + 17.0f, cy - 6.0f, area.getWidth() - 34.0f, 12.0f);
        g.setColour (juce::Colours::white.withAlpha (0.12f));
        // The slot drawn next is one pixel higher, so only a thin light lip remains along its
        // lower edge.
        g.fillRoundedRectangle (slot.translated (0.0f, 1.0f), 6.0f);
        g.setColour (Colour (0xff050607));
        g.fillRoundedRectangle (slot, 6.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colours::black, slot.getX(), slot.getY(), Colour (0xff1c1e21), slot.getX(), slot.getBottom(), false));
        g.fillRoundedRectangle (slot.reduced (1.0f), 5.0f);

        const auto capWidth = 32.0f;
        // The cap overhangs the slot by 2 pixels at either end of its travel. With the slot at 17
        // to 91, it covers 15 to 47 when off and 61 to 93 when on, clear of the lamp bodies.
        const auto capX = on ? slot.getRight() - capWidth + 2.0f : slot.getX() - 2.0f;
        const auto cap = Rectangle<float> (capX, cy - 14.0f, capWidth, 28.0f);
        g.setColour (juce::Colours::black.withAlpha (0.55f));
        g.fillRoundedRectangle (cap.translated (1.0f, 2.5f), 4.0f);
        juce::Path capShape;
        capShape.addRoundedRectangle (cap, 4.0f);
        fillVerticalGradient (g, capShape, cap, Colour (0xffd5d9de), Colour (0xff5d636b));
        g.setColour (Colour (0xff101113));
        g.strokePath (capShape, juce::PathStrokeType (1.0f));
        // Five grooves, 4.5 apart, reach 9 pixels either side of the middle of the 32-wide cap. A
        // light line just right of each dark one makes it look cut in.
        for (int groove = -2; groove <= 2; ++groove)
        {
            const auto x = cap.getCentreX() + 4.5f * (float) groove;
            g.setColour (juce::Colours::black.withAlpha (0.45f));
            g.drawLine (x, cap.getY() + 6.0f, x, cap.getBottom() - 6.0f, 1.2f);
            g.setColour (juce::Colours::white.withAlpha (0.35f));
            g.drawLine (x + 1.2f, cap.getY() + 6.0f, x + 1.2f, cap.getBottom() - 6.0f, 0.8f);
        }
    });
    return image;
}
} // namespace ControlPainter
