/*
 * Fills the shared licence list, builds the window contents from it and checks layout, button
 * actions and colours. The list outlives a test, so each one fills it before building the contents
 * and calls createLicenceList again at the end to leave it empty for the next.
 */
#include "gui/licences/LicenceList.h"

#include "foundation/links/Links.h"
#include "foundation/opensource/Licences.h"

#include "../ControlsSupport.h"

#include <gtest/gtest.h>

using namespace TQ;

TEST(LicenceList, TenRowsAtATimeAndEachButtonOpensItsAddress)
{
    auto& list = OpenSource::createLicenceList();
    for (int i = 0; i < 25; ++i)
        list.push_back({"Lib " + std::to_string(i), "https://example.org/lib" + std::to_string(i),
                        "https://example.org/lib" + std::to_string(i) + "/LICENSE"});
    std::vector<juce::String> opened;
    // Takes the place of opening a browser. It captures a local by reference, so it has to be
    // removed before the test returns.
    Links::setLauncher([&](const juce::String& address) {
        opened.push_back(address);
        return true;
    });

    GUI::OpenSourceLicenses::Contents contents;
    EXPECT_EQ(contents.getWidth(), 600);
    auto& items = contents.list.list.getItems();
    ASSERT_EQ(items.getItems().size(), 25u);
    // The list has 360 pixels: ten rows of 36, two and a half lists long.
    EXPECT_EQ(items.getItems()[0]->getHeight(), 36);
    // 25 rows of 36 make 900. That is more than the 360 in view, so the width is compared with
    // what the viewport can show.
    EXPECT_EQ(items.getHeight(), 900);
    EXPECT_EQ(items.getWidth(), contents.list.list.getViewport().getMaximumVisibleWidth());

    auto* row = dynamic_cast<GUI::OpenSourceLicenses::SingleLicense*>(items.getItems()[3]->host.getComp());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->nameButton.text, "Lib 3");
    EXPECT_EQ(row->nameButton.getWidth(), juce::roundToInt(row->getWidth() * 0.8f));
    // Runs the callbacks directly, the name first and the licence second, which is the order
    // expected in opened.
    row->nameButton.onClick();
    row->licenceButton.onClick();
    EXPECT_EQ(opened, (std::vector<juce::String>{"https://example.org/lib3", "https://example.org/lib3/LICENSE"}));

    // Removes the launcher while opened still exists; a later call would otherwise write to a dead
    // vector.
    Links::setLauncher({});
    OpenSource::createLicenceList();
}

// In the editor's look, not the toolkit's stock grey: the skin's window and
// button colours, its text colour and Montserrat.
TEST(LicenceList, DrawnInTheEditorsLook)
{
    auto& list = OpenSource::createLicenceList();
    list.push_back({"Lib", "https://example.org/lib", "https://example.org/lib/LICENSE"});
    GUI::OpenSourceLicenses::Contents contents;
    const auto look = GUI::OpenSourceLicenses::Look::get();
    // Pins one colour to a literal value; the checks below compare with look and would follow a
    // change to it.
    EXPECT_EQ(look.window, juce::Colour(0xff282858));
    // Renders off screen, so the pixel near the corner shows what is really painted and not just a
    // stored setting.
    const auto image = contents.createComponentSnapshot(contents.getLocalBounds());
    EXPECT_EQ(image.getPixelAt(3, 3), look.window);
    EXPECT_EQ(contents.title.getFont().getTypefaceName(), "Montserrat");

    auto& items = contents.list.list.getItems();
    ASSERT_EQ(items.getItems().size(), 1u);
    auto* row = dynamic_cast<GUI::OpenSourceLicenses::SingleLicense*>(items.getItems()[0]->host.getComp());
    ASSERT_NE(row, nullptr);
    for (auto* b : {&row->nameButton, &row->licenceButton})
    {
        EXPECT_EQ(b->backgroundColour, look.surface);
        EXPECT_EQ(b->foregroundColour, look.text);
        EXPECT_EQ(b->outlineColour, look.outline);
        EXPECT_EQ(b->font.getTypefaceName(), "Montserrat");
    }
    OpenSource::createLicenceList();
}
