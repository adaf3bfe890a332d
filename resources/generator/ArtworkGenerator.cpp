// Paints every picture the editor draws, writes them with the manual into the resource folder and
// a contact sheet of all of them into the docs folder. The build compiles the files that
// resources/CMakeLists.txt lists from that folder, so a picture can be repainted here or replaced
// by hand, as long as it keeps its size, channels and frames.

#include "ArtworkStyle.h"
#include "ControlPainter.h"
#include "FaceLayout.h"
#include "FacePainter.h"
#include "PdfManual.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <vector>

namespace
{
using namespace FaceLayout;
using ControlPainter::KnobKind;

/** One picture with the layout the editor relies on. */
struct Picture
{
    // Serves both as the name of the file written and as the key that find() compares, so renaming
    // a picture means changing its uses in composeFace() and contactSheet() too.
    const char* fileName;
    juce::Image image;
    // Whether the image must have an alpha channel; a mismatch in either direction fails
    // hasExpectedLayout().
    bool alpha;
    // Size of the whole image, not of one frame: the spare knob has 128 frames of 68 rows, so its
    // height is 128 * 68 = 8704.
    int width, height, frames; // frames 1 for a single picture, 2 for a two-state picture side by side
    // Exempts the picture from the rule that the height divides by the frame count, since its two
    // states split the width instead: a button 21 rows high with 2 frames would leave a remainder
    // of 1.
    bool twoState = false;
};

// The sizes and channels here are stated apart from the painters that make the images, so main()
// can compare the two and stop when a painter drifts from the table. The first entry is also what
// find() falls back to, so the list must not be empty.
std::vector<Picture> paintPictures()
{
    using Format = juce::Image::PixelFormat;
    // Takes the size of a single frame, while the table row beside each call holds the height of
    // the full strip.
    const auto knob = [] (KnobKind kind, int w, int h, int frames) { return ControlPainter::knobStrip (kind, w, h, frames); };
    return {
        { "BG.png", FacePainter::face (Format::ARGB), true, 300, 630, 1 },
        { "btn_delete.png", ControlPainter::pushButton (ControlPainter::ButtonIcon::remove), true, 52, 21, 2, true },
        { "btn_left.png", ControlPainter::pushButton (ControlPainter::ButtonIcon::previous), true, 52, 21, 2, true },
        { "btn_right.png", ControlPainter::pushButton (ControlPainter::ButtonIcon::next), true, 52, 21, 2, true },
        { "btn_save.png", ControlPainter::pushButton (ControlPainter::ButtonIcon::save), true, 52, 21, 2, true },
        { "clip_led.png", ControlPainter::clipLight(), false, 4, 2, 1 },
        { "knob_02_128frms_68X8704.png", knob (KnobKind::spare, 68, 68, 128), true, 68, 8704, 128 },
        { "knob_compress.png", knob (KnobKind::large, 110, 116, knobFrames), true, 110, 14732, knobFrames },
        { "knob_drive.png", knob (KnobKind::medium, 52, 53, knobFrames), true, 52, 6731, knobFrames },
        { "knob_small.png", knob (KnobKind::small, 21, 22, knobFrames), true, 21, 2794, knobFrames },
        { "meter_led.png", ControlPainter::ledStrip(), true, 4, 19740, ledFrames },
        { "switch_auto.png", ControlPainter::autoGainSwitch(), true, 110, 31, 2, true },
        { "switch_CL.png", ControlPainter::modeSwitch(), true, 216, 46, 2, true },
        { "BG2.png", FacePainter::plate (Format::RGB), false, 300, 630, 1 },
        { "switch_SC.png", ControlPainter::sidechainSwitch(), true, 82, 64, 2, true },
        { "vu_needle.png", ControlPainter::needleStrip(), true, 201, 7584, needleFrames },
        { "BG3.png", FacePainter::face (Format::RGB), false, 300, 630, 1 },
    };
}

// Sizes must match exactly. A null image reports a width and height of 0 and so fails here as
// well.
bool hasExpectedLayout (const Picture& picture)
{
    return picture.image.getWidth() == picture.width && picture.image.getHeight() == picture.height
           && picture.image.hasAlphaChannel() == picture.alpha;
}

bool writeFile (const juce::File& file, const void* data, size_t size)
{
    // A juce::FileOutputStream opened on an existing file continues at its end, so without this a
    // second run would append the new picture to the old one.
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && out.write (data, size);
}

bool writePng (const juce::File& file, const juce::Image& image)
{
    // The picture is encoded in memory first, so a failed encoding returns before writeFile()
    // deletes the file already in place.
    juce::MemoryOutputStream png;
    return juce::PNGImageFormat().writeImageToStream (image, png) && writeFile (file, png.getData(), png.getDataSize());
}

//==============================================================================
juce::Rectangle<int> frameArea (const juce::Image& strip, int frames, int frame)
{
    // Frames are stacked from top to bottom: in a strip 8704 high with 128 frames each is 68 high,
    // and frame 32 starts at row 2176. The height must divide evenly or later frames drift, which
    // main() checks before anything is drawn from the strips. Two-state pictures are not laid out
    // this way.
    const auto frameHeight = strip.getHeight() / frames;
    return { 0, frame * frameHeight, strip.getWidth(), frameHeight };
}

// Stretches the frame to fill the destination, which is how the contact sheet enlarges it. The
// current opacity of the graphics context applies, and column() in composeFace() relies on that.
void drawFrame (juce::Graphics& g, const juce::Image& strip, int frames, int frame, juce::Rectangle<int> destination)
{
    const auto source = frameArea (strip, frames, frame);
    g.drawImage (strip, destination.getX(), destination.getY(), destination.getWidth(), destination.getHeight(),
                 source.getX(), source.getY(), source.getWidth(), source.getHeight(), false);
}

// The reference points into the vector, so it is valid only while the vector lives and is not
// changed. The comparison is case-sensitive.
const juce::Image& find (const std::vector<Picture>& pictures, const char* fileName)
{
    for (const auto& picture : pictures)
        if (juce::String (picture.fileName) == fileName)
            return picture.image;
    // An unknown name is a mistake in this program, not in its input: a debug build stops here, a
    // release build carries on with the first picture.
    jassertfalse;
    return pictures.front().image;
}

/** The face as the editor shows it, with every control drawn at its place. */
juce::Image composeFace (const std::vector<Picture>& pictures)
{
    juce::Image image (juce::Image::RGB, faceWidth, faceHeight, true);
    juce::Graphics g (image);
    g.drawImageAt (find (pictures, "BG3.png"), 0, 0);

    // The range belongs to the value: knobFrameForValue() needs both to pick the frame, so each
    // sample value below lies within its own minimum and maximum.
    struct KnobShown
    {
        const char* strip;
        juce::Rectangle<int> place;
        double minimum, maximum, value;
    };
    const KnobShown knobs[] {
        { "knob_small.png", sidechainGainKnob, 0, 4, 1.5 },
        { "knob_small.png", sidechainFrequencyKnob, 20, 200, 60 },
        { "knob_small.png", sidechainResonanceKnob, 0, 1, 0.3 },
        { "knob_drive.png", lowCutKnob, 20, 100, 40 },
        { "knob_compress.png", thresholdKnob, 0, 30, 12 },
        { "knob_small.png", mixKnob, 0, 100, 20 },
        { "knob_small.png", inputKnob, -48, 24, 0 },
        { "knob_small.png", outputKnob, -48, 24, 3 },
    };
    for (const auto& k : knobs)
        drawFrame (g, find (pictures, k.strip), knobFrames, knobFrameForValue (k.value, k.minimum, k.maximum), k.place);

    // Draws one state of a side-by-side picture: a button 52 wide gives a source 26 wide, starting
    // at 0 for the left state and at 26 for the right. Only the position of the place is used; its
    // size is ignored.
    const auto half = [&g] (const juce::Image& twoStates, juce::Rectangle<int> place, bool right) {
        const auto w = twoStates.getWidth() / 2;
        g.drawImage (twoStates, place.getX(), place.getY(), w, twoStates.getHeight(), right ? w : 0, 0, w, twoStates.getHeight(), false);
    };
    half (find (pictures, "btn_save.png"), saveButton, false);
    half (find (pictures, "btn_delete.png"), deleteButton, false);
    half (find (pictures, "btn_left.png"), previousButton, false);
    // Shown in its pressed state, unlike the other three buttons, so that both states appear on
    // the composed face.
    half (find (pictures, "btn_right.png"), nextButton, true);
    half (find (pictures, "switch_SC.png"), sidechainSwitch, true);
    half (find (pictures, "switch_auto.png"), autoGainSwitch, true);
    half (find (pictures, "switch_CL.png"), modeSwitch, false);

    // 3 dB of reduction is frame 61, one of the positions main() verifies before painting.
    drawFrame (g, find (pictures, "vu_needle.png"), needleFrames, needleFrameForReductionDb (3.0), needle);

    const auto& led = find (pictures, "meter_led.png");
    // Draws one meter column, with x as its offset inside the meter. The peak goes down first at
    // half opacity and the RMS over it at full, so the order of the two matters.
    const auto column = [&] (juce::Rectangle<int> meter, int x, float peak, float rms) {
        const juce::Rectangle<int> place (meter.getX() + x, meter.getY() + ledTopInMeter, ledColumnWidth, ledRows);
        g.setOpacity (0.5f);
        drawFrame (g, led, ledFrames, ledLitRowsForLevel (peak), place);
        // Needed beyond the RMS frame: the opacity stays set in the context, and the clip light
        // drawn after the columns would otherwise come out half transparent.
        g.setOpacity (1.0f);
        drawFrame (g, led, ledFrames, ledLitRowsForLevel (rms), place);
    };
    column (inputMeter, 0, 0.82f, 0.42f);
    column (inputMeter, ledRightColumnX, 0.7f, 0.38f);
    column (outputMeter, 0, 0.97f, 0.55f);
    column (outputMeter, ledRightColumnX, 0.9f, 0.5f);
    g.drawImageAt (find (pictures, "clip_led.png"), outputMeter.getX(), outputMeter.getY());

    // The combo boxes' own text, roughly as the framework draws it.
    g.setColour (juce::Colours::white);
    g.setFont (ArtworkStyle::plainFont (13.0f));
    g.drawText ("Default", presetBox.reduced (6, 0), juce::Justification::centredLeft);
    g.drawText ("1x", oversamplingBox.reduced (6, 0), juce::Justification::centredLeft);
    for (auto box : { presetBox, oversamplingBox })
    {
        juce::Path arrow;
        // The rightmost 20 pixels of the box, less 6 on either side, leave an arrow 8 wide.
        // toFloat() makes a copy, so removeFromRight() does not shrink the box itself.
        const auto r = box.toFloat().removeFromRight (20.0f).reduced (6.0f, 8.0f);
        arrow.startNewSubPath (r.getX(), r.getCentreY() - 2.0f);
        arrow.lineTo (r.getCentreX(), r.getCentreY() + 3.0f);
        arrow.lineTo (r.getRight(), r.getCentreY() - 2.0f);
        g.strokePath (arrow, juce::PathStrokeType (2.0f));
    }
    return image;
}

// A ground that makes transparent pixels visible. The pattern counts from the area's own corner,
// so it looks the same wherever the area lies.
void checkerboard (juce::Graphics& g, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); y += 6)
        for (int x = area.getX(); x < area.getRight(); x += 6)
        {
            g.setColour (((x - area.getX()) / 6 + (y - area.getY()) / 6) % 2 == 0 ? juce::Colour (0xff5a5a5a) : juce::Colour (0xff4a4a4a));
            // Clips the last squares to the area: a width of 63 takes 11 squares, the last
            // starting at 60 and only 3 wide.
            g.fillRect (juce::Rectangle<int> (x, y, 6, 6).getIntersection (area));
        }
}

