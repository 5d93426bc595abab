// The kit panel up close: the desktop module at its design size, the tablet
// module as the sounds screen shows it (at half its design size), as it
// stands and with the lock and the map mode on and the trigger mode at "only
// while stopped".

#include "Gallery.h"

#include "editor/toolbar/kit/KitModule.h"

#include "foundation/files/DevFolder.h"
#include "gui/widgets/Widget.h"
#include "instrument/state/GlobalSettings.h"
#include "instrument/state/State.h"
#include "support/gui/TestRoot.h"

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;

constexpr int margin = 10;
const bool tablet = TQ::DevFolder::isMobileForced();
const int moduleWidth = tablet ? 675 : 594;
const int moduleHeight = tablet ? 241 : 283;

// Loads the kit's layout into the root before it builds the module.
struct KitPage : TQ::GUI::Widget
{
    KitPage() : savedTrigger(trigger().type.load()) { state.uiFlags.sequencerScreen = false; }
    ~KitPage() override
    {
        module.reset();
        trigger().type.store(savedTrigger);
    }
    static TQ::Audio::Plugins::Tambrix::Trigger::State& trigger()
    {
        return TQ::Audio::Plugins::Tambrix::GlobalSettings::get()->trigger;
    }

    void parentHierarchyChanged() override
    {
        TQ::GUI::Widget::parentHierarchyChanged();
        auto* root = dynamic_cast<TQ::Test::GUI::TestRoot*>(getParentComponent());
        if (root == nullptr || module != nullptr)
            return;
        root->load({tablet ? "MobileSoundsKitModule.json" : "KitModule.json"});
        if (tablet)
            module = std::make_unique<MobileKitModule>(state);
        else
            module = std::make_unique<KitModule>(state);
        addAndMakeVisible(*module);
        resized();
    }
    void resized() override
    {
        if (module != nullptr)
            module->setBounds(margin, margin, moduleWidth, moduleHeight);
    }

    std::int32_t savedTrigger;
    TQ::Audio::Plugins::Tambrix::State state;
    std::unique_ptr<juce::Component> module;
};

TQ::Gallery::Case kitCase(const char* name, std::function<void(KitPage&)> then)
{
    TQ::Gallery::Case c{name, [] { return std::make_unique<KitPage>(); }, moduleWidth + 2 * margin,
                        moduleHeight + 2 * margin};
    c.prepare = [then](juce::Component& page)
    {
        auto& p = dynamic_cast<KitPage&>(page);
        then(p);
        // The trigger face follows on the shared timer's poll.
        juce::MessageManager::getInstance()->runDispatchLoopUntil(80);
        p.resized();
    };
    return c;
}

const TQ::Gallery::Registrar plain{kitCase("kit-module", [](KitPage& p) { p.trigger().type.store(1); })};
const TQ::Gallery::Registrar modes{kitCase("kit-module-modes",
                                           [](KitPage& p)
                                           {
                                               p.state.shared.kitLocked.store(true);
                                               p.state.uiState.midiMapMode = true;
                                               p.trigger().type.store(0);
                                           })};
} // namespace
