// The tablet sounds screen's lower half, the kit and master modules, as the
// tablet editor shows them at a 16:9 and at a 4:3 size: as they stand with
// some output on the meters, with the master dimmed by its overlay, and with
// the value labels of a pressed bar and of the pressed volume.

#include "Gallery.h"

#include "editor/Editor.h"
#include "editor/mobile/MobileKitMasterHolder.h"

#include "gui/skins/Skins.h"
#include "instrument/state/Preferences.h"
#include "instrument/state/State.h"

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;

constexpr int margin = 10;
constexpr int editorHeight = 522;

// The editor behind a window onto the holder, which sits where the sounds
// screen puts it (the band from 480 to 960 of the 1080 design rows).
struct KitMasterPage : juce::Component
{
    explicit KitMasterPage(int editorWidth) : width(editorWidth)
    {
        TQ::Audio::Plugins::Tambrix::Prefs::Preferences::get()->darkMode = TQ::GUI::Skins::isDarkMode();
        state.uiFlags.sequencerScreen = false;
        editor = std::make_unique<Editor>(state);
        addAndMakeVisible(*editor);
        holder = std::make_unique<MobileKitMasterHolder>(state);
        editor->addAndMakeVisible(*holder);
    }
    ~KitMasterPage() override
    {
        holder->masterModule.volume.levels.set(0.0f, 0.0f);
        holder.reset();
        editor.reset();
        TQ::Audio::Plugins::Tambrix::Prefs::Preferences::get()->darkMode = false;
    }
    void resized() override
    {
        editor->setBounds(margin, margin - editorHeight * 480 / 1080, width, editorHeight);
        place();
    }
    void place()
    {
        holder->scheme.entry("MobileKitMasterHolder").applyTo(*holder);
        holder->resized();
    }
    // Past the editor's layout pass, with the meters at their levels.
    void settle(float left, float right)
    {
        holder->masterModule.volume.levels.set(left, right);
        for (int i = 0; i < 3; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(120);
        editor->resized();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(250);
        place();
    }
    MobileMasterModule& master() { return holder->masterModule; }

    int width;
    TQ::Audio::Plugins::Tambrix::State state;
    std::unique_ptr<Editor> editor;
    std::unique_ptr<MobileKitMasterHolder> holder;
};

TQ::Gallery::Case holderCase(const std::string& name, int editorWidth, std::function<void(KitMasterPage&)> then)
{
    TQ::Gallery::Case c{name, [editorWidth] { return std::make_unique<KitMasterPage>(editorWidth); },
                        editorWidth + 2 * margin, editorHeight * 480 / 1080 + 2 * margin};
    c.forms = {"tablet"};
    c.prepare = [then](juce::Component& page)
    {
        auto& p = dynamic_cast<KitMasterPage&>(page);
        p.settle(0.09f, 0.05f);
        then(p);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(60);
    };
    return c;
}

void dim(KitMasterPage& p)
{
    auto& stages = *p.state.kit.samplerState.liveEnable.pointer;
    stages.sampler.store(true);
    stages.master.store(false);
    p.state.overlays.broadcaster.trigger();
}

void showValues(KitMasterPage& p)
{
    p.master().cutoffValue.showValueLabel();
    p.master().volumeValue.showValueLabel();
}

// 16:9 and 4:3 editors of the same height.
const TQ::Gallery::Registrar wide{holderCase("kit-master-holder", 928, [](KitMasterPage&) {})};
const TQ::Gallery::Registrar wideDimmed{holderCase("kit-master-holder-overlay", 928, dim)};
const TQ::Gallery::Registrar wideValues{holderCase("kit-master-holder-values", 928, showValues)};
const TQ::Gallery::Registrar square{holderCase("kit-master-holder-4x3", 696, [](KitMasterPage&) {})};
const TQ::Gallery::Registrar squareValues{holderCase("kit-master-holder-4x3-values", 696, showValues)};
} // namespace
