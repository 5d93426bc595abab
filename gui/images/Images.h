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

#include "foundation/resources/Binaries.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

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

// Walking an SVG's paths on every repaint of a region over it (a glowing
// pad, a meter, a step) costs far more than copying its pixels, so the
// painter keeps tiles of the picture rendered in the display's pixels: a
// tile is rendered the second time a paint needs it, unless the paint covers
// most of the picture (a whole window being drawn), so that only the parts
// that keep repainting are held. At most `maxCachedPixels` a picture; the
// rest is drawn from the paths.
// The tiles are rendered through the whole transform from the painter to
// the display, its scale and its fraction of a pixel included (a placement
// by setBoundsExact, a desktop scale of 1.25), on a grid of whole display
// pixels, so that a tile is copied at whole pixels and shows what the paths
// would draw there. A turned or mirrored picture is drawn from its paths. A
// resize, a new placement, another scale or another fraction of a pixel lets
// all the tiles go.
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

    static constexpr int tileSize = 128;                   // display pixels
    static constexpr int maxCachedPixels = 2 * 1024 * 1024; // 8 MB
    static constexpr int maxTiles = 4096;                  // an 8192-pixel square

    // Display pixels held in tiles, how many tiles were rendered so far, and
    // how many times the tiles were let go for a new scale or fraction.
    int getCachedPixels() const { return cachedPixels; }
    int getRenders() const { return renders; }
    int getGridChanges() const { return gridChanges; }

private:
    struct Tile
    {
        juce::Rectangle<int> area; // display pixels, grid coordinates
        // What the tile covers (within `area`, empty where it is clear) and
        // its pixels there in pieces (grid coordinates): without alpha where
        // they are all opaque, which the renderer copies where it would
        // blend. A picture with soft edges keeps its opaque middle apart.
        struct Piece
        {
            juce::Point<int> at;
            juce::Image image;
        };
        juce::Rectangle<int> covered;
        std::vector<Piece> pieces;
        bool rendered = false;
        int paints = 0;
    };
    // The transform from the painter to the display, less whole pixels of
    // translation: the tiles' coordinates. `offset` is what it leaves out,
    // different for each paint of a window region.
    struct Grid
    {
        juce::AffineTransform toGrid, toLocal;
        bool matches(const juce::AffineTransform& device, juce::Point<int>& offset) const;
    };
    // False, with no tiles, for a picture too large to have a grid.
    bool makeTiles(const juce::AffineTransform& device);
    void renderTile(Tile& tile);

    std::vector<Tile> tiles;
    Grid grid;
    int cachedPixels = 0, renders = 0, gridChanges = 0;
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