// Lays the sheet out from top to bottom with y as a running cursor: each section draws at y and
// then moves it past its own height and a gap. The sections therefore depend on their order, and
// one that forgets to advance y is painted over by the next.
juce::Image contactSheet (const std::vector<Picture>& pictures)
{
    constexpr int width = 1500;
    // The height is a provisional upper limit, cropped to the used part at the end. Rows that pass
    // 3200 would be lost, so raise it when adding many.
    juce::Image sheet (juce::Image::RGB, width, 3200, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff303236));

    int y = 16;
    // Sets colour and font on every call because the drawing between captions changes the colour.
    const auto caption = [&g] (const juce::String& text, int x, int top) {
        g.setColour (juce::Colours::white);
        g.setFont (ArtworkStyle::boldFont (13.0f));
        g.drawText (text, x, top, 1400, 16, juce::Justification::centredLeft);
    };

    // The faces are 300 wide and stand 320 apart, at 16, 336, 656 and 976. The last ends at 1276,
    // which leaves room for the detail at 1290.
    caption ("Editor face (all controls drawn over BG3.png)", 16, y);
    caption ("BG3.png (drawn)", 16 + 320, y);
    caption ("BG.png (RGBA)", 16 + 640, y);
    caption ("BG2.png (bare plate)", 16 + 960, y);
    y += 22;
    g.drawImageAt (composeFace (pictures), 16, y);
    g.drawImageAt (find (pictures, "BG3.png"), 336, y);
    g.drawImageAt (find (pictures, "BG.png"), 656, y);
    g.drawImageAt (find (pictures, "BG2.png"), 976, y);
    {
        const auto composed = composeFace (pictures);
        caption ("Face at 2x (detail)", 1290, y - 22);
        // The top left 100 x 315 pixels of the face, doubled to 200 x 630, so the detail is as
        // high as the faces beside it and ends at 1490 of 1500.
        g.drawImage (composed, 1290, y, 200, 630, 0, 0, 100, 315, false);
    }
    y += 630 + 24;

    // Draws a caption and one row of chosen frames, then advances y, which it captures by
    // reference. A transparent ground asks for the checkerboard instead of a plain fill. Rows do
    // not wrap, so the frames shown must fit the sheet's width.
    const auto strip = [&] (const char* fileName, int frames, std::initializer_list<int> shown, int scale, juce::Colour ground) {
        const auto& image = find (pictures, fileName);
        const auto frameSize = frameArea (image, frames, 0);
        caption (juce::String (fileName) + ": " + juce::String (frames) + " frames of " + juce::String (frameSize.getWidth()) + " x "
                     + juce::String (frameSize.getHeight()) + ", frames shown: " + juce::StringArray ([&] {
                                                                                       juce::StringArray s;
                                                                                       for (auto f : shown)
                                                                                           s.add (juce::String (f));
                                                                                       return s;
                                                                                   }())
                                                                                       .joinIntoString (", "),
                 16, y);
        y += 20;
        int x = 16;
        for (auto frame : shown)
        {
            const juce::Rectangle<int> place (x, y, frameSize.getWidth() * scale, frameSize.getHeight() * scale);
            if (ground.isTransparent())
                checkerboard (g, place);
            else
            {
                g.setColour (ground);
                g.fillRect (place);
            }
            drawFrame (g, image, frames, frame, place);
            x += place.getWidth() + 8;
        }
        y += frameSize.getHeight() * scale + 16;
    };

    const auto none = juce::Colours::transparentBlack;
    strip ("knob_small.png", knobFrames, { 0, 1, 21, 42, 63, 84, 105, 125, 126 }, 3, none);
    strip ("knob_drive.png", knobFrames, { 0, 1, 31, 63, 94, 126 }, 2, none);
    strip ("knob_compress.png", knobFrames, { 0, 21, 42, 63, 84, 105, 126 }, 1, none);
    strip ("knob_02_128frms_68X8704.png", 128, { 0, 32, 64, 96, 127 }, 1, none);
    // Apart from frame 0, these are the frames main() checks for 20, 10, 6, 3, 2 and 1 dB of
    // reduction.
    strip ("vu_needle.png", needleFrames, { 0, 4, 20, 38, 61, 72, 84 }, 1, ArtworkStyle::vuFaceCentre);
    // The rest position, 0 dB, needs a row of its own: seven needle frames take 16 + 7 * (201 + 8)
    // = 1479 pixels, so an eighth would run off the sheet.
    strip ("vu_needle.png", needleFrames, { 95 }, 1, ArtworkStyle::vuFaceCentre);

    {
        const auto& led = find (pictures, "meter_led.png");
        // This text repeats the frame list of the loop below and the sizes by hand; change them
        // together.
        caption ("meter_led.png: 141 frames of 4 x 140 at 2x, frames 0, 1, 4, 14, 35, 44, 70, 99, 111, 125, 139, 140; clip_led.png (4 x 2, RGB) at 8x", 16, y);
        y += 20;
        int x = 16;
        for (int frame : { 0, 1, 4, 14, 35, 44, 70, 99, 111, 125, 139, 140 })
        {
            const juce::Rectangle<int> place (x, y, 8, 280);
            g.setColour (juce::Colours::black);
            g.fillRect (place);
            drawFrame (g, led, ledFrames, frame, place);
            x += 24;
        }
        // The loop leaves x one step past the last column, so the light lands to the right of them
        // all.
        g.drawImage (find (pictures, "clip_led.png"), x + 16, y, 32, 16, 0, 0, 4, 2, false);
        y += 280 + 16;
    }

    caption ("Two-state pictures at 2x: left half up / off, right half down / on", 16, y);
    y += 20;
    {
        int x = 16;
        for (auto fileName : { "btn_save.png", "btn_delete.png", "btn_left.png", "btn_right.png", "switch_SC.png", "switch_auto.png", "switch_CL.png" })
        {
            // The whole picture is drawn with both states side by side, and the line at its centre
            // marks where one ends and the other begins.
            const auto& image = find (pictures, fileName);
            const juce::Rectangle<int> place (x, y, image.getWidth() * 2, image.getHeight() * 2);
            checkerboard (g, place);
            g.drawImage (image, place.toFloat());
            g.setColour (juce::Colours::white.withAlpha (0.5f));
            g.drawVerticalLine (place.getCentreX(), (float) place.getY(), (float) place.getBottom());
            x += place.getWidth() + 16;
        }
    }
    // Room for the tallest picture of the row, switch_SC.png at 64 * 2 = 128, and a gap of 12. As
    // the sheet is cropped at y, a taller picture would be cut off.
    y += 140;
    return sheet.getClippedImage ({ 0, 0, width, y });
}
} // namespace

