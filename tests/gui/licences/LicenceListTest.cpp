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
    EXPECT_EQ(items.getHeight(), 900);
    EXPECT_EQ(items.getWidth(), contents.list.list.getViewport().getMaximumVisibleWidth());

    auto* row = dynamic_cast<GUI::OpenSourceLicenses::SingleLicense*>(items.getItems()[3]->host.getComp());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->nameButton.text, "Lib 3");
    EXPECT_EQ(row->nameButton.getWidth(), juce::roundToInt(row->getWidth() * 0.8f));
    row->nameButton.onClick();
    row->licenceButton.onClick();
    EXPECT_EQ(opened, (std::vector<juce::String>{"https://example.org/lib3", "https://example.org/lib3/LICENSE"}));

    Links::setLauncher({});
    OpenSource::createLicenceList();
}
