// Real image buttons of every class held in each of their six states (on
// and off, each normal, hovered and pressed; a click button only ever shows
// its off states, so its on cells stay empty), and the product's composites:
// the folder button, the sample selector, the preset arrow pairs, the
// pattern header's buttons, the lane backgrounds and the tablet new-lane
// button.

#include "Gallery.h"
#include "GalleryValue.h"

#include "editor/toolbar/widgets/Captions.h"
#include "editor/toolbar/widgets/Composites.h"
#include "editor/toolbar/widgets/Outlines.h"
#include "editor/toolbar/widgets/PresetArrows.h"
#include "editor/toolbar/widgets/Shapes.h"

#include "foundation/files/DevFolder.h"
#include "gui/images/ImageMaps.h"
#include "gui/skins/Skins.h"
#include "gui/skins/SolidFill.h"
#include "plugin/PresetTestSupport.h"
#include "support/gui/TestRoot.h"

namespace
{
using namespace TQ;
using namespace TQ::GUI::Plugins::Tambrix;
namespace Skins = TQ::GUI::Plugins::Tambrix::ButtonSkins;

// A caption of the page, in the product's control style.
std::unique_ptr<ControlLabel> caption(const juce::String& text)
{
    // The label is not yet on a page: the caller keeps it and adds it.
    auto label = std::make_unique<ControlLabel>(text);
    label->justification = juce::Justification::centredLeft;
    return label;
}

// Holds a button's toggle in one value and mouse state.
void hold(GUI::Buttons::TransparentToggle& toggle, int mouseState)
{
    // Sets only the mouse state, 0 normal, 1 hovered, 2 pressed; on or off comes from the value
    // the button was connected to. The trigger comes after the assignment, so listeners that read
    // the state find the new one.
    toggle.mouseState = mouseState;
    toggle.broadcaster.trigger();
}

// Loads the layouts the page's widgets place their children by into the
// root, then builds the page (in developer mode a widget lays itself out as
// soon as it joins a parent, and its entries must be there).
struct LoadingPage : GUI::Widget
{
    // Waits for a TestRoot as direct parent, since the layouts are loaded into that. The order is
    // fixed: load, build, ready, then the layout.
    void parentHierarchyChanged() override
    {
        GUI::Widget::parentHierarchyChanged();
        auto* root = dynamic_cast<Test::GUI::TestRoot*>(getParentComponent());
        if (root == nullptr || built)
            return;
        // Set before the loading and building, so that a further change of parents cannot start a
        // second build.
        built = true;
        if (tablet)
            root->load({"MobileSoundsModule.json", "MobileTopToolbar.json", "MobilePattern.json",
                        "MobileKitModule.json", "MobileRandomizerModule.json"});
        else
            root->load({"SoundModule.json", "TopToolbar.json", "Pattern.json", "KitModule.json"});
        build();
        // Set only after build returns. A resized that arrives while the children are being made
        // sees false and leaves the pointers that are still null alone.
        ready = true;
        // The size may have been set while ready was still false, when resized placed only the
        // background, so the children are placed now.
        resized();
    }
    virtual void build() = 0;

    // The page's captions, in the order resized places them.
    void addCaptions(std::initializer_list<const char*> texts)
    {
        // Appends, so a caption's position in the list is its index in labels; moving a text here
        // means changing the index in resized too.
        for (const char* t : texts)
        {
            labels.push_back(caption(t));
            addAndMakeVisible(*labels.back());
        }
    }

    std::vector<std::unique_ptr<ControlLabel>> labels;
    // Read once for the page, so that the layouts loaded, the children built and the sizes given
    // follow the same form.
    const bool tablet = DevFolder::isMobileForced();
    bool built = false; // the layouts asked for
    bool ready = false; // and the page's children made
};

// A table of buttons, one row for each skin in [first, last) and six cells to a row. The two
// bounds let several pages share the skin table.
struct StatesPage : LoadingPage
{
    StatesPage(int firstRow, int lastRow)
        : first(firstRow), last(lastRow), folder(Test::freshFolder("gallery-arrows")), preset(folder)
    {
    }

    void build() override
    {
        addAndMakeVisible(back);
        for (const char* s : {"normal", "hover", "pressed"})
        {
            // One state caption goes with two headers, so headers h and h + 1 of a pair belong to
            // states h / 2. On comes before off, as in the cells of addRow.
            states.push_back(caption(s));
            states.back()->justification = juce::Justification::centred;
            addAndMakeVisible(*states.back());
            for (const char* h : {"on", "off"})
            {
                headers.push_back(caption(h));
                headers.back()->justification = juce::Justification::centred;
                addAndMakeVisible(*headers.back());
            }
        }
        const auto& all = Skins::getAll();
        // Stops at the end of the table as well, so a page whose range reaches past it has fewer
        // rows.
        for (int i = first; i < last && i < int(all.size()); ++i)
            addRow(all[std::size_t(i)]);
    }

