#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace
{
/** The preset folder lives below ~/Documents and the settings files below ~/.config: the tests get
    a home of their own, so that they never touch the user's, and remove it when they end. */
class ScopedTemporaryHome
{
public:
    ScopedTemporaryHome()
    {
        std::string pattern = "/tmp/quorvel-test-home-XXXXXX";
        if (mkdtemp (pattern.data()) == nullptr)
            return;

        path = pattern;
        setenv ("HOME", path.c_str(), 1);
    }

    ~ScopedTemporaryHome()
    {
        std::error_code ignored;
        if (! path.empty())
            std::filesystem::remove_all (path, ignored);
    }

private:
    std::string path;
};
} // namespace

int main (int argc, char** argv)
{
    ScopedTemporaryHome temporaryHome;
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return RUN_ALL_TESTS();
}
