/*
 * Arranges the tablet's two main screens, partly by fractions of the parent's size and partly by
 * named layout entries. Constructors add the children and resized() places them. The pattern
 * holder also follows the pattern broadcaster, swapping its hosted module while the rest of the
 * screen stays as it is.
 */
#include "editor/mobile/MobileScreens.h"

#include "editor/pattern/PatternModule.h"

#include "gui/base/layout/Layout.h"
#include "gui/helpers/Helpers.h"
#include "instrument/state/State.h"

namespace TQ::GUI::Plugins::Tambrix
{
namespace
{
void placeAt(juce::Component& child, float x, float y, float w, float h)
{
    const auto* parent = child.getParentComponent();
    // Without a parent there is no size to take fractions of, so the child keeps the bounds it
    // has.
    if (parent == nullptr)
        return;
    Utils::placeWithin(child, {0.0f, 0.0f}, {(float) parent->getWidth(), (float) parent->getHeight()}, {x, y},
                       {w, h}, Utils::stretchToFit, 1.0);
}
} // namespace

// ---------------------------------------------------------------- MobilePatternHolder

MobilePatternHolder::MobilePatternHolder(Audio::Plugins::Tambrix::State& s)
    : state(s), listener(s.sequencer.patterns.broadcaster, Callbacks::getSafeFunc(this, [this] { patternListener(); }),
                         true)
{
    addAndMakeVisible(patternHost);
}

MobilePatternHolder::~MobilePatternHolder()
{
    // Detached before any member goes, so no trigger can reach a holder that is half destroyed.
    listener.detach();
}

PatternModule* MobilePatternHolder::getModule() const
{
    // Null when the host holds no pattern module, so callers must check.
    return dynamic_cast<PatternModule*>(patternHost.getComp());
}

void MobilePatternHolder::patternListener()
{
    // The new module first: the old one may show a pattern that just left
    // the list, and goes only once nothing needs it.
    auto module = PatternModule::create(state);
    ++modulesBuilt;
    // Pointers got from getModule() before this call must not be used after it.
    patternHost.setComp(std::move(module));
}

void MobilePatternHolder::resized()
{
    placeAt(patternHost, 0.0f, 0.0f, 1.0f, 1.0f);
}

// ---------------------------------------------------------------- ToolBoxBarHolder

ToolBoxBarHolder::ToolBoxBarHolder(Audio::Plugins::Tambrix::State& s) : state(s), toolbox(s)
{
    addAndMakeVisible(background);
    addAndMakeVisible(toolbox);
}

void ToolBoxBarHolder::resized()
{
    placeAt(background, 0.0f, 0.0f, 1.0f, 1.0f);
    place(toolbox, "ToolboxContents");
}

// ---------------------------------------------------------------- MobileSeqView

MobileSeqView::MobileSeqView(Audio::Plugins::Tambrix::State& s)
    : state(s), kitPads(s), patternHolder(s), toolboxHolder(s)
{
    addAndMakeVisible(patternHolder);
    addAndMakeVisible(kitPads);
    addAndMakeVisible(toolboxHolder);
}

MobileSeqView::~MobileSeqView() = default;

void MobileSeqView::resized()
{
    // With a height of 1000 the pattern takes 0 to 650 and the pads 735 to 985. The brush bar's
    // place comes from its own entry, so changing either fraction means checking that entry too.
    placeAt(patternHolder, 0.0f, 0.0f, 1.0f, 0.65f);
    place(toolboxHolder, "ToolboxBar");
    placeAt(kitPads, 0.0f, 0.735f, 1.0f, 0.25f);
}

// ---------------------------------------------------------------- MobileSoundsModule

MobileSoundsModule::MobileSoundsModule(Audio::Plugins::Tambrix::State& s)
    : state(s), soundsHolder(s), kitMasterHolder(s)
{
    addAndMakeVisible(soundsHolder);
    addAndMakeVisible(kitMasterHolder);
}

MobileSoundsModule::~MobileSoundsModule() = default;

void MobileSoundsModule::resized()
{
    place(soundsHolder, "SoundsModule");
    place(kitMasterHolder, "MobileKitMasterHolder");
}
} // namespace TQ::GUI::Plugins::Tambrix
