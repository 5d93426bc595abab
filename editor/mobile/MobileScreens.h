#pragma once

// The two screens of the tablet main view. The sequence screen holds the
// pattern module (rebuilt whenever the pattern list changes), the toolbox bar
// of brushes and the 16 kit pads; the sounds screen holds the sound editor of
// the selected drum above the kit and master modules.
//
// Threads: message thread.

#include "editor/mobile/MobileKitMasterHolder.h"
#include "editor/mobile/ToolboxBar.h"
#include "editor/sound/SoundsModule.h"
#include "editor/toolbar/kit/KitModule.h"

#include "foundation/events/Broadcaster.h"
#include "gui/base/components/OptionalComp.h"
#include "gui/skins/SolidFill.h"
#include "gui/widgets/Widget.h"

namespace TQ::Audio::Plugins::Tambrix
{
class State;
}

namespace TQ::GUI::Plugins::Tambrix
{
class PatternModule;

// Hosts the pattern module and builds a new one on every change of the
// pattern list, the new one before the old one goes.
class MobilePatternHolder : public Widget
{
public:
    explicit MobilePatternHolder(Audio::Plugins::Tambrix::State& state);
    ~MobilePatternHolder() override;
    void resized() override;

    PatternModule* getModule() const;
    void patternListener();

    OptionalComp patternHost;
    Audio::Plugins::Tambrix::State& state;
    // Modules built so far; for seeing that a trigger builds one.
    int modulesBuilt = 0;

private:
    Events::Listener listener;
};

class ToolBoxBarHolder : public Widget
{
public:
    explicit ToolBoxBarHolder(Audio::Plugins::Tambrix::State& state);
    void resized() override;

    Audio::Plugins::Tambrix::State& state;
    Generic::SolidFill background{"KitHeader"};
    ToolboxBar toolbox;
};

class MobileSeqView : public Widget
{
public:
    explicit MobileSeqView(Audio::Plugins::Tambrix::State& state);
    ~MobileSeqView() override;
    void resized() override;

    Audio::Plugins::Tambrix::State& state;
    KitPads kitPads;
    MobilePatternHolder patternHolder;
    ToolBoxBarHolder toolboxHolder;
};

class MobileSoundsModule : public Widget
{
public:
    explicit MobileSoundsModule(Audio::Plugins::Tambrix::State& state);
    ~MobileSoundsModule() override;
    void resized() override;

    Audio::Plugins::Tambrix::State& state;
    SoundsModuleHolder soundsHolder;
    MobileKitMasterHolder kitMasterHolder;
};
} // namespace TQ::GUI::Plugins::Tambrix