    void addRow(const Skins::Skin& skin)
    {
        Row row;
        row.aspect = aspectOf(skin);
        row.label = caption(skin.className);
        addAndMakeVisible(*row.label);
        // Held as a std::string so that the comparisons below are by content.
        const std::string cls = skin.className;
        for (int cell = 0; cell < 6; ++cell)
        {
            // Even cells are on and odd ones off, and each pair shares a mouse state. Cell 3, for
            // example, has 3 % 2 = 1, so off, and 3 / 2 = 1, so hovered.
            const bool on = cell % 2 == 0;
            const int mouse = cell / 2; // normal, hover, pressed
            if (on && skin.binding == Skins::Binding::click)
            {
                // An empty pointer holds the place, so the off cells keep their odd indices and
                // stand under their headers. Code that walks the cells has to test for null.
                row.cells.emplace_back();
                continue;
            }
            std::unique_ptr<juce::Component> button;
            // Points into the button made below. The button lives on the heap, so moving its
            // unique_ptr into the row does not move the toggle.
            GUI::Buttons::TransparentToggle* toggle = nullptr;
            if (cls == "NextArrow" || cls == "PreviousArrow")
            {
                // The cast gives both branches one pointer type, as the two arrow classes are
                // unrelated but for their base. The arrows work on a preset, so they cannot be
                // made as plain image buttons.
                auto* arrow = cls == "NextArrow"
                                  ? static_cast<GUI::PresetControls::ArrowButtonBase*>(new NextArrow(preset))
                                  : new PreviousArrow(preset);
                toggle = &arrow->toggle;
                button.reset(arrow);
            }
            else if (skin.binding == Skins::Binding::click)
            {
                auto* b = new ImageButton(skin.className, CallbackFunc([] {}));
                toggle = &b->getToggle().toggle;
                button.reset(b);
            }
            else
            {
                // Each cell has a bool of its own, fixed to on or off. It sits on the heap because
                // a std::vector<bool> has no bool objects to connect to, and a growing vector
                // would move its elements.
                values.push_back(std::make_unique<bool>(on));
                auto* b = new ImageButton(skin.className, Parameters::Connector(*values.back()));
                toggle = &b->getToggle().toggle;
                button.reset(b);
            }
            addAndMakeVisible(*button);
            hold(*toggle, mouse);
            row.cells.push_back(std::move(button));
        }
        // A row owns its components through unique_ptr and so can be moved but not copied.
        rows.push_back(std::move(row));
    }

    // The row's width over height, from its resting picture, so that a wide
    // picture (a logo, a switch, a caption button) keeps its shape.
    static float aspectOf(const Skins::Skin& skin)
    {
        // The off, normal picture stands for the whole row, chosen for the skin and form in force,
        // so all six cells get one width.
        const juce::String name = Skins::select(skin, GUI::Skins::isDarkMode(), DevFolder::isMobileForced())[Skins::offNormal];
        const auto info = Binaries::getBinaryInfo(name, "BinaryData");
        // With no such resource the row falls back to a square, as it does below for a picture
        // that cannot be read.
        if (info.data == nullptr)
            return 1.0f;
        if (!name.endsWith(".svg"))
        {
            const auto image = Binaries::StaticImageMap::getImage(info);
            return image.isValid() ? float(image.getWidth()) / float(image.getHeight()) : 1.0f;
        }
        // An SVG is read as XML for its size, without drawing it. A width of 60 and a height of 20
        // give 3; with neither attribute both default to 1 and the row is square.
        const auto xml = juce::parseXML(juce::String::createStringFromData(info.data, int(info.size)));
        if (xml == nullptr)
            return 1.0f;
        const float w = float(xml->getDoubleAttribute("width", 1.0)), h = float(xml->getDoubleAttribute("height", 1.0));
        // A zero height would make the division meaningless, so it counts as square too.
        return h > 0.0f ? w / h : 1.0f;
    }

