#pragma once

// Walking a picture's paths, or a stack of panels, on every repaint of a
// region over it (a glowing pad, a meter, a step) costs far more than copying
// its pixels, so a TileCache keeps tiles of what its owner draws, rendered in
// the display's pixels: a tile is rendered the second time a paint needs it,
// unless the paint covers most of the owner (a whole window being drawn), so
// that only the parts that keep repainting are held. At most
// `maxCachedPixels` a cache; the rest is drawn directly.
// The tiles are rendered through the whole transform from the owner to the
// display, its scale and its fraction of a pixel included (a placement by
// setBoundsExact, a desktop scale of 1.25), on a grid of whole display
// pixels, so that a tile is copied at whole pixels and shows what a direct
// drawing would draw there. A turned or mirrored owner, or one in a renderer
// that does not tell its transform at a fractional scale, is drawn directly.
// Another scale or another fraction of a pixel lets all the tiles go; the
// owner lets them go when what it draws changes (clear, invalidate).
//
// Threads: message thread.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace TQ::GUI
{
class TileCache
{
public:
    // Draws the owner's content in its own coordinates.
    using Draw = std::function<void(juce::Graphics&)>;

    // Paints what `draw` draws for the owner into g, from the tiles where
    // it can.
    void paint(const juce::Component& owner, juce::Graphics& g, const Draw& draw);
    // Lets every tile go (a new size, a new picture).
    void clear();
    // Lets go the tiles that meet the area (the owner's coordinates).
    void invalidate(juce::Rectangle<int> area);

    static constexpr int tileSize = 128;                   // display pixels
    static constexpr int maxCachedPixels = 2 * 1024 * 1024; // 8 MB
    static constexpr int maxTiles = 4096;                  // an 8192-pixel square

    // Display pixels held in tiles, and how many tiles were rendered so far.
    int getCachedPixels() const { return cachedPixels; }
    int getRenders() const { return renders; }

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
    // The transform from the owner to the display, less whole pixels of
    // translation: the tiles' coordinates. `offset` is what it leaves out,
    // different for each paint of a window region.
    struct Grid
    {
        juce::AffineTransform toGrid, toLocal;
        bool matches(const juce::AffineTransform& device, juce::Point<int>& offset) const;
    };
    // False, with no tiles, for an owner too large to have a grid.
    bool makeTiles(const juce::Component& owner, const juce::AffineTransform& device);
    void renderTile(Tile& tile, const Draw& draw);
    juce::Rectangle<float> localArea(const Tile& tile) const;

    std::vector<Tile> tiles; // row by row over gridArea, gridColumns a row
    Grid grid;
    juce::Rectangle<int> gridArea;
    int gridColumns = 0;
    int cachedPixels = 0, renders = 0;
};

// A container for panels that seldom change (a module's ground, its section
// fills, a gradient) under parts that repaint all the time (a level glow, a
// meter): its children are painted through a TileCache, so that such a
// repaint copies their pixels instead of drawing them again. A repaint of a
// child lets go the tiles under it, a new size all of them. Takes no clicks;
// the owner places the children.
class CachedPanels : public juce::Component
{
public:
    CachedPanels();
    ~CachedPanels() override;

    const TileCache& getTiles() const { return tiles; }

private:
    struct Router;
    TileCache tiles;
};
} // namespace TQ::GUI
