#pragma once

// Components that show embedded pictures (category "BinaryData" unless said
// otherwise), all taking no clicks:
//   ImageComponent  a raster image (PNG, JPEG, GIF) drawn with a placement
//   SVGImage        an SVG parsed into a drawable, drawn by its SVGPainter
//   DynamicImage    either, chosen by the file name (".svg", case-sensitive)
//   ImageMap        named pictures rendered to images at the UI scale (for
//                   mouse pointers)
// Placements are juce::RectanglePlacement flags; every component here starts
// with 64, stretch. A missing picture shows a warning (showResourceWarning)
// and leaves the component empty.
//
// Threads: message thread.

#include "gui/base/components/OptionalComp.h"
#include "gui/images/TileCache.h"

#include "foundation/resources/Binaries.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <memory>

namespace TQ::GUI
{
class ImageComponent : public juce::Component, public juce::SettableTooltipClient
{
public:
    explicit ImageComponent(const juce::String& fileName);
    // An image found already (a missing one is warned about by the caller).
    explicit ImageComponent(const juce::Image& image);
    ~ImageComponent() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    int placement = juce::RectanglePlacement::stretchToFit;
    juce::Image image;
};

// Draws an SVG's drawable fitted by its placement, through a TileCache: a
// resize or a new placement lets all the tiles go.
class SVGPainter : public juce::Component
{
public:
    SVGPainter(juce::DrawableComposite* composite, int placement);
    ~SVGPainter() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::DrawableComposite* composite;
    int placement;
    juce::AffineTransform transform;

    static constexpr int maxCachedPixels = TileCache::maxCachedPixels;
    int getCachedPixels() const { return tiles.getCachedPixels(); }
    int getRenders() const { return tiles.getRenders(); }

private:
    TileCache tiles;
};

class SVGImage : public juce::Component
{
public:
    // A missing file warns; text that does not parse is silent.
    SVGImage(const juce::String& fileName, const juce::String& category);
    // A missing file and text that does not parse both warn.
    explicit SVGImage(const Binaries::Resource& resource);
    ~SVGImage() override;

    void resized() override;

    // The painter follows: a centred SVG keeps its aspect.
    void setPlacement(int newPlacement);
    bool hasDrawable() const { return drawable != nullptr; }
    SVGPainter* getPainter() const { return dynamic_cast<SVGPainter*>(holder.getComp()); }

    int placement = juce::RectanglePlacement::stretchToFit;
    std::unique_ptr<juce::Drawable> drawable;
    OptionalComp holder;

private:
    void load(const Binaries::BinaryInfo& info, const juce::String& name, bool warnOnParseFailure);
    void makePainter();
};

class DynamicImage : public juce::Component
{
public:
    // An empty name makes no content (and keeps placement 64).
    DynamicImage(const Binaries::Resource& resource, int placement);
    ~DynamicImage() override;

    void resized() override;
    // Stores the placement, gives it to the content and repaints it.
    void setPlacement(int newPlacement);

    juce::Component* getContent() const { return content.get(); }

    int placement = juce::RectanglePlacement::stretchToFit;
    std::unique_ptr<juce::Component> content;
};

namespace ImageMap
{
struct Info
{
    // The paint function becomes: draw the asset into the area.
    void setResource(const juce::String& fileName);
    // The area drawn at the scale; below 0.05 a null image.
    juce::Image render(float scale) const;

    juce::Rectangle<float> area{0.0f, 0.0f, 64.0f, 64.0f};
    float scale = 0.0f;
    juce::Image image;
    std::function<void(juce::Graphics&, const juce::Rectangle<float>&)> paint;
};

class Map
{
public:
    // Renders again every entry without an image or rendered at another scale.
    void setScale(float newScale);
    // The entry's image at the map's scale (rendered when needed); a missing
    // name is added with the defaults and drawn from the asset of that name.
    juce::Image getImage(const juce::String& name);

    float scale = 1.0f;
    std::map<juce::String, Info> entries;
};

Map& getMap();
} // namespace ImageMap
} // namespace TQ::GUI
