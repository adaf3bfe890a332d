/*
 * Checks the resources embedded in the program: the pictures, the PDF manual, the name lists and
 * the lookups by name. pictureCases drives the decoding tests as well as the lookup test, while
 * fileNamesInOrder fixes the order of the table. Strips are decoded whole and cut by frameOf, and
 * small helpers then reduce a frame to a count, a comparison or a column. The lookup by name is
 * checked by pointer, so a match means the very same array and not merely equal bytes.
 */
#include "resources/EmbeddedResources.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <cstring>
#include <set>
#include <string>

namespace
{
namespace Res = EmbeddedResources;

struct PictureCase
{
    const char* name;
    const char* data;
    int size;
    // Size of the whole picture with all its frames or both states: knob_drive_png is 6731 high,
    // which is 127 frames of 53 rows.
    int width, height;
    bool alpha;
    int frames; // frames stacked vertically; 1 for a single picture or a two-state picture
    // The two states lie side by side, each half the width: switch_CL_png is 216 wide and splits
    // at column 108.
    bool twoState;
};

const PictureCase pictureCases[] {
    { "BG_png", Res::BG_png, Res::BG_pngSize, 300, 630, true, 1, false },
    { "btn_delete_png", Res::btn_delete_png, Res::btn_delete_pngSize, 52, 21, true, 1, true },
    { "btn_left_png", Res::btn_left_png, Res::btn_left_pngSize, 52, 21, true, 1, true },
    { "btn_right_png", Res::btn_right_png, Res::btn_right_pngSize, 52, 21, true, 1, true },
    { "btn_save_png", Res::btn_save_png, Res::btn_save_pngSize, 52, 21, true, 1, true },
    { "clip_led_png", Res::clip_led_png, Res::clip_led_pngSize, 4, 2, false, 1, false },
    { "knob_02_128frms_68X8704_png", Res::knob_02_128frms_68X8704_png, Res::knob_02_128frms_68X8704_pngSize, 68, 8704, true, 128, false },
    { "knob_compress_png", Res::knob_compress_png, Res::knob_compress_pngSize, 110, 14732, true, 127, false },
    { "knob_drive_png", Res::knob_drive_png, Res::knob_drive_pngSize, 52, 6731, true, 127, false },
    { "knob_small_png", Res::knob_small_png, Res::knob_small_pngSize, 21, 2794, true, 127, false },
    { "meter_led_png", Res::meter_led_png, Res::meter_led_pngSize, 4, 19740, true, 141, false },
    { "switch_auto_png", Res::switch_auto_png, Res::switch_auto_pngSize, 110, 31, true, 1, true },
    { "switch_CL_png", Res::switch_CL_png, Res::switch_CL_pngSize, 216, 46, true, 1, true },
    { "BG2_png", Res::BG2_png, Res::BG2_pngSize, 300, 630, false, 1, false },
    { "switch_SC_png", Res::switch_SC_png, Res::switch_SC_pngSize, 82, 64, true, 1, true },
    { "vu_needle_png", Res::vu_needle_png, Res::vu_needle_pngSize, 201, 7584, true, 96, false },
    { "BG3_png", Res::BG3_png, Res::BG3_pngSize, 300, 630, false, 1, false },
};

// Compared index by index, so a resource inserted in the middle shifts all that follow. The manual
// comes last and has no entry in pictureCases: 18 names here, 17 pictures there.
const char* const fileNamesInOrder[] {
    "BG.png", "btn_delete.png", "btn_left.png", "btn_right.png", "btn_save.png", "clip_led.png",
    "knob_02_128frms_68X8704.png", "knob_compress.png", "knob_drive.png", "knob_small.png", "meter_led.png",
    "switch_auto.png", "switch_CL.png", "BG2.png", "switch_SC.png", "vu_needle.png", "BG3.png", "script manual video.pdf"
};

juce::Image decoded (const char* data, int size)
{
    // The cache may hand the same image to several tests, so they must only read its pixels. Bytes
    // that don't decode give an invalid image.
    return juce::ImageCache::getFromMemory (data, size);
}

juce::Image frameOf (const juce::Image& strip, int frames, int frame)
{
    // The division drops any remainder, so the height must be a multiple of frames. For the
    // needle, 7584 / 96 = 79 rows, and frame 2 starts at row 158.
    const auto height = strip.getHeight() / frames;
    return strip.getClippedImage ({ 0, frame * height, strip.getWidth(), height });
}

// Any alpha above 0 counts as lit, so faint edge pixels count in full and colour plays no part.
int litPixels (const juce::Image& image)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    return count;
}

