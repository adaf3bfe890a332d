/*
 * Builds the user manual as a complete PDF in memory. The text table is wrapped and placed line by
 * line into one content stream per page; create then wraps these streams in numbered PDF objects
 * and ends with the table of their byte offsets. Object numbers follow from the order of writing,
 * while some references to them are fixed text, so the sequence of objects must not change on its
 * own. Font names used in the streams must match those in the page resources.
 */
#include "PdfManual.h"

#include <vector>

namespace PdfManual
{
namespace
{
// The role of a text block. It decides the font and size, whether the text is wrapped, and the
// space around it.
enum class Style
{
    title,
    subtitle,
    heading,
    body,
    item
};

// One paragraph of the manual. The text points to a string literal, so nothing has to be freed.
struct Block
{
    Style style;
    const char* text;
};

// Plain ASCII keeps the standard fonts' encoding out of the way.
const Block manual[] {
    { Style::title, "Quorvel" },
    { Style::subtitle, "Stereo compressor by Vexmoor - user manual, version 2.0" },
    { Style::heading, "1. What it does" },
    { Style::body, "Quorvel is a compressor for mono and stereo tracks. The signal passes the input gain, optional oversampling, a low-cut filter and the compressor, then the output gain, and is finally blended with the untouched input. The compressor works at a ratio of 4:1, or 100:1 in limit mode, with a 10 ms attack and a two-stage release that blends a fast 60 ms recovery with a slow 15 s one, so that it recovers quickly from peaks yet stays smooth on sustained material. Fixed 30 Hz high-pass and 15 kHz low-pass filters after the gain stage keep rumble and hiss out of the result." },
    { Style::heading, "2. The controls, from top to bottom" },
    { Style::item, "Preset row: save, delete, the preset selector, previous and next preset." },
    { Style::item, "OVERSAMPLING: 1x, 2x, 4x or 8x. Higher factors reduce aliasing from fast gain changes and add a little latency, which the plug-in reports to the host so that tracks stay aligned." },
    { Style::item, "GAIN REDUCTION meter: the needle rests at 0 on the right and swings to the left as the compressor lowers the level; the scale is marked at 1, 2, 3, 6, 10 and 20 dB of reduction." },
    { Style::item, "COMP / LIMIT: slide to the left for compression at 4:1, to the right for limiting at 100:1. The lamp beside the switch shows the active mode." },
    { Style::item, "IN and OUT meters: for each channel (L, R) a dim bar shows the peak level and a bright bar the RMS level, scaled in dBFS. The small light above a column shows while that channel goes over full scale." },
    { Style::item, "THRESHOLD: from 0 to -30 dB. Turn it clockwise until the needle moves on the loud passages." },
    { Style::item, "LOW CUT: a high-pass filter from 20 to 100 Hz ahead of the compressor." },
    { Style::item, "MIX: at WET you hear only the compressed signal, at DRY only the untouched input; in between the two are blended for parallel compression." },
    { Style::item, "INPUT and OUTPUT: -48 to +24 dB of gain before and after the compressor. More input drives the compressor harder." },
    { Style::item, "AUTO GAIN: when lit, make-up gain that follows the threshold and the input gain is added to the output, so that louder and quieter settings compare at a similar level." },
    { Style::item, "SIDE-CHAIN: when ON, the compressor listens to a copy of the input that runs through a resonant ladder low-pass filter. GAIN (0 to 4) sets the level of this key, FREQ (20 to 200 Hz) its cut-off and RESO its resonance. Use it to make the compressor react to the low end, for example to a kick drum." },
    { Style::heading, "3. Presets" },
    { Style::body, "A preset holds every setting exactly as the host stores it in a project. Presets are .rcp files in the folder Documents/Vexmoor/Presets/Quorvel; sub-folders appear as sub-menus of the preset selector. The preset Default is created when it is missing. Save writes the current settings to a file you name, delete removes the selected preset, and the arrow buttons step to the previous or next preset." },
    { Style::heading, "4. Window size" },
    { Style::body, "Drag the corner of the window to scale it between half and one and a half times its normal size. The plug-in reopens at the size you used last." },
    { Style::heading, "5. Getting started" },
    { Style::body, "Start with THRESHOLD at 0 and MIX at WET. Turn THRESHOLD up until the needle shows 3 to 6 dB of reduction on the loudest passages, switch on AUTO GAIN or raise OUTPUT to match the level, and watch the OUT meter stay clear of its clip lights. For parallel compression, set a deeper threshold and bring in some of the DRY signal with MIX." },
};

struct Line
{
    Style style;
    juce::String text;
    float x;
};

// Sizes are in points. Body and item leave the switch and share the final 10; the line spacing is
// derived from this value too.
float fontSizeFor (Style style)
{
    switch (style)
    {
        case Style::title:
            return 24.0f;
        case Style::subtitle:
            return 11.0f;
        case Style::heading:
            return 13.0f;
        case Style::body:
        case Style::item:
            break;
    }
    return 10.0f;
}

// Parentheses delimit a PDF string, so those in the text need a backslash: (L, R) becomes \(L,
// R\). Backslashes must be doubled first, otherwise the ones added for the parentheses would be
// doubled as well.
juce::String escaped (const juce::String& text)
{
    return text.replace ("\\", "\\\\").replace ("(", "\\(").replace (")", "\\)");
}

// Fills each line with as many words as fit. A word longer than the limit is not split but gets a
// line to itself, and empty text yields no lines.
juce::StringArray wrapped (const juce::String& text, int maximumCharacters)
{
    juce::StringArray lines;
    juce::String line;
    for (const auto& word : juce::StringArray::fromTokens (text, " ", ""))
    {
        // The 1 is the space before the word. With a limit of 86, a line of 80 characters still
        // takes a word of 5 but not one of 6.
        if (line.isNotEmpty() && line.length() + 1 + word.length() > maximumCharacters)
        {
            lines.add (line);
            line.clear();
        }
        line << (line.isEmpty() ? "" : " ") << word;
    }
    if (line.isNotEmpty())
        lines.add (line);
    return lines;
}

// An A4 page in points. PDF measures y from the bottom edge, so the layout starts high and counts
// down.
constexpr float pageWidth = 595.0f, pageHeight = 842.0f, margin = 64.0f;

/** Lays the manual out into pages of content streams. */
juce::StringArray pageContents()
{
    juce::StringArray pages;
    juce::String page;
    float y = pageHeight - margin;

    // Writes one line and moves y, which it shares with the loop below together with the current
    // page.
    const auto emit = [&] (Style style, const juce::String& text, float x, bool bullet) {
        const auto size = fontSizeFor (style);
        const auto leading = size * 1.45f;
        // Tests before moving, so that no baseline falls below the margin. Body lines take 14.5
        // points: from 778, 49 of them end at 67.5, and the next one would reach 53 and opens a
        // new page.
        if (y - leading < margin)
        {
            pages.add (page);
            page.clear();
            y = pageHeight - margin;
        }
        y -= leading;
        // F1 is the regular and F2 the bold face; create assigns the names to objects 3 and 4.
        const auto font = (style == Style::body || style == Style::item || style == Style::subtitle) ? "F1" : "F2";
        // Each line is its own text object, which resets the position, so Td takes absolute page
        // coordinates.
        page << "BT /" << font << " " << juce::String (size, 1) << " Tf " << juce::String (x, 1) << " " << juce::String (y, 1)
             << " Td (" << escaped (text) << ") Tj ET\n";
        // Comes after the page break test, so the dash always lands on the same page and baseline
        // as its text.
        if (bullet)
            page << "BT /F2 " << juce::String (size, 1) << " Tf " << juce::String (margin + 3.0f, 1) << " " << juce::String (y, 1)
                 << " Td (-) Tj ET\n";
    };

    for (const auto& block : manual)
    {
        if (block.style == Style::heading)
            y -= 8.0f;
        if (block.style == Style::item)
        {
            // The limit is in characters, not measured width. Items get 86 and body text 92
            // because items begin 14 points further in.
            const auto lines = wrapped (block.text, 86);
            // Only the first line carries the dash; the others keep the same indent and so hang
            // below it.
            for (int i = 0; i < lines.size(); ++i)
                emit (Style::item, lines[i], margin + 14.0f, i == 0);
            y -= 3.0f;
        }
        else if (block.style == Style::body)
        {
            for (const auto& line : wrapped (block.text, 92))
                emit (block.style, line, margin, false);
        }
        else
        {
            emit (block.style, block.text, margin, false);
        }
        if (block.style == Style::subtitle)
        {
            y -= 6.0f;
            // The rule goes 6 points below the subtitle. RG sets the stroke colour only, so the
            // text that follows, which is filled, keeps its own.
            page << "0.91 0.64 0.24 RG 1.5 w " << juce::String (margin, 1) << " " << juce::String (y, 1) << " m "
                 << juce::String (pageWidth - margin, 1) << " " << juce::String (y, 1) << " l S\n";
        }
    }
    // The loop stores a page only when the next line overflows it, so the last one has to be added
    // here.
    pages.add (page);
    return pages;
}
} // namespace

juce::MemoryBlock create()
{
    juce::MemoryOutputStream out;
    std::vector<juce::int64> offsets;
    // Records where the object starts before writing it. Its number is the count so far, which
    // makes the first call object 1 and keeps entry i of the offsets for object i + 1.
    const auto object = [&] (const juce::String& body) {
        offsets.push_back (out.getPosition());
        out << juce::String ((int) offsets.size()) << " 0 obj\n"
            << body << "\nendobj\n";
    };

    // The second line is a comment with four bytes above 127, the customary sign that the file is
    // to be handled as binary.
    out << "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";

    const auto pages = pageContents();
    // Objects 1 to 4 are the catalog, the page list and the two fonts. From there each page takes
    // two numbers, itself and its content, so three pages are listed as 5, 7 and 9.
    const int firstPageObject = 5;
    juce::String kids;
    for (int i = 0; i < pages.size(); ++i)
        kids << (i == 0 ? "" : " ") << juce::String (firstPageObject + 2 * i) << " 0 R";

    object ("<< /Type /Catalog /Pages 2 0 R >>");
    object ("<< /Type /Pages /Kids [" + kids + "] /Count " + juce::String (pages.size()) + " >>");
    object ("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    object ("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>");
    for (int i = 0; i < pages.size(); ++i)
    {
        // The content follows its page directly: page index 1 is object 7 and refers to 8.
        object ("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + juce::String ((int) pageWidth) + " " + juce::String ((int) pageHeight)
                + "] /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> /Contents " + juce::String (firstPageObject + 2 * i + 1) + " 0 R >>");
        const auto& content = pages[i];
        // The length must be in bytes. It includes the line break that ends the content, which
        // also puts endstream on a line of its own.
        object ("<< /Length " + juce::String ((int) content.getNumBytesAsUTF8()) + " >>\nstream\n" + content + "endstream");
    }
    // Has to stay the last object, because the trailer names it by the total count.
    object ("<< /Title (Quorvel - User Manual) /Author (Vexmoor) /Subject (Stereo compressor plug-in) >>");

    // Taken before the table is written, since the end of the file must point to its first byte.
    const auto xrefOffset = out.getPosition();
    out << "xref\n0 " << juce::String ((int) offsets.size() + 1) << "\n0000000000 65535 f \n";
    // A reader finds entries by position, so each must be exactly 20 bytes: ten digits, a space,
    // five digits, a space, the letter, a space and the line break. The count is one higher than
    // the number of objects because entry 0 is the reserved free one.
    for (auto offset : offsets)
        out << juce::String (offset).paddedLeft ('0', 10) << " 00000 n \n";
    out << "trailer\n<< /Size " << juce::String ((int) offsets.size() + 1) << " /Root 1 0 R /Info " << juce::String ((int) offsets.size())
        << " 0 R >>\nstartxref\n"
        << juce::String (xrefOffset) << "\n%%EOF\n";
    return out.getMemoryBlock();
}
} // namespace PdfManual
