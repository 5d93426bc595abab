// The number pads at the size the editor gives them: the desktop slice popup
// with a count chosen, the slice drop-down closed and open, single pads in
// their four looks (off, on, each under the pointer), the randomizer's pads
// off and on, the tablet pager on its first page with the slicer in effect
// and on its last with another brush; and the product's preset button.

#include "Gallery.h"

#include "editor/toolbar/widgets/NumPads.h"
#include "editor/toolbar/widgets/PresetButton.h"
#include "gui/skins/SolidFill.h"

#include "gui/base/keyboard/Keyboard.h"
#include "plugin/PluginTestSupport.h"
#include "plugin/parameters/Kinds.h"
#include "plugin/sequencer/UIState.h"
#include "support/gui/TestRoot.h"

namespace
{
using namespace TQ;
using namespace TQ::GUI::Plugins::Tambrix;
namespace UI = TQ::Sequencer::UIState;

struct Caption : juce::Component
{
    // A caption is 200 wide and can lie over neighbouring parts, so it lets the mouse through to
    // them.
    explicit Caption(juce::String t) : text(std::move(t)) { setInterceptsMouseClicks(false, false); }
    void paint(juce::Graphics& g) override
    {
        g.setColour(juce::Colour(0xffd7dbf6).withAlpha(0.7f));
        g.setFont(TQ::Gallery::font("Montserrat-SemiBold.ttf", 10.0f));
        g.drawFittedText(text, getLocalBounds(), juce::Justification::centredLeft, 1);
    }
    juce::String text;
};

// One editing state of its own (brush and slice count).
struct Editing
{
    // The order of these three counts: the map is built on the table and the state on the map.
    GUI::Keyboard::KeyTable table;
    GUI::Keyboard::Map keys{table};
    UI::State ui{keys};
};

// Loads the layouts the pads look their entries up in, then builds the page:
// in developer mode a widget lays itself out as soon as it joins a parent.
struct PadsPage : GUI::Widget
{
    void parentHierarchyChanged() override
    {
        GUI::Widget::parentHierarchyChanged();
        if (auto* root = dynamic_cast<Test::GUI::TestRoot*>(getParentComponent()); root != nullptr && !built)
        {
            // Set before anything is loaded or added, so that a nested call of this method can't
            // build the page twice.
            built = true;
            root->load({"TopToolbar.json", "ToolBoxBar.json", "MobileRandomizerModule.json"});
            build();
            resized();
        }
    }

    // Takes ownership of a part, notes its bounds and returns it with its own type, so that
    // build() can go on working with it. The reference holds as long as the page, since the object
    // stays where it is when its pointer moves into parts.
    template <typename T> T& add(std::unique_ptr<T> c, juce::Rectangle<int> bounds, const juce::String& caption = {})
    {
        auto& ref = *c;
        addAndMakeVisible(ref);
        // The raw pointer has to be taken before the next line moves c away.
        placed.push_back({c.get(), bounds});
        parts.push_back(std::move(c));
        // The caption goes through add() as well, but without a caption of its own, so this ends
        // after one step. A part at y = 36 gets its caption at 20, 14 high, with 2 left between
        // them.
        if (caption.isNotEmpty())
            add(std::make_unique<Caption>(caption), {bounds.getX(), bounds.getY() - 16, 200, 14});
        return ref;
    }