// Only the bounds of a are walked, so both images must have the same size. Callers pass two halves
// of a picture or two frames of a strip.
bool samePixels (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

/** Where the needle crosses the band of rows that it passes at every angle. */
float needleColumn (const juce::Image& image)
{
    // The mean column, weighted by alpha, so that a shift of less than a pixel still shows: alpha
    // 1 at column 100 and 0.5 at column 101 give 150.5 / 1.5 = 100.33.
    double sum = 0, weight = 0;
    for (int y = 44; y <= 50; ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto alpha = image.getPixelAt (x, y).getFloatAlpha();
            sum += alpha * (double) x;
            weight += alpha;
        }
    }
    // An empty band gives -1, which is never greater than the previous column, so the needle test
    // fails on it.
    return weight > 0 ? (float) (sum / weight) : -1.0f;
}
} // namespace

TEST (EmbeddedResources, everyPictureDecodesToItsSizeChannelsAndFrames)
{
    for (const auto& c : pictureCases)
    {
        SCOPED_TRACE (c.name);
        const auto image = decoded (c.data, c.size);
        // A failure here ends the whole test, so the cases after it are not checked in that run.
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), c.width);
        EXPECT_EQ (image.getHeight(), c.height);
        EXPECT_EQ (image.hasAlphaChannel(), c.alpha);
        EXPECT_EQ (image.getHeight() % c.frames, 0);
        if (c.twoState)
        {
            EXPECT_FALSE (samePixels (image.getClippedImage ({ 0, 0, c.width / 2, c.height }),
                                      image.getClippedImage ({ c.width / 2, 0, c.width / 2, c.height })));
        }
    }
}

TEST (EmbeddedResources, knobStripsShowADifferentPositionInEveryFrame)
{
    for (const auto& c : pictureCases)
    {
        // rfind from position 0 can match only at the start, which makes this a prefix test:
        // meter_led_png is passed over.
        if (std::string (c.name).rfind ("knob", 0) != 0)
            continue;
        SCOPED_TRACE (c.name);
        const auto strip = decoded (c.data, c.size);
        // Starts at 1 because each frame is compared with the one before it; 128 frames take 127
        // comparisons.
        for (int frame = 1; frame < c.frames; ++frame)
            EXPECT_FALSE (samePixels (frameOf (strip, c.frames, frame - 1), frameOf (strip, c.frames, frame))) << frame;
    }
}

TEST (EmbeddedResources, needleSweepsFromLeftToRightOnATransparentGround)
{
    const auto strip = decoded (Res::vu_needle_png, Res::vu_needle_pngSize);
    float previousX = -1.0f;
    for (int frame = 0; frame < 96; ++frame)
    {
        const auto image = frameOf (strip, 96, frame);
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << frame;
        // Column 200 is the last of the 201, so both top corners must be clear.
        EXPECT_EQ (image.getPixelAt (200, 0).getAlpha(), 0) << frame;
        const auto x = needleColumn (image);
        EXPECT_GT (x, previousX) << frame;
        previousX = x;
    }
}

TEST (EmbeddedResources, ledFramesLightTheBottomRowsInProportion)
{
    const auto strip = decoded (Res::meter_led_png, Res::meter_led_pngSize);
    // Frame k lights the bottom k rows of the 140, so a level lights the column in proportion.
    for (int frame = 0; frame < 141; ++frame)
    {
        const auto image = frameOf (strip, 141, frame);
        EXPECT_EQ (litPixels (image), 4 * frame) << frame;
        // Together with the check above, this proves the rows over the lit part clear: frame 3 has
        // 12 lit pixels, all in rows 137 to 139. For frame 0 the clip is empty and the count is 0.
        EXPECT_EQ (litPixels (image.getClippedImage ({ 0, 140 - frame, 4, frame })), 4 * frame) << frame;
    }
    // Row 0 is lit in the last frame only, so the colour of the top is read there.
    const auto top = frameOf (strip, 141, 140).getPixelAt (1, 0);
    EXPECT_GT (top.getRed(), 200);
    EXPECT_LT (top.getGreen(), 150);
}