    void resized() override
    {
        back.setBounds(getLocalBounds());
        if (!ready)
            return;
        const int cellHeight = 28, widest = 84, gap = 8, labelWidth = 170, top = 44, left = 16;
        // Over each pair of on and off cells, its mouse state.
        for (std::size_t h = 0; h < headers.size(); ++h)
        {
            // Header h lands over cell h: for h = 3 the offset is 1 * 2 * 92 + 1 * 92 = 276, the
            // same as 3 * 92 for the cell. Both formulas use the same constants and must change
            // together.
            const int x = left + labelWidth + int(h / 2) * 2 * (widest + gap) + int(h % 2) * (widest + gap);
            // Only the first header of a pair places the state caption, which spans both cells and
            // the gap: 2 * 84 + 8 = 176.
            if (h % 2 == 0)
                states[h / 2]->setBounds(x, 6, 2 * widest + gap, 16);
            headers[h]->setBounds(x, 22, widest, 16);
        }
        for (std::size_t r = 0; r < rows.size(); ++r)
        {
            // Rows are 38 apart, so the thirteenth starts at 44 + 12 * 38 = 500 and ends at 528,
            // inside a page 540 high.
            const int y = top + int(r) * (cellHeight + 10);
            rows[r].label->setBounds(left, y, labelWidth - 6, cellHeight);
            // The width follows the aspect at a fixed height of 28, held between 28 and 84. An
            // aspect of 2 gives 56, centred in its cell by an offset of 14; an aspect of 4 would
            // give 112 and is cut to 84.
            const int width = juce::jlimit(cellHeight, widest, juce::roundToInt(float(cellHeight) * rows[r].aspect));
            for (std::size_t c = 0; c < rows[r].cells.size(); ++c)
                if (rows[r].cells[c] != nullptr)
                    rows[r].cells[c]->setBounds(left + labelWidth + int(c) * (widest + gap) + (widest - width) / 2, y,
                                                width, cellHeight);
        }
    }

    // One skin's line of the table. The cells are always six, with null where a click button has
    // no on state.
    struct Row
    {
        std::unique_ptr<ControlLabel> label;
        std::vector<std::unique_ptr<juce::Component>> cells;
        float aspect = 1.0f;
    };
    const int first, last;
    // Must stay above preset: members are initialised in the order of declaration, and preset is
    // built from this folder.
    juce::File folder;
    Test::FolderDocument preset;
    TXSolidFillStroke back{"PanelBack"};
    std::vector<std::unique_ptr<ControlLabel>> states, headers;
    // Stands above rows, so the buttons are destroyed before the bools they are connected to.
    std::vector<std::unique_ptr<bool>> values;
    std::vector<Row> rows;
};

// The composites, at the editor's half scale, each over the panel it
// stands on; the layouts they place their children by are loaded first.
struct CompositesPage : LoadingPage
{
    // The folder member is passed to preset, so it has to be declared, and thus initialised,
    // first.
    CompositesPage() : folder(Test::freshFolder("gallery-composites")), preset(folder) {}

    void build() override
    {
        addAndMakeVisible(back);
        load = std::make_unique<LoadButton>(CallbackFunc([] {}));
        selector = std::make_unique<NextPrevOSCWidget>(Parameters::Connector(sample));
        toolbarArrows = std::make_unique<NextPrevWidget>(preset);
        kitArrows = std::make_unique<NextPrevKit>(preset);
        header = std::make_unique<HeaderButtons>(CallbackFunc([] {}), CallbackFunc([] {}), CallbackFunc([] {}));
        laneBox = std::make_unique<LaneBoxBackground>();
        laneOperate = std::make_unique<LaneOperateBackground>(CallbackFunc([] {}));
        newLane = std::make_unique<MobileNewLane>(CallbackFunc([] {}));
        upDown = std::make_unique<UpDownWidget>();
        // The widgets have different types, so the list names the base pointer type and each one
        // converts to it. Their owners remain the members.
        for (juce::Component* c : std::initializer_list<juce::Component*>{
                 load.get(), selector.get(), toolbarArrows.get(), kitArrows.get(), header.get(), laneBox.get(),
                 laneOperate.get(), newLane.get(), upDown.get()})
            addAndMakeVisible(*c);
        // This pair is built on the tablet only, the form for which LoadingPage loads the
        // randomizer layout. On the desktop the pointer stays null.
        if (tablet)
        {
            randomizerArrows = std::make_unique<NextPrevRandomizer>(preset);
            addAndMakeVisible(*randomizerArrows);
        }
        // All ten captions are made in both forms, so the indices in resized stay the same; the
        // last one is hidden where its widget is absent.
        addCaptions({"LoadButton", "NextPrevOSCWidget", "NextPrevWidget", "NextPrevKit", "HeaderButtons",
                     "LaneBoxBackground", "LaneOperateBackground", "MobileNewLane", "UpDownWidget",
                     "NextPrevRandomizer"});
    }

