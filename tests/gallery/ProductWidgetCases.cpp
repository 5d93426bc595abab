// The product's image buttons, each class's six pictures in the skin and
// form in force (on, off, on-hover, off-hover, on-pressed, off-pressed as its
// table row names them; a blank cell is an entry left to the fallback), and
// the value bars at five values.

#include "Gallery.h"

#include "editor/toolbar/widgets/BarFill.h"
#include "editor/toolbar/widgets/ButtonSkins.h"

#include "foundation/files/DevFolder.h"
#include "gui/images/Images.h"
#include "gui/skins/Skins.h"
#include "gui/skins/SolidFill.h"

namespace
{
using namespace TQ::GUI;
namespace Skins = TQ::GUI::Plugins::Tambrix::ButtonSkins;
namespace BarFill = TQ::GUI::Plugins::Tambrix::BarFill;

struct Label : juce::Component
{
    // The label takes no clicks, for itself or for children, so it never stands in the way of the
    // mouse.
    explicit Label(juce::String t) : text(std::move(t)) { setInterceptsMouseClicks(false, false); }
    void paint(juce::Graphics& g) override
    {
        g.setColour(juce::Colour(0xffd7dbf6));
        g.setFont(TQ::Gallery::font("Montserrat-SemiBold.ttf", 11.0f));
        // Limited to one line: a class name too long for its 150 pixels is squeezed or shortened,
        // not wrapped.
        g.drawFittedText(text, getLocalBounds(), juce::Justification::centredLeft, 1);
    }
    juce::String text;
};

// One page of the table: rows [first, last).
struct ButtonsPage : juce::Component
{
    // Everything is made in the constructor, as these pictures need no layout from a root. The
    // range is cut at the end of the table.
    ButtonsPage(int first, int last)
    {
        addAndMakeVisible(back);
        const auto& all = Skins::getAll();
        for (int i = first; i < last && i < int(all.size()); ++i)
        {
            const auto& skin = all[std::size_t(i)];
            labels.push_back(std::make_unique<Label>(skin.className));
            addAndMakeVisible(*labels.back());
            const auto& names =
                Skins::select(skin, TQ::GUI::Skins::isDarkMode(), TQ::DevFolder::isMobileForced());
            // A row gets a cell for each name, in the order select gives them, which is also the
            // order from left to right.
            std::vector<std::unique_ptr<DynamicImage>> row;
            for (const char* name : names)
            {
                row.push_back(std::make_unique<DynamicImage>(TQ::Binaries::Resource{name}, 36));
                addAndMakeVisible(*row.back());
            }
            // Pushed once for each label, so labels[r] and cells[r] are the same skin.
            cells.push_back(std::move(row));
        }
    }
    void resized() override
    {
        back.setBounds(getLocalBounds());
        const int rowsPerColumn = 14;
        const int columnWidth = getWidth() / 2;
        const int cell = 26;
        for (std::size_t r = 0; r < cells.size(); ++r)
        {
            const int x = 10 + int(r / rowsPerColumn) * columnWidth;
            const int y = 8 + int(r % rowsPerColumn) * (cell + 11);
            labels[r]->setBounds(x, y, 150, cell);
            // Cells are 52 apart and 46 wide. The sixth ends at x + 155 + 260 + 46 = x + 461,
            // inside the column width of 480.
            for (std::size_t c = 0; c < cells[r].size(); ++c)
                cells[r][c]->setBounds(x + 155 + int(c) * (cell + 26), y, cell + 20, cell);
        }
    }
    Plugins::Tambrix::TXSolidFillStroke back{"PanelBack"};
    std::vector<std::unique_ptr<Label>> labels;
    std::vector<std::vector<std::unique_ptr<DynamicImage>>> cells;
};

struct Bar : juce::Component
{
    Bar(BarFill::Kind k, float value) : kind(k), v(value) {}
    void paint(juce::Graphics& g) override
    {
        // The fill is computed at each paint from the current size and skin, so nothing has to be
        // refreshed when the bounds change.
        const auto b = getLocalBounds().toFloat();
        BarFill::paint(g, BarFill::compute(kind, v, b.getWidth(), b.getHeight(), TQ::GUI::Skins::isDarkMode()), b);
    }
    BarFill::Kind kind;
    float v;
};

struct BarsPage : juce::Component
{
    BarsPage()
    {
        addAndMakeVisible(back);
        // Bars are stored kind by kind, five values each; resized walks the same two loops with
        // one running index.
        for (auto kind : kinds)
            for (float v : values)
            {
                bars.push_back(std::make_unique<Bar>(kind, v));
                addAndMakeVisible(*bars.back());
            }
    }
    void resized() override
    {
        back.setBounds(getLocalBounds());
        std::size_t i = 0;
        for (std::size_t k = 0; k < std::size(kinds); ++k)
            for (std::size_t v = 0; v < std::size(values); ++v, ++i)
            {
                // Decides the shape of the cell: lying bars are 70 by 22, standing ones 22 by 70,
                // and the knob kind is square. A new lying kind has to be added here.
                const bool horizontal = kinds[k] == BarFill::Kind::horizontal
                                        || kinds[k] == BarFill::Kind::bipolarHorizontal
                                        || kinds[k] == BarFill::Kind::bipolarHorizontalWhite;
                const int x = 20 + int(v) * 90;
                const int y = 14 + int(k) * 84;
                // The offsets roughly centre each shape in its place. The horizontal kind at 0.5
                // has k = 3 and v = 2, so x = 200 and y = 266, and its bounds are (200, 291, 70,
                // 22).
                bars[i]->setBounds(horizontal ? juce::Rectangle<int>(x, y + 25, 70, 22)
                                              : kinds[k] == BarFill::Kind::knobish
                                                    ? juce::Rectangle<int>(x + 5, y, 64, 64)
                                                    : juce::Rectangle<int>(x + 25, y, 22, 70));
            }
    }
    // The order is that of the rows on the page. Each further kind adds 84 to the height needed.
    static constexpr BarFill::Kind kinds[] = {BarFill::Kind::knobish, BarFill::Kind::vertical,
                                              BarFill::Kind::bipolarVertical, BarFill::Kind::horizontal,
                                              BarFill::Kind::bipolarHorizontal, BarFill::Kind::bipolarHorizontalWhite};
    static constexpr float values[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    Plugins::Tambrix::TXSolidFillStroke back{"PanelBack"};
    std::vector<std::unique_ptr<Bar>> bars;
};

TQ::Gallery::Case buttons(const char* name, int first, int last)
{
    TQ::Gallery::Case c;
    c.name = name;
    // The bounds are captured by value, as the page is made after this function has returned.
    c.make = [first, last] { return std::make_unique<ButtonsPage>(first, last); };
    c.width = 960;
    c.height = 540;
    return c;
}

// The split is by position in the table: 28 rows, as many as a page has places for, then the next
// 28.
const TQ::Gallery::Registrar toggles{buttons("product-buttons-1", 0, 28)};
const TQ::Gallery::Registrar clicks{buttons("product-buttons-2", 28, 56)};
const TQ::Gallery::Registrar valueBars{[] {
    TQ::Gallery::Case c;
    c.name = "product-value-bars";
    c.make = [] { return std::make_unique<BarsPage>(); };
    c.width = 480;
    c.height = 520;
    return c;
}()};
} // namespace
