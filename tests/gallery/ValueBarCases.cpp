// The value bars at five values each (vertical, round, bipolar, horizontal,
// the pan bar and the white swing bar) and the two zoomers.

#include "Gallery.h"
#include "GalleryValue.h"

#include "editor/toolbar/widgets/ValueBars.h"
#include "editor/toolbar/widgets/Zoomers.h"

#include "gui/skins/SolidFill.h"
#include "support/gui/TestRoot.h"

namespace
{
using namespace TQ;
using namespace TQ::GUI::Plugins::Tambrix;

juce::String percentText(float value)
{
    return juce::String(juce::roundToInt(value * 100)) + "%";
}

// Quarter steps reach both ends and the exact middle, where a bar that fills from its centre
// changes side. The placement in resized() counts on five values per row through its 5s.
constexpr float values[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};

// The page builds nothing until it has joined a TestRoot, because the layout is loaded into that
// root first. Values and scroll state are declared before the bars and zoomers that use them, so
// they are destroyed after them.
struct BarsPage : GUI::Widget
{
    void parentHierarchyChanged() override
    {
        GUI::Widget::parentHierarchyChanged();
        // The hierarchy can change more than once; the flag keeps a second call from adding every
        // bar again.
        if (auto* root = dynamic_cast<Test::GUI::TestRoot*>(getParentComponent()); root != nullptr && !built)
        {
            built = true;
            // The zoomers' steps stand in the tablet pattern layout.
            root->load({"MobilePattern.json"});
            build();
            resized();
        }
    }
    template <class Bar>
    void row(std::vector<std::unique_ptr<juce::Component>>& into)
    {
        for (float v : values)
        {
            // Held by pointer, a value keeps its address while the vector grows under later rows.
            params.push_back(std::make_unique<Gallery::Value>(v, percentText));
            into.push_back(std::make_unique<Bar>(Parameters::Connector(*params.back())));
            addAndMakeVisible(*into.back());
        }
    }
    void build()
    {
        addAndMakeVisible(back);
        row<PowerBar>(vertical);
        row<BipolarPowerBar>(vertical);
        row<KnobishSlider>(round);
        row<HorizontalPowerBar>(horizontal);
        row<BipolarHorizontalPowerBar>(horizontal);
        row<BipolarHorizontalWhiteBar>(horizontal);
        state.zoomX.value = 0.3f;
        state.zoomY.value = 0.6f;
        zoomX = std::make_unique<HorizontalZoomer>(state);
        zoomY = std::make_unique<VerticalZoomer>(state);
        addAndMakeVisible(*zoomX);
        addAndMakeVisible(*zoomY);
    }
    void resized() override
    {
        back.setBounds(getLocalBounds());
        // The last member built stands for all: a resize that comes before or during build()
        // places only the background.
        if (!zoomY)
            return;
        // Two rows of five share this vector, side by side: index 7, the third bipolar bar, lands
        // at x = 12 + 2 * 26 + 140 = 204.
        for (std::size_t i = 0; i < vertical.size(); ++i)
            vertical[i]->setBounds(12 + int(i % 5) * 26 + int(i / 5) * 140, 12, 20, 100);
        for (std::size_t i = 0; i < round.size(); ++i)
            round[i]->setBounds(12 + int(i) * 56, 124, 48, 48);
        // Here the five values run downwards and each kind takes a column: index 12 goes to x =
        // 296 + 2 * 60 = 416, y = 12 + 2 * 22 = 56.
        for (std::size_t i = 0; i < horizontal.size(); ++i)
            horizontal[i]->setBounds(296 + int(i / 5) * 60, 12 + int(i % 5) * 22, 54, 16);
        zoomX->setBounds(12, 190, 245, 38);
        zoomY->setBounds(296, 124, 39, 140);
    }
    GUI::Generic::SolidFill back{"PanelBack"};
    std::vector<std::unique_ptr<Gallery::Value>> params;
    std::vector<std::unique_ptr<juce::Component>> vertical, round, horizontal;
    GUI::Scrolling::State state;
    std::unique_ptr<HorizontalZoomer> zoomX;
    std::unique_ptr<VerticalZoomer> zoomY;
    bool built = false;
};

const TQ::Gallery::Registrar bars{[] {
    TQ::Gallery::Case c;
    c.name = "value-bars";
    c.make = [] { return std::make_unique<BarsPage>(); };
    c.height = 280;
    return c;
}()};
} // namespace
