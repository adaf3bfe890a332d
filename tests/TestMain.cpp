#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
// The preset folder lives below ~/Documents and the settings files below ~/.config: the tests get
// a home of their own so that they never touch the user's.
void useTemporaryHome()
{
    std::string pattern = "/tmp/quorvel-test-home-XXXXXX";
    if (mkdtemp (pattern.data()) != nullptr)
        setenv ("HOME", pattern.c_str(), 1);
}
} // namespace

int main (int argc, char** argv)
{
    useTemporaryHome();
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return RUN_ALL_TESTS();
}