    void build()
    {
        // Added first, so that it lies behind everything else.
        addAndMakeVisible(back);
        // The popup, the drop-downs and the single pads all connect to this one count. With 3
        // chosen, a pad for 3 is on and a pad for 8 is off.
        sliceCount = 3;
        add(std::make_unique<SliceNumPad>(Parameters::Connector(sliceParam)), {20, 36, 95, 125}, "Slice popup");

        add(std::make_unique<NumDropDown>(Parameters::Connector(sliceParam), Parameters::Connector(closed)),
            {140, 36, 100, 100}, "Drop-down closed, open");
        // Drop-downs need a flag each: closed stays false for the first, and this one is true
        // before the second is built.
        open = true;
        add(std::make_unique<NumDropDown>(Parameters::Connector(sliceParam), Parameters::Connector(open)),
            {190, 36, 100, 100});

        // Off, on, off under the pointer, on under the pointer.
        for (int i = 0; i < 4; ++i)
        {
            // The pads stand for 8, 3, 8 and 3, at x = 140, 174, 208 and 242; the last two are
            // also put under the pointer.
            auto& pad = add(std::make_unique<NumPad>(Parameters::Connector(sliceParam), i % 2 ? 3 : 8),
                            {140 + i * 34, 100, 25, 35}, i == 0 ? "Pads: off, on, hover" : "");
            // Only noted here. The case's prepare sends the mouse events later, once the page has
            // been built.
            if (i >= 2)
                hovered.push_back(&pad.button.image.toggle);
        }

        // Pads 2 and 4 are on. The pad for -12 below shares the flag of pad 2, so it is on too.
        for (int i = 0; i < 4; ++i)
            randomOn[std::size_t(i)] = i % 2 == 1;
        for (int i = 0; i < 4; ++i)
            add(std::make_unique<RandomizerNumPad>(Parameters::Connector(randomOn[std::size_t(i)]), i + 1),
                {320 + i * 40, 36, 34, 40}, i == 0 ? "Randomizer pads" : "");
        add(std::make_unique<RandomizerNumPad>(Parameters::Connector(randomOn[1]), -12), {320, 100, 34, 40},
            "Negative");

        // This pager has its own editing state, because the one below needs another brush and
        // count at the same time.
        sliced.ui.sliceCount = 5;
        sliced.ui.setBrush(UI::slice);
        sliced.ui.setMode(UI::slice);
        add(std::make_unique<MobileSliceNumPad>(sliced.ui), {20, 196, 345, 43}, "Tablet pager: slicer, count 5");
        other.ui.sliceCount = 40;
        auto& last = add(std::make_unique<MobileSliceNumPad>(other.ui), {20, 266, 345, 43},
                         "Last page, drum brush (count 40 kept)");
        for (int i = 0; i < 4; ++i)
            last.right();
    }

    void resized() override
    {
        back.setBounds(getLocalBounds());
        // Nothing is listed before build() has run, so an early resize lays out the background
        // alone.
        for (auto& [c, b] : placed)
            c->setBounds(b);
    }

    TXSolidFillStroke back{"PanelBack"};
    int sliceCount = 1;
    Parameters::IntRef<int> sliceParam{sliceCount, 1.0f, 45.0f};
    bool closed = false, open = false;
    std::array<bool, 4> randomOn{};
    Editing sliced, other;
    std::vector<std::pair<juce::Component*, juce::Rectangle<int>>> placed;
    // Declared after the values and editing states that the parts are connected to, so the parts
    // are destroyed before them.
    std::vector<std::unique_ptr<juce::Component>> parts;
    // Points into pads owned by parts.
    std::vector<GUI::Buttons::TransparentToggle*> hovered;
    bool built = false;
};

const TQ::Gallery::Registrar pads{
    []
    {
        TQ::Gallery::Case c;
        c.name = "product-number-pads";
        c.make = [] { return std::make_unique<PadsPage>(); };
        c.width = 500;
        c.height = 330;
        c.prepare = [](juce::Component& page)
        {
            if (auto* p = dynamic_cast<PadsPage*>(&page))
                for (auto* t : p->hovered)
                {
                    const auto now = juce::Time::getCurrentTime();
                    // The event is handed straight to the toggle, so the real pointer need not
                    // move. The toggle is both the event's component and its originator, with the
                    // pointer at 2, 2 inside it.
                    t->mouseEnter(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {2.0f, 2.0f}, {},
                                                   0.0f, 0.0f, 0.0f, 0.0f, 0.0f, t, t, now, {2.0f, 2.0f}, now, 1,
                                                   false));
                }
        };
        return c;
    }()};

struct Named : Test::TestDocument
{
    // The name is a member of the base class, so it is assigned in the body and not in the
    // initialiser list.
    explicit Named(const char* n) { name = n; }
};

struct PresetPage : juce::Component
{
    PresetPage()
    {
        addAndMakeVisible(back);
        for (auto* b : {&shortButton, &longButton})
            addAndMakeVisible(*b);
    }
    void resized() override
    {
        back.setBounds(getLocalBounds());
        // Both buttons have the same size, so the pictures differ only by how the name fits.
        shortButton.setBounds(20, 20, 200, 30);
        longButton.setBounds(20, 70, 200, 30);
    }
    TXSolidFillStroke back{"PanelBack"};
    // The underscores are needed because short and long are keywords. The documents come before
    // the buttons, which are built on them.
    Named short_{"Dusty Breaks"}, long_{"Late Night Broken Beat Kit With Room"};
    PresetButton shortButton{short_}, longButton{long_};
};

const TQ::Gallery::Registrar presetButton{[]
                                          {
                                              TQ::Gallery::Case c;
                                              c.name = "product-preset-button";
                                              c.make = [] { return std::make_unique<PresetPage>(); };
                                              c.width = 240;
                                              c.height = 120;
                                              return c;
                                          }()};
} // namespace
