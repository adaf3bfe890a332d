/*
 * Sends fake pointer and key events over an X connection of its own and reads pixels back from the
 * root window. Input is synced to the server at once, but the framework reacts only when the
 * message loop runs, so click and drag pump between their events. Positions are physical screen
 * pixels, which screenPoint and screenArea work out from component coordinates. After press,
 * moveTo or key the caller has to pump before looking for an effect.
 */
#include "support/RealWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cstdlib>

namespace
{
Display* xDisplay (void* display)
{
    return static_cast<Display*> (display);
}
} // namespace

// Connects to the display named by the environment. A failed connection leaves null, so check
// isOpen() before sending input or grabbing: those methods hand the pointer straight to Xlib.
RealWindow::RealWindow()
    : display (XOpenDisplay (nullptr))
{
}

RealWindow::~RealWindow()
{
    if (display != nullptr)
        XCloseDisplay (xDisplay (display));
}

bool RealWindow::waitUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);

    while (! condition())
    {
        // Asks once more after the deadline, so a condition met during the last pump still counts.
        if (juce::Time::getMillisecondCounter() > end)
            return condition();

        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    return true;
}

void RealWindow::pump (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);

    while (juce::Time::getMillisecondCounter() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
}

juce::Point<int> RealWindow::screenPoint (const juce::Component& component, juce::Point<float> local)
{
    const auto logical = component.localPointToGlobal (local);
    // X counts physical pixels, the framework logical ones: at a display scale of 2, logical
    // (100.5, 40) on a display at the origin becomes (201, 80).
    return juce::Desktop::getInstance().getDisplays().logicalToPhysical (logical).roundToInt();
}

juce::Rectangle<int> RealWindow::screenArea (const juce::Component& component)
{
    const auto topLeft = screenPoint (component, {});
    const auto bottomRight = screenPoint (component, { static_cast<float> (component.getWidth()), static_cast<float> (component.getHeight()) });
    return { topLeft, bottomRight };
}

void RealWindow::moveTo (juce::Point<int> screen)
{
    // Screen -1 means the one the pointer is on. The last argument is a delay in milliseconds, and
    // CurrentTime is 0, so the event goes out at once.
    XTestFakeMotionEvent (xDisplay (display), -1, screen.x, screen.y, CurrentTime);
    flush();
}

void RealWindow::press (unsigned int button)
{
    XTestFakeButtonEvent (xDisplay (display), button, True, CurrentTime);
    flush();
}

void RealWindow::release (unsigned int button)
{
    XTestFakeButtonEvent (xDisplay (display), button, False, CurrentTime);
    flush();

    // Until the framework has seen the release it takes the button as held, also for the next
    // window that opens under the pointer.
    waitUntil ([] { return ! juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown(); }, 500);
}

void RealWindow::click (juce::Point<int> screen, unsigned int button)
{
    moveTo (screen);
    pump (30);
    press (button);
    pump (30);
    release (button);
    pump (30);
}

// Has no fixed pauses between the two clicks, unlike click(), so that they fall within the
// double-click time.
void RealWindow::doubleClick (juce::Point<int> screen)
{
    moveTo (screen);
    pump (30);
    press();
    release();
    press();
    release();
    pump (60);
}

void RealWindow::drag (juce::Point<int> from, juce::Point<int> to, int steps)
{
    moveTo (from);
    pump (30);
    press();
    pump (30);

    for (int i = 1; i <= steps; ++i)
    {
        // Multiplies before dividing to land exactly on the target: for a distance of 50 in 20
        // steps the offsets run 2, 5, 7 up to 50, while dividing first would stop at 40.
        moveTo (from + (to - from) * i / steps);
        pump (10);
    }

    // Lets the last move be handled while the button is still down.
    pump (30);
    release();
    pump (30);
}

// Sends no modifiers, so a symbol that needs Shift arrives as its key's unshifted one.
void RealWindow::key (unsigned long keySymbol)
{
    const auto code = XKeysymToKeycode (xDisplay (display), keySymbol);
    XTestFakeKeyEvent (xDisplay (display), code, True, CurrentTime);
    XTestFakeKeyEvent (xDisplay (display), code, False, CurrentTime);
    flush();
}

// The area must lie within the screen, or the X server answers with an error. Windows covering the
// component are grabbed too.
juce::Image RealWindow::grab (juce::Rectangle<int> area)
{
    auto* xImage = XGetImage (xDisplay (display), DefaultRootWindow (xDisplay (display)), area.getX(), area.getY(),
                              static_cast<unsigned int> (area.getWidth()), static_cast<unsigned int> (area.getHeight()),
                              AllPlanes, ZPixmap);

    if (xImage == nullptr)
        return {};

    juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);

    for (int y = 0; y < area.getHeight(); ++y)
    {
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const auto pixel = XGetPixel (xImage, x, y);
            // Reads the pixel as 0xRRGGBB: 0x336699 gives red 0x33, green 0x66, blue 0x99.
            image.setPixelAt (x, y, juce::Colour (static_cast<juce::uint8> ((pixel >> 16) & 0xff), static_cast<juce::uint8> ((pixel >> 8) & 0xff), static_cast<juce::uint8> (pixel & 0xff)));
        }
    }

    XDestroyImage (xImage);
    return image;
}

juce::Image RealWindow::grabSettled (juce::Rectangle<int> area, int timeoutMs)
{
    auto previous = grab (area);
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);

    while (juce::Time::getMillisecondCounter() < end)
    {
        // Repaints run on this same thread, so without pumping two grabs could agree merely
        // because nothing had been painted.
        pump (60);
        auto current = grab (area);

        if (sameImages (previous, current))
            return current;

        previous = current;
    }

    // Time ran out: the last grab comes back although the picture was still changing.
    return previous;
}

bool RealWindow::sameImages (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y).getARGB() != b.getPixelAt (x, y).getARGB())
                return false;

    return true;
}

int RealWindow::largestDifference (const juce::Image& a, const juce::Image& b)
{
    // 256 lies above any real channel difference (at most 255), so a tolerance check fails on a
    // size mismatch.
    if (a.getBounds() != b.getBounds())
        return 256;

    int largest = 0;

    for (int y = 0; y < a.getHeight(); ++y)
    {
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            // Alpha is left out. Colours (10, 20, 30) and (12, 20, 25) differ by 5.
            largest = std::max ({ largest, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()), std::abs (p.getBlue() - q.getBlue()) });
        }
    }

    return largest;
}

void RealWindow::flush()
{
    // Waits until the server has processed the requests; False keeps events already queued on this
    // connection.
    XSync (xDisplay (display), False);
}
