// The desktop master module up close, as the full-size editor shows it: as it
// stands with some output on its meters, dimmed by its bypass overlay, and
// with the value label of a pressed knob and of the pressed volume.

#include "Gallery.h"

#include "editor/Editor.h"
#include "editor/MainView.h"
#include "editor/MasterModule.h"

#include "gui/skins/Skins.h"
#include "instrument/state/Preferences.h"
#include "instrument/state/State.h"

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;

// The editor at 1920 x 1080 behind a window onto its master module (at
// 1592, 787 of it, 320 x 283), with a margin of 10.
struct MasterPage : juce::Component
{
    static constexpr int margin = 10;

    MasterPage()
    {
        TQ::Audio::Plugins::Tambrix::Prefs::Preferences::get()->darkMode = TQ::GUI::Skins::isDarkMode();
        editor = std::make_unique<Editor>(state);
        addAndMakeVisible(*editor);
    }
    ~MasterPage() override
    {
        master().volume.levels.set(0.0f, 0.0f);
        editor.reset();
        TQ::Audio::Plugins::Tambrix::Prefs::Preferences::get()->darkMode = false;
    }
    void resized() override { editor->setBounds(margin - 1592, margin - 787, 1920, 1080); }

    DesktopMasterModule& master() { return dynamic_cast<Main*>(editor->getContentHolder().getComp())->masterModule; }

    // Past the layout limiter, with the meters at their levels.
    void settle(float left, float right)
    {
        master().volume.levels.set(left, right);
        for (int i = 0; i < 3; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(120);
        editor->resized();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(250);
    }

    TQ::Audio::Plugins::Tambrix::State state;
    std::unique_ptr<Editor> editor;
};

TQ::Gallery::Case masterCase(const char* name, std::function<void(MasterPage&)> then)
{
    TQ::Gallery::Case c{name, [] { return std::make_unique<MasterPage>(); }, 320 + 2 * MasterPage::margin,
                        283 + 2 * MasterPage::margin};
    // The tablet layout has a master panel of its own.
    c.forms = {"desktop"};
    c.prepare = [then](juce::Component& page)
    {
        auto& p = dynamic_cast<MasterPage&>(page);
        p.settle(0.05f, 0.02f);
        then(p);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(60);
    };
    return c;
}

const TQ::Gallery::Registrar plain{masterCase("master-module", [](MasterPage&) {})};
const TQ::Gallery::Registrar dimmed{masterCase("master-module-overlay",
                                               [](MasterPage& p)
                                               {
                                                   auto& stages = *p.state.kit.samplerState.liveEnable.pointer;
                                                   stages.sampler.store(true);
                                                   stages.master.store(false);
                                                   p.state.overlays.broadcaster.trigger();
                                               })};
const TQ::Gallery::Registrar knobValue{masterCase("master-module-knob-value",
                                                  [](MasterPage& p) { p.master().knobValues[0]->showValueLabel(); })};
// The longest text the volume shows: silence, "-100.00 dB".
const TQ::Gallery::Registrar volumeValue{masterCase("master-module-volume-value",
                                                    [](MasterPage& p)
                                                    {
                                                        auto& volume = *p.state.kit.samplerState.params.master;
                                                        volume.setValueNotifyingHost(0.0f);
                                                        juce::MessageManager::getInstance()->runDispatchLoopUntil(60);
                                                        p.master().volumeValue.showValueLabel();
                                                    })};
} // namespace
