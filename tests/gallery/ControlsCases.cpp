// The controls' pages: value labels over a knob, the text buttons and
// meters at several values, a list and the licences window's contents.

#include "Gallery.h"
#include "GalleryValue.h"

#include "gui/buttons/TransparentToggle.h"
#include "gui/licences/LicenceList.h"
#include "gui/lists/ItemList.h"
#include "gui/meters/MeterBar.h"
#include "gui/skins/SolidFill.h"
#include "gui/skins/Skins.h"
#include "gui/tooltips/ToolTips.h"
#include "gui/widgets/Widget.h"

#include "plugin/parameters/Kinds.h"

namespace
{
using namespace TQ;
using namespace TQ::GUI;

// Rounds to a whole percent, so 0.37f, which times 100 may not be exactly 37, still shows "37 %".
juce::String percentText(float value)
{
    return juce::String(juce::roundToInt(value * 100)) + " %";
}

juce::String tipPicture()
{
    return Gallery::picturePrefix() + "ToolTipBack.svg";
}

// Three value labels as the product editor shows them, at 0, 37 and 100 %.
struct ValueLabels : Widget
{
    ValueLabels()
    {
        addAndMakeVisible(back);
        for (float v : {0.0f, 0.37f, 1.0f})
        {
            // Held by pointer so that the value's address stays the same while the vector grows;
            // the connector below is built on a reference to it.
            params.push_back(std::make_unique<Gallery::Value>(v, percentText));
            labels.push_back(std::make_unique<ToolTips::ValueLabelWithBackground>(
                Parameters::Connector(*params.back()), tipPicture(), "Montserrat-SemiBold.ttf"));
            addAndMakeVisible(*labels.back());
        }
        // A fourth label, without a picture or font of its own, tied to the same 37 % value as the
        // second one.
        auto plain = std::make_unique<ToolTips::DummyValueLabel>(Parameters::Connector(*params[1]));
        addAndMakeVisible(*plain);
        // Moved last, because plain is null afterwards and the call above still needs it.
        labels.push_back(std::move(plain));
    }
    void resized() override
    {
        back.setBounds(getLocalBounds());
        // The editor's value box: 6 % x 6 % of the 960 x 540 root.
        const int w = juce::roundToInt(960 * 0.06f), h = juce::roundToInt(540 * 0.06f);
        // The box rounds to 58 x 32 pixels (57.6 and 32.4), and the labels start 108 pixels apart:
        // at x = 40, 148, 256 and 364, centred vertically.
        for (size_t i = 0; i < labels.size(); ++i)
            labels[i]->setBounds(40 + (int) i * (w + 50), getHeight() / 2 - h / 2, w, h);
    }
    Plugins::Tambrix::TXSolidFillStroke back{"PanelBack"};
    // Declared before the labels so that it is destroyed after them; the labels' connectors refer
    // to these values.
    std::vector<std::unique_ptr<Gallery::Value>> params;
    std::vector<std::unique_ptr<ToolTips::ValueLabel>> labels;
};

struct ButtonsAndMeters : Widget
{
    ButtonsAndMeters()
    {
        addAndMakeVisible(back);
        for (auto* b : {&name, &licence, &longName})
            addAndMakeVisible(b);
        for (size_t i = 0; i < sources.size(); ++i)
        {
            // The cube makes the low levels much smaller: 0.1, 0.45, 0.8 and 1 become about 0.001,
            // 0.091, 0.512 and 1.
            const float level = std::pow(levels[i], 3.0f);
            sources[i].set(level, level);
            meters.push_back(std::make_unique<Visualizers::MeterBar>(sources[i]));
            addAndMakeVisible(*meters.back());
            // Stepped by hand, and only once the source has its level; ticking earlier would step
            // the reader on a source not yet set.
            meters.back()->getReader().tick();
            meters.back()->getReader().tick();
        }
    }
    void resized() override
    {
        back.setBounds(getLocalBounds());
        name.setBounds(30, 40, 180, 32);
        licence.setBounds(220, 40, 80, 32);
        longName.setBounds(30, 90, 120, 32);
        // The meters are 14 pixels wide with gaps of 14, starting at x = 330, 358, 386 and 414, to
        // the right of the buttons.
        for (size_t i = 0; i < meters.size(); ++i)
            meters[i]->setBounds(330 + (int) i * 28, 40, 14, 190);
    }
    Plugins::Tambrix::TXSolidFillStroke back{"PanelBack"};
    TextButton name{"JUCE", {}};
    TextButton licence{"License", {}};
    TextButton longName{"A name too long for its button", {}};
    // Paired by index with levels, so both arrays need the same length. Declared before the
    // meters, which are built on references to these sources and are destroyed first.
    std::array<Audio::LevelMeterSource, 4> sources;
    std::array<float, 4> levels{0.1f, 0.45f, 0.8f, 1.0f};
    std::vector<std::unique_ptr<Visualizers::MeterBar>> meters;
};

struct Rows : ItemList::DataBase
{
    bool isVertical() override { return true; }
    int getNumItems() override { return 30; }
    float getRelativeItemSize() override { return 0.1f; }
    void setViewPosition(juce::Point<int> p) override { position = p; }
    juce::Point<int> getViewPosition() override { return position; }
    // Returns a new component without keeping a pointer to it, so the caller must take ownership.
    // The index counts from 0 and the text from 1: index 0 reads "Pattern 1".
    juce::Component* createItemComponent(int index) override
    {
        return new TextButton("Pattern " + juce::String(index + 1), {});
    }
    // Draws only a frame, two pixels thick and inside the area, so the row's own button stays
    // visible.
    void paintSelection(juce::Graphics& g, juce::Rectangle<int> area) override
    {
        g.setColour(juce::Colour(0xffd7dbf6));
        g.drawRect(area, 2);
    }
    Events::Broadcaster& getBroadcaster() override { return broadcaster; }
    juce::Point<int> position;
    Events::Broadcaster broadcaster;
};

struct ListPage : Widget
{
    ListPage()
    {
        addAndMakeVisible(back);
        addAndMakeVisible(list);
    }
    void resized() override
    {
        back.setBounds(getLocalBounds());
        list.setBounds(getLocalBounds().reduced(20));
    }
    Plugins::Tambrix::TXSolidFillStroke back{"PanelBack"};
    ItemList::Specialized<Rows> list;
};

// These objects are set up during static initialisation, but they carry functions that make the
// pages, so no widget is built until such a function is called.
const Gallery::Registrar valueLabels{{"value-labels", [] { return std::make_unique<ValueLabels>(); }}};
const Gallery::Registrar buttonsAndMeters{{"buttons-meters", [] { return std::make_unique<ButtonsAndMeters>(); }}};
const Gallery::Registrar list{{"item-list", [] { return std::make_unique<ListPage>(); }, 480, 270, {"desktop", "tablet"},
                              {"light", "dark"}, [](juce::Component& page) {
                                  // The first list is the page's member and the second is the one
                                  // inside it. The cast is to a reference, so a page of another
                                  // type would throw std::bad_cast.
                                  auto& l = dynamic_cast<ListPage&>(page).list.list;
                                  // Counted from 0, so the row marked as selected is "Pattern 3".
                                  l.getItems().selectOnly(2);
                              }}};
const Gallery::Registrar licences{{"licences-window",
                                   [] { return std::make_unique<OpenSourceLicenses::Contents>(); }, 600, 400}};
} // namespace