    void resized() override
    {
        back.setBounds(getLocalBounds());
        // Until build is done the widget pointers used below are null.
        if (!ready)
            return;
        // Sizes are the design entries' at half scale.
        const auto labelAt = [this](std::size_t i, int x, int y) { labels[i]->setBounds(x, y, 200, 16); };
        labelAt(0, 20, 10);
        load->setBounds(20, 30, tablet ? 90 : 40, tablet ? 75 : 30);
        labelAt(1, 160, 10);
        selector->setBounds(160, 30, tablet ? 240 : 375, tablet ? 35 : 18);
        labelAt(2, 20, 120);
        toolbarArrows->setBounds(20, 150, tablet ? 265 : 200, tablet ? 50 : 40);
        labelAt(3, 320, 120);
        kitArrows->setBounds(320, 150, tablet ? 300 : 75, tablet ? 33 : 25);
        labelAt(4, 20, 230);
        header->setBounds(20, 250, 200, 30);
        labelAt(5, 620, 10);
        laneBox->setBounds(620, 30, 40, 290);
        labelAt(6, 790, 10);
        laneOperate->setBounds(790, 30, 40, 290);
        labelAt(7, 20, 310);
        newLane->setBounds(20, 330, 40, 48);
        labelAt(8, 200, 310);
        upDown->setBounds(200, 330, 8, 115);
        // The null test stands for the form: with no randomizer arrows, the caption at index 9 is
        // hidden instead of standing alone.
        if (randomizerArrows != nullptr)
        {
            labelAt(9, 320, 310);
            randomizerArrows->setBounds(320, 330, 235, 75);
        }
        else
            labels[9]->setVisible(false);
    }

    juce::File folder;
    Test::FolderDocument preset;
    // The text ignores the value, so the selector has a sample name to show without any sample
    // being loaded. Declared before selector, so it outlives it.
    Gallery::Value sample{0.5f, [](float) { return juce::String("Kick Deep"); }};
    TXSolidFillStroke back{"PanelBack"};
    std::unique_ptr<LoadButton> load;
    std::unique_ptr<NextPrevOSCWidget> selector;
    std::unique_ptr<NextPrevWidget> toolbarArrows;
    std::unique_ptr<NextPrevKit> kitArrows;
    std::unique_ptr<NextPrevRandomizer> randomizerArrows;
    std::unique_ptr<HeaderButtons> header;
    std::unique_ptr<LaneBoxBackground> laneBox;
    std::unique_ptr<LaneOperateBackground> laneOperate;
    std::unique_ptr<MobileNewLane> newLane;
    std::unique_ptr<UpDownWidget> upDown;
};

// The list-item outlines (the hover one at rest and lit), the dimming of a
// switched-off section over its controls, the filled shapes in drum colours
// and the captions and captioned buttons.
struct OverlaysPage : LoadingPage
{
    // The hover outline as the pointer lights it.
    struct LitHover : HoverRect
    {
        // The colour is set directly, so the lit look needs no pointer over the component.
        LitHover() { colour = juce::Colour(0xff6969ac); }
    };

    void build() override
    {
        addAndMakeVisible(back);
        // Items, outlines and the first four captions are parallel lists: index i of each belongs
        // to the same line. Another outline needs another item and a caption at the matching
        // place.
        for (int i = 0; i < 4; ++i)
        {
            items.push_back(std::make_unique<GUI::Generic::SolidFill>("LaneBoxBackground"));
            addAndMakeVisible(*items.back());
        }
        outlines.push_back(std::make_unique<HoverRect>());
        outlines.push_back(std::make_unique<LitHover>());
        outlines.push_back(std::make_unique<SelectedRect>());
        outlines.push_back(std::make_unique<ArmedRect>());
        // Added after the items, so the outlines are drawn over them; siblings are painted in the
        // order they were added.
        for (auto& o : outlines)
            addAndMakeVisible(*o);
        for (int i = 0; i < 3; ++i)
        {
            // Only the middle switch is on, so the dimming is seen over both states.
            switches.push_back(std::make_unique<bool>(i == 1));
            toggles.push_back(std::make_unique<ToggleOnOff>(Parameters::Connector(*switches.back())));
            addAndMakeVisible(*toggles.back());
        }
        // Added after the toggles so that it lies on top of them. sectionOn is false, which is the
        // switched-off state the page is to show.
        bypass = std::make_unique<GUI::Shapes::BypassModuleComponent>(Parameters::Connector(sectionOn));
        addAndMakeVisible(*bypass);
        circle = std::make_unique<GUI::Shapes::FilledCircle>("KickColor");
        rect = std::make_unique<GUI::Shapes::FilledRect>("SnareColor");
        addAndMakeVisible(*circle);
        addAndMakeVisible(*rect);
        rectangle = std::make_unique<RectangleButton>("Save", CallbackFunc([] {}));
        small = std::make_unique<SmallRectangleButton>("All", CallbackFunc([] {}));
        header = std::make_unique<HeaderLabel>("Kit");
        control = std::make_unique<ControlLabel>("Cutoff");
        for (juce::Component* c : std::initializer_list<juce::Component*>{rectangle.get(), small.get(), header.get(), control.get()})
            addAndMakeVisible(*c);
        // The first four texts follow the order of outlines; the others are placed by number in
        // resized.
        addCaptions({"HoverRect", "hovered", "SelectedRect", "ArmedRect", "BypassModuleComponent (off)",
                     "FilledCircle, FilledRect", "RectangleButton", "SmallRectangleButton",
                     "HeaderLabel, ControlLabel"});
    }

