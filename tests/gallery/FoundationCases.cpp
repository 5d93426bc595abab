// The toolkit's own pages: fills, pictures, a fade caught half-way and a
// zoomed scroller.

#include "Gallery.h"

#include "gui/containers/Animated.h"
#include "gui/images/Images.h"
#include "gui/scrolling/ScrollingComp.h"
#include "gui/skins/SolidFill.h"
#include "gui/widgets/Widget.h"

namespace
{
using namespace TQ::GUI;

// Shows the toolkit's basic drawing parts on small pages that share one frame, a background with a
// title. Each page adds its items in its constructor and places them in resized(), where it calls
// layoutPage() first for the frame; three of them then use layoutRow() for captioned items. Pages
// are made anew for each skin, so pictures chosen at construction fit the skin in force. The fade
// page also relies on its case's prepare step to move the animation on.
const juce::Colour textColour{0xffd7dbf6};

// A caption in the editor's font, its height relative to the editor's.
struct Caption : juce::Component
{
    explicit Caption(juce::String t, const char* face = "Montserrat-SemiBold.ttf") : text(std::move(t)), fontFile(face)
    {
        setInterceptsMouseClicks(false, false);
    }
    void paint(juce::Graphics& g) override
    {
        g.setColour(textColour);
        g.setFont(TQ::Gallery::font(fontFile, 14.0f));
        // The text height comes from the last argument: 0.026 of a 540-high editor is about 14,
        // the size the font was fetched at.
        Utils::drawTextRelative(g, text, *this, juce::Justification::centred, 0.026f);
    }
    juce::String text;
    const char* fontFile;
};

// A page: the skin's panel colour behind its items and a title on top.
struct Page : Widget
{
    explicit Page(const juce::String& title) : heading(title, "Montserrat-Bold.ttf")
    {
        // Added before the title and before the items of derived pages, so it stays behind them
        // all.
        addAndMakeVisible(back);
        addAndMakeVisible(heading);
    }
    // Page doesn't override resized() itself: a derived page has to call this from its own, or the
    // background and title keep empty bounds.
    void layoutPage()
    {
        back.setBounds(getLocalBounds());
        heading.setBounds(0, 6, getWidth(), 28);
    }
    Plugins::Tambrix::TXSolidFillStroke back{"PanelBack"};
    Caption heading;
};

// Four items in a row under the title, each with its caption below.
void layoutRow(juce::Component& page, std::vector<juce::Component*> items, std::vector<Caption*> captions, int top,
               int size)
{
    const int n = (int) items.size();
    // The space left over is split into n + 1 equal gaps, rounded down. Four items of 88 on a
    // 480-wide page give (480 - 352) / 5 = 25, so they start at x = 25, 138, 251 and 364.
    const int gap = (page.getWidth() - n * size) / (n + 1);
    for (int i = 0; i < n; ++i)
    {
        const int x = gap + i * (size + gap);
        items[(size_t) i]->setBounds(x, top, size, size);
        // Captions may be fewer than the items, or null for an item without one. Each reaches half
        // a gap to either side, so with a gap of 25 the first spans 13 to 126 and the next starts
        // at 126: they meet without overlapping.
        if (i < (int) captions.size() && captions[(size_t) i] != nullptr)
            captions[(size_t) i]->setBounds(x - gap / 2, top + size + 6, size + gap, 22);
    }
}

struct FillsPage : Page
{
    FillsPage() : Page("Fills")
    {
        for (auto* c : std::initializer_list<juce::Component*>{&fill, &stroke, &product, &outlined, &fillCaption,
                                                               &strokeCaption, &productCaption, &outlineCaption})
            addAndMakeVisible(*c);
        outlined.debugOutline = true;
        outlined.addAndMakeVisible(inner);
    }
    void resized() override
    {
        layoutPage();
        layoutRow(*this, {&fill, &stroke, &product, &outlined},
                  {&fillCaption, &strokeCaption, &productCaption, &outlineCaption}, 70, 88);
        // Comes after layoutRow(), which gives the outlined widget its size: 88 less 14 on each
        // side leaves a 60-unit square, placed relative to that widget, its parent.
        inner.setBounds(outlined.getLocalBounds().reduced(14));
    }
    Generic::SolidFill fill{"PluginBack"};
    Generic::SolidFillStroke stroke{"PluginBack"};
    Plugins::Tambrix::TXSolidFillStroke product{"PluginBack"};
    Widget outlined;
    Generic::SolidFill inner{"PluginBack"};
    Caption fillCaption{"Fill"}, strokeCaption{"Fill + stroke"}, productCaption{"Panel"}, outlineCaption{"Outline"};
};

struct ImagesPage : Page
{
    ImagesPage() : Page("Pictures")
    {
        // Starts each file name below, so in the dark skin the first glyph is DarkModePlus.svg, on
        // the tablet too.
        const auto prefix = TQ::Gallery::picturePrefix();
        for (const char* glyph : {"Plus", "Minus", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Check", "Close"})
            glyphs.push_back(std::make_unique<DynamicImage>(TQ::Binaries::Resource{prefix + glyph + ".svg"}, 36));
        for (const char* state : {"OnNormal", "OffNormal", "OnHover", "OffHover", "OnPressed", "OffPressed"})
            states.push_back(
                std::make_unique<DynamicImage>(TQ::Binaries::Resource{prefix + "PlusButton" + state + ".svg"}, 36));
        for (auto& g : glyphs)
            addAndMakeVisible(*g);
        for (auto& s : states)
            addAndMakeVisible(*s);
        for (auto* c : std::initializer_list<juce::Component*>{&raster, &centred, &stretched, &rasterCaption,
                                                               &centredCaption, &stretchedCaption})
            addAndMakeVisible(*c);
        // Both SVG items load the same picture; the placement is set on this one alone, so the row
        // shows the difference.
        centred.setPlacement(36);
    }
    void resized() override
    {
        layoutPage();
        const int cell = 36;
        for (size_t i = 0; i < glyphs.size(); ++i)
            glyphs[i]->setBounds(24 + (int) i * (cell + 20), 44, cell, cell);
        for (size_t i = 0; i < states.size(); ++i)
            states[i]->setBounds(24 + (int) i * (cell + 20), 96, cell, cell);
        layoutRow(*this, {&raster, &centred, &stretched}, {&rasterCaption, &centredCaption, &stretchedCaption}, 150,
                  80);
    }
    std::vector<std::unique_ptr<DynamicImage>> glyphs, states;
    ImageComponent raster{"GalleryChecker.png"};
    SVGImage centred{"GalleryWide.svg", "BinaryData"};
    SVGImage stretched{"GalleryWide.svg", "BinaryData"};
    Caption rasterCaption{"Raster"}, centredCaption{"Centred"}, stretchedCaption{"Stretched"};
};

// A panel caught in the middle of its fade-in, beside one at rest.
struct FadePage : Page
{
    struct Card : juce::Component
    {
        Card() : caption("Kit")
        {
            addAndMakeVisible(back);
            addAndMakeVisible(caption);
        }
        void resized() override
        {
            back.setBounds(getLocalBounds());
            caption.setBounds(getLocalBounds());
        }
        Plugins::Tambrix::TXSolidFillStroke back{"PluginBack"};
        Caption caption;
    };

    FadePage() : Page("Fade")
    {
        for (auto* c : std::initializer_list<juce::Component*>{&fading, &still, &fadingCaption, &stillCaption})
            addAndMakeVisible(*c);
        fading.show<Card>();
        still.show<Card>();
        // advance() returns false once the fade has ended, so this runs it to its end at once. The
        // other panel is left at its start for the prepare step.
        while (still.advance())
        {
        }
    }
    void resized() override
    {
        layoutPage();
        layoutRow(*this, {&fading, &still}, {&fadingCaption, &stillCaption}, 60, 150);
    }
    Animated::FadeInOut fading, still;
    Caption fadingCaption{"Six ticks in"}, stillCaption{"At rest"};
};

// Numbered cells, so that the zoomed part shows where it is.
struct Grid : juce::Component
{
    void paint(juce::Graphics& g) override
    {
        const int columns = 8, rows = 4;
        // Float sizes let the cells fill the grid with no strip left over when the width isn't a
        // multiple of 8.
        const float w = (float) getWidth() / columns, h = (float) getHeight() / rows;
        g.setFont(TQ::Gallery::font("Montserrat-Regular.ttf", juce::jmin(w, h) * 0.3f));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
            {
                const juce::Rectangle<float> cell(c * w, r * h, w, h);
                g.setColour(juce::Colour((r + c) % 2 == 0 ? 0xff30306a : 0xff282858));
                g.fillRect(cell);
                g.setColour(textColour);
                // Counts from 1 along the rows: row 2, column 3 shows 2 * 8 + 3 + 1 = 20, and the
                // last cell 32.
                g.drawText(juce::String(r * columns + c + 1), cell, juce::Justification::centred, false);
            }
        g.setColour(juce::Colour(0xff323262));
        g.drawRect(getLocalBounds().toFloat(), 2.0f);
    }
};

struct ScrollerPage : Page
{
    ScrollerPage() : Page("Zoomed scroller")
    {
        // The factors noted here fit a linear scale from 1 up to the state's 10 and 7: 1 + 9 / 3 =
        // 4 and 1 + 6 / 6 = 2.
        state.zoomX.value = 1.0f / 3.0f; // 4 times across
        state.zoomY.value = 1.0f / 6.0f; // 2 times down
        state.scrollX.value = 0.5f;
        state.scrollY.value = 0.5f;
        addAndMakeVisible(frame);
        addAndMakeVisible(view);
        addAndMakeVisible(caption);
    }
    void resized() override
    {
        layoutPage();
        const auto area = juce::Rectangle<int>(40, 44, getWidth() - 80, getHeight() - 84);
        frame.setBounds(area.expanded(2));
        view.setBounds(area);
        caption.setBounds(0, getHeight() - 34, getWidth(), 24);
    }
    TQ::GUI::Scrolling::State state{10.0f, 7.0f};
    Generic::SolidFillStroke frame{"PluginBack"};
    Grid grid;
    // Built from the grid and the state, so both have to be declared above it; it is then
    // destroyed before them.
    Scrolling::Comp view{grid, state};
    Caption caption{"4x across, 2x down, centred"};
};

const TQ::Gallery::Registrar fills{{"fills", [] { return std::make_unique<FillsPage>(); }, 480, 270, {"desktop", "tablet"}, {"light", "dark"}, {}}};
const TQ::Gallery::Registrar images{{"images", [] { return std::make_unique<ImagesPage>(); }, 480, 270, {"desktop", "tablet"}, {"light", "dark"}, {}}};
const TQ::Gallery::Registrar fade{{"fade",
                                   [] { return std::make_unique<FadePage>(); },
                                   480,
                                   270,
                                   {"desktop", "tablet"},
                                   {"light", "dark"},
                                   [](juce::Component& page)
                                   {
                                       auto& f = dynamic_cast<FadePage&>(page).fading;
                                       // The count has to agree with the caption "Six ticks in".
                                       // Both scales are drawn from the same page, with no
                                       // advance() call between them.
                                       for (int i = 0; i < 6; ++i)
                                           f.advance();
                                   }}};
const TQ::Gallery::Registrar scroller{{"scroller", [] { return std::make_unique<ScrollerPage>(); }, 480, 270, {"desktop", "tablet"}, {"light", "dark"}, {}}};
} // namespace
