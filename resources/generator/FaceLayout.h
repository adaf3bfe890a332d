#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>

/** Where the editor places each control on the 300 x 630 face, and the geometry that the painted
    scales share with the film strips drawn over them. A scale and its strip must agree to the
    pixel, so both are derived from the functions here and never from numbers of their own. */
namespace FaceLayout
{
constexpr int faceWidth = 300;
constexpr int faceHeight = 630;

// The children's rectangles in face coordinates, as the editor lays them out.
inline const juce::Rectangle<int> presetBox { 63, 4, 175, 25 };
inline const juce::Rectangle<int> saveButton { 5, 7, 52, 21 };
inline const juce::Rectangle<int> deleteButton { 33, 7, 52, 21 };
inline const juce::Rectangle<int> previousButton { 242, 7, 52, 21 };
inline const juce::Rectangle<int> nextButton { 270, 7, 52, 21 };
inline const juce::Rectangle<int> sidechainSwitch { 23, 555, 41, 64 };
inline const juce::Rectangle<int> autoGainSwitch { 142, 502, 55, 31 };
inline const juce::Rectangle<int> modeSwitch { 98, 261, 108, 46 };
inline const juce::Rectangle<int> needle { 50, 89, 201, 79 };
inline const juce::Rectangle<int> inputMeter { 10, 294, 16, 147 };
inline const juce::Rectangle<int> outputMeter { 278, 294, 16, 147 };
inline const juce::Rectangle<int> oversamplingBox { 163, 35, 75, 21 };
inline const juce::Rectangle<int> sidechainGainKnob { 91, 580, 21, 22 };
inline const juce::Rectangle<int> thresholdKnob { 70, 333, 110, 116 };
inline const juce::Rectangle<int> lowCutKnob { 199, 313, 52, 53 };
inline const juce::Rectangle<int> sidechainFrequencyKnob { 186, 580, 21, 22 };
inline const juce::Rectangle<int> sidechainResonanceKnob { 250, 580, 21, 22 };
inline const juce::Rectangle<int> mixKnob { 213, 404, 21, 22 };
inline const juce::Rectangle<int> inputKnob { 45, 475, 21, 22 };
inline const juce::Rectangle<int> outputKnob { 213, 473, 21, 22 };

inline juce::Point<float> centreOf (juce::Rectangle<int> r)
{
    return { (float) r.getX() + (float) r.getWidth() * 0.5f, (float) r.getY() + (float) r.getHeight() * 0.5f };
}

/** A point at a distance from a centre in the direction of an angle in radians, clockwise from
    twelve o'clock (the framework's convention for arcs). */
inline juce::Point<float> polar (juce::Point<float> centre, float radius, float angle)
{
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

//==============================================================================
// Knobs: frame k of an n-frame strip points at start + k / (n - 1) of the sweep, and the editor
// shows frame ceil (position x (n - 1)) for a value's linear position in its range.
constexpr float knobStartAngle = -0.75f * juce::MathConstants<float>::pi;
constexpr float knobEndAngle = 0.75f * juce::MathConstants<float>::pi;
constexpr int knobFrames = 127;

inline float knobAngleForFrame (int frame, int numFrames)
{
    return knobStartAngle + (knobEndAngle - knobStartAngle) * (float) frame / (float) (numFrames - 1);
}

inline int knobFrameForValue (double value, double minimum, double maximum)
{
    return (int) std::ceil ((value - minimum) / (maximum - minimum) * (double) (knobFrames - 1));
}

inline float knobAngleForValue (double value, double minimum, double maximum)
{
    return knobAngleForFrame (knobFrameForValue (value, minimum, maximum), knobFrames);
}

//==============================================================================
// The gain-reduction needle: 96 frames of 201 x 79 on a transparent ground. Its pivot lies below
// the frame, hidden by a housing painted on the face; frame 0 leans fully left (full reduction),
// the last frame fully right (no reduction).
constexpr int needleFrames = 96;
constexpr int needleFrameWidth = 201;
constexpr int needleFrameHeight = 79;
inline const juce::Point<float> needlePivotInFrame { 100.5f, 100.0f };
constexpr float needleBaseRadius = 34.0f;
constexpr float needleTipRadius = 94.0f;
constexpr float needleHalfSweep = 50.0f * juce::MathConstants<float>::pi / 180.0f;

inline float needleAngleForFrame (int frame)
{
    return -needleHalfSweep + 2.0f * needleHalfSweep * (float) frame / (float) (needleFrames - 1);
}

inline juce::Point<float> needlePivotOnFace()
{
    return needlePivotInFrame + needle.getPosition().toFloat();
}

/** The needle position that a gain reduction in dB (0 or above) produces, the same mapping the
    processor publishes. */
inline double needlePositionForReductionDb (double reductionDb)
{
    const auto g = std::pow (10.0, -reductionDb / 20.0);
    const auto p = 0.000265126 + g * (0.3941142 + g * (1.47376 + g * (-2.784559 + g * (3.744436 + g * -1.828593))));
    return std::clamp (p, 0.0, 1.0);
}

inline int needleFrameForReductionDb (double reductionDb)
{
    const auto frame = (int) ((float) needlePositionForReductionDb (reductionDb) * (float) needleFrames);
    return std::min (frame, needleFrames - 1);
}

//==============================================================================
// The LED columns: 141 frames of 4 x 140; frame k lights the bottom k rows. A linear level L
// shows frame trunc (L x 141), at most 140.
constexpr int ledFrames = 141;
constexpr int ledRows = 140;
constexpr int ledColumnWidth = 4;
constexpr int ledTopInMeter = 7;
constexpr int ledRightColumnX = 8;

inline int ledLitRowsForLevel (float level)
{
    return std::min ((int) (level * (float) ledFrames), ledFrames - 1);
}

inline int ledLitRowsForDb (float decibels)
{
    return ledLitRowsForLevel (std::pow (10.0f, decibels / 20.0f));
}

/** The face row of the topmost lit LED for a level in dBFS: where its scale mark belongs. */
inline int ledMarkRowOnFace (juce::Rectangle<int> meter, float decibels)
{
    return meter.getY() + ledTopInMeter + ledRows - ledLitRowsForDb (decibels);
}
} // namespace FaceLayout
