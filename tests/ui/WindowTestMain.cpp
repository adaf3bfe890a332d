#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <X11/Xlib.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
// Presets live below ~/Documents and the per-user settings below the home folder: the tests get a
// home of their own so that they never touch the user's.
std::string useTemporaryHome()
{
    std::string pattern = "/tmp/quorvel-window-test-home-XXXXXX";
    if (mkdtemp (pattern.data()) == nullptr)
        return {};

    setenv ("HOME", pattern.c_str(), 1);
    return pattern;
}

// Without a window manager the framework asks for atoms and properties that do not exist; Xlib's
// default handler would end the process on the first such error. The framework installs its own
// handler only for an application object, which the tests do not have.
int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    const auto home = useTemporaryHome();
    XSetErrorHandler (ignoreXError);
    testing::InitGoogleTest (&argc, argv);

    auto result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juceInitialiser;
        result = RUN_ALL_TESTS();
    }

    if (! home.empty())
        juce::File (home).deleteRecursively();

    return result;
}