    void resized() override
    {
        back.setBounds(getLocalBounds());
        if (!ready)
            return;
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            // The item and its outline get the same rectangle. For i = 3 it starts at y = 180, and
            // the caption stands 7 lower, level with the middle of the 30 high item.
            const juce::Rectangle<int> area(20, 30 + int(i) * 50, 200, 30);
            items[i]->setBounds(area);
            outlines[i]->setBounds(area);
            labels[i]->setBounds(230, area.getY() + 7, 160, 16);
        }
        labels[4]->setBounds(420, 10, 240, 16);
        for (std::size_t i = 0; i < toggles.size(); ++i)
            toggles[i]->setBounds(420 + int(i) * 60, 40, 48, 24);
        // Covers all three toggles with a margin: they reach from x = 420 to 588 and y = 40 to 64,
        // this from 410 to 600 and 30 to 74.
        bypass->setBounds(410, 30, 190, 44);
        labels[5]->setBounds(420, 100, 240, 16);
        circle->setBounds(420, 124, 30, 30);
        rect->setBounds(470, 124, 30, 30);
        labels[6]->setBounds(20, 240, 200, 16);
        rectangle->setBounds(20, 260, 120, 36);
        labels[7]->setBounds(200, 240, 200, 16);
        small->setBounds(200, 260, 80, 24);
        labels[8]->setBounds(420, 240, 240, 16);
        header->setBounds(420, 260, 80, 30);
        control->setBounds(520, 260, 80, 30);
    }

    bool sectionOn = false;
    TXSolidFillStroke back{"PanelBack"};
    std::vector<std::unique_ptr<GUI::Generic::SolidFill>> items;
    std::vector<std::unique_ptr<juce::Component>> outlines;
    // On the heap for fixed addresses, and declared before toggles so that the values go last.
    std::vector<std::unique_ptr<bool>> switches;
    std::vector<std::unique_ptr<ToggleOnOff>> toggles;
    std::unique_ptr<GUI::Shapes::BypassModuleComponent> bypass;
    std::unique_ptr<GUI::Shapes::FilledCircle> circle;
    std::unique_ptr<GUI::Shapes::FilledRect> rect;
    std::unique_ptr<RectangleButton> rectangle;
    std::unique_ptr<SmallRectangleButton> small;
    std::unique_ptr<HeaderLabel> header;
    std::unique_ptr<ControlLabel> control;
};

// Makes a case for any page class; the trailing arguments go to the page's constructor.
template <class PageType, class... Args> Gallery::Case page(const char* name, int width, int height, Args... args)
{
    Gallery::Case c;
    c.name = name;
    // Captures by value, because the page is made later, when this function's parameters are gone.
    // Each call makes a new page.
    c.make = [=] { return std::make_unique<PageType>(args...); };
    c.width = width;
    c.height = height;
    return c;
}

// The four ranges join without gap or overlap, as the upper bound is excluded. Thirteen rows are
// what the height of 540 holds, and a table of more than 52 rows would need a further page.
const Gallery::Registrar states1{page<StatesPage>("product-button-states-1", 960, 540, 0, 13)};
const Gallery::Registrar states2{page<StatesPage>("product-button-states-2", 960, 540, 13, 26)};
const Gallery::Registrar states3{page<StatesPage>("product-button-states-3", 960, 540, 26, 39)};
const Gallery::Registrar states4{page<StatesPage>("product-button-states-4", 960, 540, 39, 52)};
const Gallery::Registrar composites{page<CompositesPage>("product-composites", 960, 460)};
const Gallery::Registrar overlays{page<OverlaysPage>("product-overlays-captions", 700, 320)};
} // namespace
