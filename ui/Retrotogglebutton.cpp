#include "ui/Retrotogglebutton.h"

Retrotogglebutton::Retrotogglebutton (const juce::String& name)
    : juce::ToggleButton (name)
{
}

Retrotogglebutton::~Retrotogglebutton() = default;

void Retrotogglebutton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto halfWidth = buttonImage.getWidth() / 2;
    const auto height = buttonImage.getHeight();
    g.drawImage (buttonImage, 0, 0, halfWidth, height, getToggleState() ? halfWidth : 0, 0, halfWidth, height, false);
}