TEST (EmbeddedResources, manualIsAPdfWithItsCrossReferenceTable)
{
    // Built with its size, since a PDF may hold zero bytes that would end a plain C string early.
    const std::string pdf (Res::script_manual_video_pdf, (size_t) Res::script_manual_video_pdfSize);
    EXPECT_EQ (pdf.rfind ("%PDF-1.", 0), 0u);
    // Searched from the end, because an updated PDF can hold several of these and the last one
    // counts.
    const auto startxref = pdf.rfind ("startxref\n");
    ASSERT_NE (startxref, std::string::npos);
    // The marker is 10 characters long, so the digits start right after it; stoul stops at the
    // line end.
    const auto offset = std::stoul (pdf.substr (startxref + 10));
    EXPECT_EQ (pdf.compare (offset, 4, "xref"), 0);
    EXPECT_EQ (pdf.substr (pdf.size() - 6), "%%EOF\n");
}

TEST (EmbeddedResources, listsNamesAndFileNamesInTableOrder)
{
    ASSERT_EQ (Res::namedResourceListSize, (int) std::size (fileNamesInOrder));
    for (int i = 0; i < Res::namedResourceListSize; ++i)
    {
        // Dots and blanks both become underscores: "script manual video.pdf" gives
        // "script_manual_video_pdf".
        auto name = juce::String (fileNamesInOrder[i]).replaceCharacters (". ", "__");
        EXPECT_STREQ (Res::resourceFileNames[i], fileNamesInOrder[i]);
        EXPECT_STREQ (Res::resourceNames[i], name.toRawUTF8());
    }
}

// Every name finding its own bytes shows that the names' hashes are pairwise distinct; the empty
// name (hash 0) finding nothing shows that none of them is 0.
TEST (EmbeddedResources, findsEveryResourceByItsName)
{
    std::set<const char*> pointers;
    for (const auto& c : pictureCases)
    {
        SCOPED_TRACE (c.name);
        // Starts at a value that no resource has, so a lookup that leaves size alone is noticed.
        int size = -1;
        EXPECT_EQ (Res::findResourceByName (c.name, size), c.data);
        EXPECT_EQ (size, c.size);
        pointers.insert (c.data);
    }
    int size = -1;
    EXPECT_EQ (Res::findResourceByName ("script_manual_video_pdf", size), Res::script_manual_video_pdf);
    EXPECT_EQ (size, Res::script_manual_video_pdfSize);
    // A set drops duplicates, so equal counts mean that no two pictures share an array.
    EXPECT_EQ (pointers.size(), std::size (pictureCases));
}

TEST (EmbeddedResources, unknownNamesFindNothing)
{
    // Near misses of "BG3_png" in punctuation, case and a trailing blank, then the empty name and
    // null. Each must also set size to 0.
    for (const char* name : { "BG3.png", "bg3_png", "BG3_PNG", "", "BG3_png ", static_cast<const char*> (nullptr) })
    {
        SCOPED_TRACE (name == nullptr ? "null" : name);
        int size = -1;
        EXPECT_EQ (Res::findResourceByName (name, size), nullptr);
        EXPECT_EQ (size, 0);
    }
}

// In the second alias the hex escape ends before g, which is no hex digit, so the two make
// separate characters.
TEST (EmbeddedResources, lookupByNameComparesSignedByteHashesOnly)
{
    // "BG3_qOg" and "BG3_t\xf2g" share the hash of "BG3_png": ('q' - 'p') x 31 = 'n' - 'O', and
    // ('t' - 'p') x 31 = 'n' - (signed) 0xf2. An unsigned byte would give another hash.
    for (const char* alias : { "BG3_qOg", "BG3_t\xf2g" })
    {
        int size = 0;
        EXPECT_EQ (Res::findResourceByName (alias, size), Res::BG3_png);
        EXPECT_EQ (size, Res::BG3_pngSize);
        // The file name lookup rejects the same alias, so it takes more than an equal hash.
        EXPECT_EQ (Res::findOriginalFilename (alias), nullptr);
    }
}

TEST (EmbeddedResources, findsTheSourceFileNameByExactName)
{
    // An underscore may stand for a blank or a dot, so the file name can't be worked out from the
    // resource name alone.
    EXPECT_STREQ (Res::findOriginalFilename ("script_manual_video_pdf"), "script manual video.pdf");
    EXPECT_STREQ (Res::findOriginalFilename ("BG3_png"), "BG3.png");
    for (const char* name : { "BG3.png", "bg3_png", "nothing", "", static_cast<const char*> (nullptr) })
        EXPECT_EQ (Res::findOriginalFilename (name), nullptr);
}