// Returns 2 for wrong arguments and 1 for any failure. Fonts and needle mapping are checked before
// a file is touched, but a later failure leaves the files written up to then in the folder.
int main (int argc, char* argv[])
{
    if (argc != 3)
    {
        std::cerr << "usage: " << argv[0] << " <resource folder> <docs folder>\n";
        return 2;
    }
    // Declared before every image and font so that it is destroyed after them.
    juce::ScopedJuceInitialiser_GUI framework;
    if (! ArtworkStyle::loadFonts())
    {
        std::cerr << "The DejaVu fonts are missing: install fonts-dejavu-core.\n";
        return 1;
    }

    // The needle's scale is printed at these frames; a change to the mapping must show here first.
    constexpr int needleFramesForScale[] { 95, 84, 72, 61, 38, 20, 4 };
    // Paired by index with the frames above, so both arrays need the same length. More reduction
    // means a lower frame: 95 at 0 dB, 61 at 3 dB, 4 at 20 dB.
    constexpr double reductionsForScale[] { 0, 1, 2, 3, 6, 10, 20 };
    for (size_t i = 0; i < std::size (needleFramesForScale); ++i)
        if (needleFrameForReductionDb (reductionsForScale[i]) != needleFramesForScale[i])
        {
            std::cerr << "The needle frame for " << reductionsForScale[i] << " dB has moved.\n";
            return 1;
        }

    // A relative argument is resolved against the working directory; getChildFile() takes an
    // absolute path as it is.
    const juce::File resourceFolder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const juce::File docsFolder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
    // Succeeds for a folder that already exists, so repeated runs into the same folders work.
    if (! resourceFolder.createDirectory() || ! docsFolder.createDirectory())
    {
        std::cerr << "Cannot create the output folders.\n";
        return 1;
    }

    const auto pictures = paintPictures();
    for (const auto& picture : pictures)
    {
        // Beyond size and channels, stacked strips must divide evenly into their frames, because
        // frameArea() uses integer division and would otherwise cut every later frame at the wrong
        // row.
        if (! hasExpectedLayout (picture) || (picture.height % picture.frames != 0 && ! picture.twoState))
        {
            std::cerr << picture.fileName << " has the wrong size or channels.\n";
            return 1;
        }
        if (! writePng (resourceFolder.getChildFile (picture.fileName), picture.image))
        {
            std::cerr << "Cannot write " << picture.fileName << ".\n";
            return 1;
        }
    }

    const auto manual = PdfManual::create();
    if (! writeFile (resourceFolder.getChildFile ("script manual video.pdf"), manual.getData(), manual.getSize()))
    {
        std::cerr << "Cannot write the manual.\n";
        return 1;
    }

    // Drawn from the images in memory, not from the files just written, so it shows what was
    // painted even if a file is later replaced by hand.
    if (! writePng (docsFolder.getChildFile ("artwork-contact-sheet.png"), contactSheet (pictures)))
    {
        std::cerr << "Cannot write the contact sheet.\n";
        return 1;
    }
    // The extra one is the manual: 17 pictures are reported as 18 resources.
    std::cout << "Wrote " << pictures.size() + 1 << " resources to " << resourceFolder.getFullPathName()
              << " and the contact sheet to " << docsFolder.getFullPathName() << "\n";
    return 0;
}
