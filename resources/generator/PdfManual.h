#pragma once

#include <juce_core/juce_core.h>

/** Writes the short user manual as a self-contained PDF: standard fonts only, no images. */
namespace PdfManual
{
juce::MemoryBlock create();
} // namespace PdfManual
