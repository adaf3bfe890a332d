#pragma once

#include <juce_graphics/juce_graphics.h>

/** Paints the pictures that the editor's controls cut into frames and halves. */
namespace ControlPainter
{
enum class KnobKind
{
    small,
    medium,
    large,
    spare
};

/** A vertical film strip of numFrames knob positions, frame 0 at the top pointing at the start
    of the sweep. */
juce::Image knobStrip (KnobKind kind, int frameWidth, int frameHeight, int numFrames);

/** The gain-reduction needle strip on a transparent ground. */
juce::Image needleStrip();

/** The LED column strip: frame k lights the bottom k rows. */
juce::Image ledStrip();

/** The clip light, an opaque RGB picture. */
juce::Image clipLight();

enum class ButtonIcon
{
    save,
    remove,
    previous,
    next
};

/** A push button: up on the left half, down on the right. */
juce::Image pushButton (ButtonIcon icon);

/** The side-chain toggle: a bat lever, down when off (left half), up when on (right half). */
juce::Image sidechainSwitch();

/** The automatic-gain key: dark lamp when off (left half), lit when on (right half). */
juce::Image autoGainSwitch();

/** The compressor / limiter slide: left position when off (left half), right when on. */
juce::Image modeSwitch();
} // namespace ControlPainter
