#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Real input and screen grabs on the X display the tests run under: the mouse is the server's own
    (XTest), so events reach the framework the way a user's do. Message thread only. */
class RealWindow
{
public:
    RealWindow();
    ~RealWindow();

    bool isOpen() const noexcept { return display != nullptr; }

    /** Pumps the message loop until the condition holds or the time runs out; returns the condition. */
    static bool waitUntil (const std::function<bool()>& condition, int timeoutMs = 3000);
    static void pump (int milliseconds);

    /** Screen pixel of a point in a component's own coordinates, through every transform above it. */
    static juce::Point<int> screenPoint (const juce::Component& component, juce::Point<float> local);
    static juce::Rectangle<int> screenArea (const juce::Component& component);

    void moveTo (juce::Point<int> screen);
    void press (unsigned int button = 1);
    void release (unsigned int button = 1);
    void click (juce::Point<int> screen, unsigned int button = 1);
    void doubleClick (juce::Point<int> screen);
    /** Presses at from, moves to to in small steps, releases there. */
    void drag (juce::Point<int> from, juce::Point<int> to, int steps = 20);
    /** Presses and releases the key of an X key symbol (XK_Escape ...). */
    void key (unsigned long keySymbol);

    /** The screen's pixels in the given physical area, as the X server holds them. */
    juce::Image grab (juce::Rectangle<int> area);
    /** Grabs until two grabs in a row agree, so a repaint in flight is not caught half done. */
    juce::Image grabSettled (juce::Rectangle<int> area, int timeoutMs = 3000);

    static bool sameImages (const juce::Image& a, const juce::Image& b);
    /** The largest difference of a colour channel between two pictures of one size (256 for other sizes). */
    static int largestDifference (const juce::Image& a, const juce::Image& b);

private:
    void flush();

    void* display = nullptr; // the X connection, kept opaque so X11's macros stay out of the tests

    JUCE_DECLARE_NON_COPYABLE (RealWindow)
};
