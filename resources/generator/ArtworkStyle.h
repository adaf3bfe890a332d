#pragma once

#include <juce_graphics/juce_graphics.h>

/** The colours and type of the hardware face, shared by every painter. */
namespace ArtworkStyle
{
inline const juce::Colour panelTop { 0xff2b2f35 };
inline const juce::Colour panelBottom { 0xff1a1c20 };
inline const juce::Colour recess { 0xff0e1012 };
inline const juce::Colour bevelLight { 0xff4a5058 };
inline const juce::Colour bevelDark { 0xff08090a };
inline const juce::Colour hairline { 0xff3b4047 };
inline const juce::Colour label { 0xffd9dde2 };
inline const juce::Colour scale { 0xffa9aeb5 };
inline const juce::Colour accent { 0xffe8a23c };
inline const juce::Colour vuFaceCentre { 0xfff7efd9 };
inline const juce::Colour vuFaceEdge { 0xffd8c69b };
inline const juce::Colour vuInk { 0xff26211a };
inline const juce::Colour vuRed { 0xffc3301f };
inline const juce::Colour ledGreen { 0xff3fe26a };
inline const juce::Colour ledAmber { 0xffffb22e };
inline const juce::Colour ledRed { 0xffff3b2a };

/** Loads the free DejaVu faces from Debian's fonts-dejavu-core once; false when they are missing,
    since any other face would change the artwork from machine to machine. */
bool loadFonts();

/** Bold sans for titles and scale figures; extraKerning spreads engraved titles. */
juce::Font boldFont (float height, float extraKerning = 0.0f);

juce::Font plainFont (float height, float extraKerning = 0.0f);

/** Draws a one-line text centred on a point, with an engraved shadow when shadowAlpha > 0. */
void drawCentredText (juce::Graphics& g, const juce::String& text, juce::Point<float> centre,
                      const juce::Font& font, juce::Colour colour, float shadowAlpha = 0.6f);

/** Draws a one-line text with its vertical middle at y, starting (left) or ending (right) at x. */
void drawAlignedText (juce::Graphics& g, const juce::String& text, float x, float y, bool alignRight,
                      const juce::Font& font, juce::Colour colour, float shadowAlpha = 0.6f);
} // namespace ArtworkStyle
