#pragma once

// Every image button class of the design table, built in each skin of the
// process's layout (desktop or tablet: fixed per process) and walked through
// its value and mouse states by real mouse events on its toggle: each state
// shows the designed picture; a press dragged out and released neither
// clicks nor flips; click buttons never show an on picture and click once
// for a press released inside.

#include "editor/toolbar/support/ButtonRows.h"

#include "editor/toolbar/widgets/ImageButtons.h"
#include "editor/toolbar/widgets/PresetArrows.h"

#include "../../../gui/ControlsSupport.h"
#include "foundation/files/DevFolder.h"
#include "gui/skins/Skins.h"
#include "plugin/PresetTestSupport.h"
#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

namespace ButtonTable
{
using namespace TQ::GUI::Plugins::Tambrix;

// The toggle and display of either kind of button.
struct Parts
{
    TQ::GUI::Buttons::TransparentToggle& toggle;
    TQ::GUI::Buttons::ImageToggleDisplay& display;
};

inline juce::String shown(const Parts& p)
{
    return p.display.getResources()[std::size_t(p.display.getStateIndex())].name;
}

// Normal, hover, pressed; then dragged out and released outside.
inline std::array<juce::String, 3> walk(const Parts& p)
{
    using TQ::Test::mouseAt;
    auto& t = p.toggle;
    t.mouseExit(mouseAt(t, 5, 5));
    const auto normal = shown(p);
    t.mouseEnter(mouseAt(t, 5, 5));
    const auto hover = shown(p);
    t.mouseDown(mouseAt(t, 5, 5, TQ::Test::left()));
    const auto pressed = shown(p);
    t.mouseDrag(mouseAt(t, -50, -50, TQ::Test::left(), {5, 5}));
    t.mouseUp(mouseAt(t, -50, -50, {}, {5, 5}));
    return {normal, hover, pressed};
}

inline void expectThree(const std::array<juce::String, 3>& seen, const ButtonRows::Three& want, const std::string& what)
{
    static const char* states[] = {"normal", "hover", "pressed"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(seen[std::size_t(i)], juce::String(want[std::size_t(i)])) << what << ", " << states[i];
}

inline void checkRow(const ButtonRows::Row& row, bool dark)
{
    const std::string what = std::string(row.cls) + (dark ? " dark" : " light");
    ASSERT_NE(ButtonSkins::find(row.cls), nullptr) << what;
    auto files = TQ::Test::GUI::defaultAssetFiles();
    files.push_back(TQ::DevFolder::isMobileForced() ? "MobileSoundsModule.json" : "SoundModule.json");
    TQ::Test::GUI::TestRoot root{files};
    root.setBounds(0, 0, 960, 540);
    if (row.click)
    {
        int clicks = 0;
        const auto folder = TQ::Test::freshFolder("button-table");
        TQ::Test::FolderDocument preset{folder};
        std::unique_ptr<juce::Component> button;
        std::unique_ptr<Parts> parts;
        const std::string cls = row.cls;
        if (cls == "NextArrow" || cls == "PreviousArrow")
        {
            // A preset arrow reacts on the press: an empty list loads nothing.
            auto* arrow = cls == "NextArrow" ? static_cast<TQ::GUI::PresetControls::ArrowButtonBase*>(new NextArrow(preset))
                                             : new PreviousArrow(preset);
            button.reset(arrow);
            parts.reset(new Parts{arrow->toggle, arrow->display});
            EXPECT_TRUE(arrow->toggle.clickOnDown) << what;
        }
        else
        {
            auto* b = new ImageButton(row.cls, TQ::CallbackFunc([&clicks] { ++clicks; }));
            button.reset(b);
            parts.reset(new Parts{b->getToggle().toggle, b->getDisplay()});
        }
        root.addAndMakeVisible(*button);
        button->setBounds(0, 0, 40, 40);
        expectThree(walk(*parts), row.off, what);
        EXPECT_EQ(clicks, 0) << what << ": released outside";
        if (!parts->toggle.clickOnDown)
        {
            parts->toggle.mouseDown(TQ::Test::mouseAt(parts->toggle, 5, 5, TQ::Test::left()));
            parts->toggle.mouseUp(TQ::Test::mouseAt(parts->toggle, 5, 5));
            EXPECT_EQ(clicks, 1) << what;
        }
        return;
    }
    bool value = true;
    ImageButton button(row.cls, TQ::Parameters::Connector(value));
    root.addAndMakeVisible(button);
    button.setBounds(0, 0, 40, 40);
    const Parts parts{button.getToggle().toggle, button.getDisplay()};
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return shown(parts) == row.on[0]; }, 500)) << what << " " << shown(parts);
    expectThree(walk(parts), row.on, what + " on");
    EXPECT_TRUE(value) << what << ": released outside";
    value = false;
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return shown(parts) == row.off[0]; }, 500)) << what << " " << shown(parts);
    expectThree(walk(parts), row.off, what + " off");
    EXPECT_FALSE(value) << what << ": released outside";
}

// Every class of the design table in both skins of the process's layout.
inline void checkEveryClass()
{
    const bool tablet = TQ::DevFolder::isMobileForced();
    std::vector<std::string> classes;
    for (const auto& r : ButtonRows::all())
        if (std::find(classes.begin(), classes.end(), r.cls) == classes.end())
            classes.push_back(r.cls);
    for (bool dark : {false, true})
    {
        TQ::GUI::Skins::getSkin().name = dark ? "DarkMode" : "";
        for (const auto& cls : classes)
        {
            const auto* row = ButtonRows::find(cls, dark, tablet);
            ASSERT_NE(row, nullptr) << cls << " has no row for this variant";
            checkRow(*row, dark);
        }
    }
    TQ::GUI::Skins::getSkin().name = "";
}
} // namespace ButtonTable
