/*
 * Paints half of a two-state picture, picked by the pressed flag; halving rounds down, so a
 * 53-pixel picture uses columns 0 to 25 or 26 to 51.
 */
#include "ui/PellmarkSimpleButton.h"

PellmarkSimpleButton::PellmarkSimpleButton (const juce::String& name)
    : juce::Button (name)
{
}

PellmarkSimpleButton::~PellmarkSimpleButton() = default;

void PellmarkSimpleButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    const auto halfWidth = buttonImage.getWidth() / 2;
    g.drawImage (buttonImage, 0, 0, getWidth() / 2, getHeight(), shouldDrawButtonAsDown ? halfWidth : 0, 0, halfWidth,
                 buttonImage.getHeight(), false);
}
