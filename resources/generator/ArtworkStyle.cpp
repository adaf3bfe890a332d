/*
 * Keeps two typefaces in file-level pointers, builds fonts from them and draws single lines of
 * text with an optional shadow. loadFonts() has to run before boldFont() or plainFont(), because
 * those two read the pointers as they stand. Both public draw functions only work out a box and
 * hand it to drawTextInBox().
 */
#include "ArtworkStyle.h"

namespace ArtworkStyle
{
namespace
{
juce::Typeface::Ptr boldFace, plainFace;

juce::Typeface::Ptr loadFace (const char* path)
{
    juce::MemoryBlock data;
    // A missing file and an empty one both give a null face, which loadFonts() reports as false.
    if (! juce::File (path).loadFileAsData (data) || data.isEmpty())
        return {};
    return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}

juce::Font makeFont (const juce::Typeface::Ptr& face, float height, float extraKerning)
{
    juce::Font font (face);
    font.setHeight (height);
    font.setExtraKerningFactor (extraKerning);
    return font;
}

void drawTextInBox (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box,
                    juce::Justification justification, const juce::Font& font, juce::Colour colour,
                    float shadowAlpha)
{
    g.setFont (font);
    // The shadow goes down first, one pixel lower, so the text covers all but its lower edge.
    if (shadowAlpha > 0.0f)
    {
        g.setColour (juce::Colours::black.withAlpha (shadowAlpha));
        g.drawText (text, box.translated (0.0f, 1.0f), justification, false);
    }
    g.setColour (colour);
    g.drawText (text, box, justification, false);
}
} // namespace

bool loadFonts()
{
    boldFace = loadFace ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    plainFace = loadFace ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    return boldFace != nullptr && plainFace != nullptr;
}

juce::Font boldFont (float height, float extraKerning)
{
    return makeFont (boldFace, height, extraKerning);
}

juce::Font plainFont (float height, float extraKerning)
{
    return makeFont (plainFace, height, extraKerning);
}

void drawCentredText (juce::Graphics& g, const juce::String& text, juce::Point<float> centre,
                      const juce::Font& font, juce::Colour colour, float shadowAlpha)
{
    // The box is 200 wide, so longer text does not fit. A 12-high font at centre (100, 50) gets x
    // 0 to 200 and y 42 to 58.
    const auto box = juce::Rectangle<float> (200.0f, font.getHeight() + 4.0f).withCentre (centre);
    drawTextInBox (g, text, box, juce::Justification::centred, font, colour, shadowAlpha);
}

void drawAlignedText (juce::Graphics& g, const juce::String& text, float x, float y, bool alignRight,
                      const juce::Font& font, juce::Colour colour, float shadowAlpha)
{
    const auto height = font.getHeight() + 4.0f;
    // With x = 300 and alignRight set, the box spans 100 to 300 and the text ends at 300.
    const auto box = alignRight ? juce::Rectangle<float> (x - 200.0f, y - height * 0.5f, 200.0f, height)
                                : juce::Rectangle<float> (x, y - height * 0.5f, 200.0f, height);
    drawTextInBox (g, text, box, alignRight ? juce::Justification::centredRight : juce::Justification::centredLeft,
                   font, colour, shadowAlpha);
}
} // namespace ArtworkStyle
