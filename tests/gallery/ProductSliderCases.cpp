// The product's sliders at the ends and the middle, the pan control, the
// bar-length box, the name box showing and editing; on the desktop also the
// labelled knobs and the volume slider with its meter.

#include "Gallery.h"
#include "GalleryValue.h"

#include "editor/toolbar/widgets/Sliders.h"

#include "foundation/files/DevFolder.h"
#include "gui/skins/SolidFill.h"
#include "plugin/parameters/Kinds.h"
#include "support/gui/TestRoot.h"

namespace
{
using namespace TQ;
using namespace TQ::GUI::Plugins::Tambrix;

// Maps the 0 to 1 range onto 1 to 8 in whole steps: 0 gives "1", 3/7 gives 3 + 1, so "4", and 1
// gives "8".
juce::String barCountText(float value)
{
    return juce::String(juce::roundToInt(value * 7) + 1);
}

// Loads the sound module's layout (where the pan and knob entries stand)
// into the root, then builds the page.
struct Page : GUI::Widget
{
    // JUCE calls this whenever the chain of parents changes, so loaded keeps the build to the
    // first time. A second build would append another set of widgets to the vectors. Only a
    // TestRoot as the direct parent counts; under any other parent the page stays empty.
    void parentHierarchyChanged() override
    {
        GUI::Widget::parentHierarchyChanged();
        if (auto* root = dynamic_cast<Test::GUI::TestRoot*>(getParentComponent()); root != nullptr && !loaded)
        {
            loaded = true;
            if (DevFolder::isMobileForced())
                root->load({"MobileMain.json", "MobileSoundsModule.json"});
            else
                root->load({"SoundModule.json"});
            // Built only now: in developer mode a widget lays itself out as
            // soon as it joins a parent, and its entries must be there.
            build();
            // The page may have got its size before it had children, and setting the same bounds
            // again would not lay them out, so the layout is run by hand.
            resized();
        }
    }
    virtual void build() = 0;
    // Each value gets its own heap object, so its address holds while the vector grows.
    Parameters::Connector param(float v)
    {
        params.push_back(std::make_unique<Gallery::Value>(v, barCountText));
        return Parameters::Connector(*params.back());
    }
    GUI::Generic::SolidFill back{"PanelBack"};
    // Held in the base, so these are destroyed after the widgets of the derived pages that are
    // connected to them.
    std::vector<std::unique_ptr<Gallery::Value>> params;
    bool loaded = false;
};

struct SlidersPage : Page
{
    // The order of the add calls is the index order resized relies on: 0 to 5 the vertical
    // sliders, 6 to 11 the horizontal ones and the panners, 12 the bar length, 13 and 14 the name
    // boxes.
    void build() override
    {
        addAndMakeVisible(back);
        for (float v : {0.0f, 0.5f, 1.0f})
        {
            add(std::make_unique<VertSlider>(param(v)));
            add(std::make_unique<MiniVertSlider>(param(v)));
        }
        for (float v : {0.0f, 0.5f, 1.0f})
        {
            add(std::make_unique<MiniHorizSlider>(param(v)));
            add(std::make_unique<Panner>(param(v)));
        }
        add(std::make_unique<MeasureSlider>(param(3.0f / 7.0f)));
        add(std::make_unique<TextEntryBox>(names[0]));
        // The cast holds because add returns the component it was just given. The pointer does not
        // own the box; parts does.
        editing = static_cast<TextEntryBox*>(add(std::make_unique<TextEntryBox>(names[1])));
    }
    juce::Component* add(std::unique_ptr<juce::Component> c)
    {
        addAndMakeVisible(*c);
        parts.push_back(std::move(c));
        return parts.back().get();
    }
    void resized() override
    {
        back.setBounds(getLocalBounds());
        // Before build has run there are no parts to index. The 15 is 6 + 6 + 3, and changes with
        // the add calls.
        if (parts.size() < 15)
            return;
        for (int i = 0; i < 6; ++i)
            parts[std::size_t(i)]->setBounds(20 + i * 40 + (i % 2) * 4, 20, i % 2 ? 20 : 30, 135);
        for (int i = 0; i < 6; ++i)
            parts[std::size_t(6 + i)]->setBounds(280 + (i % 2) * 90, 20 + (i / 2) * 50, 80, i % 2 ? 40 : 16);
        parts[12]->setBounds(20, 180, 60, 40);
        parts[13]->setBounds(100, 180, 160, 34);
        parts[14]->setBounds(280, 180, 160, 34);
    }
    std::array<juce::String, 2> names{"Verse 1", "Chorus"};
    std::vector<std::unique_ptr<juce::Component>> parts;
    // Null until build has run, so the page must have joined its root before the case's prepare
    // uses it.
    TextEntryBox* editing = nullptr;
};

struct KnobsPage : Page
{
    void build() override
    {
        addAndMakeVisible(back);
        const char* captions[] = {"Cutoff", "Resonance", "Drive"};
        float values[] = {0.0f, 0.5f, 1.0f};
        for (int i = 0; i < 3; ++i)
        {
            knobs.push_back(std::make_unique<KnobLabel2>(param(values[i]), captions[i]));
            addAndMakeVisible(*knobs.back());
        }
        for (int i = 0; i < 2; ++i)
        {
            // The source has its level before its meter is built.
            levels[std::size_t(i)].set(i == 0 ? 0.3f : 0.9f, i == 0 ? 0.3f : 0.9f);
            meters.push_back(std::make_unique<SliderMeter>(param(i == 0 ? 0.2f : 0.8f), levels[std::size_t(i)]));
            addAndMakeVisible(*meters.back());
        }
    }
    void resized() override
    {
        back.setBounds(getLocalBounds());
        // Both loops run over what exists, so a call before build places nothing but the
        // background.
        for (std::size_t i = 0; i < knobs.size(); ++i)
            knobs[i]->setBounds(20 + int(i) * 90, 40, 65, 110);
        for (std::size_t i = 0; i < meters.size(); ++i)
            meters[i]->setBounds(320 + int(i) * 60, 40, 30, 135);
    }
    // Declared before the meters, so the sources outlive them.
    std::array<Audio::LevelMeterSource, 2> levels;
    std::vector<std::unique_ptr<KnobLabel2>> knobs;
    std::vector<std::unique_ptr<SliderMeter>> meters;
};

const TQ::Gallery::Registrar sliders{[] {
    TQ::Gallery::Case c;
    c.name = "product-sliders";
    c.make = [] { return std::make_unique<SlidersPage>(); };
    c.height = 240;
    c.prepare = [](juce::Component& page) {
        if (auto* p = dynamic_cast<SlidersPage*>(&page))
            p->editing->startEditing();
    };
    return c;
}()};

const TQ::Gallery::Registrar knobs{[] {
    TQ::Gallery::Case c;
    c.name = "product-knobs";
    c.make = [] { return std::make_unique<KnobsPage>(); };
    c.height = 200;
    c.forms = {"desktop"};
    c.prepare = [](juce::Component& page) {
        // The reader is ticked by hand, so the picture does not depend on a timer having run.
        if (auto* p = dynamic_cast<KnobsPage*>(&page))
            for (auto& m : p->meters)
                for (int i = 0; i < 10; ++i) // past the meter's rise
                    m->meter.getReader().tick();
    };
    return c;
}()};
} // namespace
