#pragma once

#include <juce_graphics/juce_graphics.h>

/** Paints the 300 x 630 background of the editor. */
namespace FacePainter
{
/** The face with every label and scale, in the given format (RGB or ARGB). */
juce::Image face (juce::Image::PixelFormat format);

/** The bare plate: panel, bezels and recesses without any printing. */
juce::Image plate (juce::Image::PixelFormat format);
} // namespace FacePainter
