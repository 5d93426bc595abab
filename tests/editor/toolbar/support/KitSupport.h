#pragma once

// What the kit panel's tests (desktop and tablet executables) share: a root
// that records which save dialog was asked for and by whom, clicks and
// presses on an image button's toggle, kit documents to step through, and a
// wait for the shared timer's polls.

#include "editor/toolbar/kit/KitModule.h"

#include "../../../gui/ControlsSupport.h"
#include "gui/skins/Skins.h"
#include "instrument/state/State.h"
#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

namespace KitSupport
{
using TQ::Test::mouseAt;

inline std::vector<juce::String> withLayout(const char* layout)
{
    auto files = TQ::Test::GUI::defaultAssetFiles();
    files.push_back(layout);
    return files;
}

struct Root : TQ::Test::GUI::TestRoot
{
    explicit Root(const char* layout) : TestRoot(withLayout(layout)) { setVisible(true); }
    void showSavePresetDialog(TQ::Presets::Base& preset, juce::Component* component) override
    {
        ++saveDialogs;
        asked = &preset;
        requester = component;
    }
    TQ::Presets::Base* asked = nullptr;
    juce::Component* requester = nullptr;
};

inline void press(TQ::GUI::Buttons::TransparentToggle& t)
{
    t.mouseEnter(mouseAt(t, 2, 2));
    t.mouseDown(mouseAt(t, 2, 2, TQ::Test::left()));
}

inline void click(TQ::GUI::Buttons::TransparentToggle& t)
{
    press(t);
    t.mouseUp(mouseAt(t, 2, 2));
}

inline void click(TQ::GUI::Plugins::Tambrix::ImageButton& b)
{
    click(b.getToggle().toggle);
}

// The trigger button's face as its toggle.
inline TQ::GUI::Plugins::Tambrix::ImageButton& face(TQ::GUI::Plugins::Tambrix::TriggerButton& t)
{
    return *dynamic_cast<TQ::GUI::Plugins::Tambrix::ImageButton*>(t.slot.getComp());
}

// Lets the shared timer poll a few times.
inline void ticks()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(40);
}

// Kits "A" and "B" in the kit's user folder, in its list.
inline void addKits(TQ::Audio::Plugins::Tambrix::State& state)
{
    for (const char* name : {"A", "B"})
        ASSERT_TRUE(state.kit.save(state.kit.getUserFile(name)));
    state.kit.refreshPresetList();
}

// Puts the process-wide trigger mode back when a test is done with it.
struct KeepTrigger
{
    KeepTrigger() : saved(settings().type.load()) {}
    ~KeepTrigger() { settings().type.store(saved); }
    static TQ::Audio::Plugins::Tambrix::Trigger::State& settings()
    {
        return TQ::Audio::Plugins::Tambrix::GlobalSettings::get()->trigger;
    }
    std::int32_t saved;
};
} // namespace KitSupport
