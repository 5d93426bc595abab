/*
 * Checks the process-wide licence list and its view state: the built-in entries come first in a
 * fixed order, additions go to the end, and a toggle tells listeners.
 */
#include "foundation/opensource/Licences.h"

#include <gtest/gtest.h>

#include <vector>

using namespace TQ;

TEST(Licences, OwnEntriesInOrderWithBothLinks)
{
    const std::vector<std::string> expected{"JUCE",     "lz4",           "nlohmann JSON", "FFTW",
                                            "VST3 SDK", "libFLAC",       "libogg",        "libvorbis",
                                            "libpng",   "libjpeg-turbo", "zlib",          "curl",
                                            "Montserrat"};
    const auto& list = OpenSource::getLicences();
    // Further entries may follow the thirteen expected ones. A shorter list stops the test here,
    // before the loop indexes past its end.
    ASSERT_GE(list.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(list[i].name, expected[i]);
        EXPECT_TRUE(list[i].projectUrl.starts_with("https://")) << list[i].name;
        EXPECT_TRUE(list[i].licenceUrl.starts_with(list[i].projectUrl + "/blob/")) << list[i].name;
    }
}

TEST(Licences, AddAppendsAndCreateStartsEmpty)
{
    // A copy, not a reference, so that addLicence leaves it alone and it can be assigned back
    // below.
    const auto before = OpenSource::getLicences();
    OpenSource::addLicence("Montserrat", "https://example.org/m", "https://example.org/m/OFL.txt");
    EXPECT_EQ(OpenSource::getLicences().back().name, "Montserrat");
    EXPECT_EQ(OpenSource::getLicences().size(), before.size() + 1);

    EXPECT_TRUE(OpenSource::createLicenceList().empty());
    OpenSource::getLicences() = before; // leave the process's list as it was
}

TEST(Licences, ViewStateToggleTellsListeners)
{
    auto* state = OpenSource::ViewState::getInstance();
    ASSERT_FALSE(state->isOpen);
    std::vector<bool> seen;
    Events::Listener l(state->broadcaster, [&] { seen.push_back(state->isOpen); });
    state->toggle();
    // The second toggle also leaves the shared state closed, as the assertion at the top needs on
    // a repeated run.
    state->toggle();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}
