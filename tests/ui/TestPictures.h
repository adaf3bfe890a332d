#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

/** Synthetic pictures whose frames and halves tell themselves apart by colour, and pixel
    comparisons for the component tests. */
namespace TestPictures
{
/** An opaque colour that encodes a frame index in its red channel (up to 255 frames). */
inline juce::Colour colourOfFrame (int frame)
{
    return juce::Colour ((juce::uint8) frame, (juce::uint8) (255 - frame), (juce::uint8) 77);
}

/** A vertical strip of solid frames, frame k in colourOfFrame (k). */
inline juce::Image numberedStrip (int width, int frameHeight, int numFrames)
{
    juce::Image strip (juce::Image::ARGB, width, frameHeight * numFrames, true);
    juce::Graphics g (strip);
    for (int frame = 0; frame < numFrames; ++frame)
    {
        g.setColour (colourOfFrame (frame));
        g.fillRect (0, frame * frameHeight, width, frameHeight);
    }
    return strip;
}

/** The frame whose colour a pixel shows, or -1 where nothing opaque of a strip is drawn. */
inline int frameAt (const juce::Image& image, int x, int y)
{
    const auto pixel = image.getPixelAt (x, y);
    if (pixel.getAlpha() != 255 || pixel.getBlue() != 77 || pixel.getRed() + pixel.getGreen() != 255)
        return -1;
    return pixel.getRed();
}

inline const juce::Colour leftColour { 0xffd02020 }, rightColour { 0xff2040d0 }, extraColour { 0xff20c040 };

/** A two-state picture: the left half in leftColour, the right half in rightColour and, for an
    odd width, the last column in extraColour. */
inline juce::Image twoStates (int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.setColour (leftColour);
    g.fillRect (0, 0, width / 2, height);
    g.setColour (rightColour);
    g.fillRect (width / 2, 0, width / 2, height);
    if (width % 2 != 0)
    {
        g.setColour (extraColour);
        g.fillRect (width - 1, 0, 1, height);
    }
    return image;
}

inline juce::Image snapshot (juce::Component& component)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

inline testing::AssertionResult differsAt (int x, int y, juce::Colour found, juce::Colour expected)
{
    return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << found.toDisplayString (true)
                                       << ", expected " << expected.toDisplayString (true);
}

inline testing::AssertionResult isFilledWith (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y) != colour)
                return differsAt (x, y, image.getPixelAt (x, y), colour);
    return testing::AssertionSuccess();
}

inline testing::AssertionResult isTransparent (const juce::Image& image, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return differsAt (x, y, image.getPixelAt (x, y), juce::Colours::transparentBlack);
    return testing::AssertionSuccess();
}

/** Succeeds when both images have the same size and the same colour at every pixel. */
inline testing::AssertionResult samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return differsAt (x, y, a.getPixelAt (x, y), b.getPixelAt (x, y));
    return testing::AssertionSuccess();
}
} // namespace TestPictures
