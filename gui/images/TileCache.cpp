#include "gui/images/TileCache.h"

#include <cmath>
#include <optional>

namespace TQ::GUI
{
namespace
{
// The software renderer (every window and image on this platform) keeps the
// transform from the component being painted to its image's pixels, the
// fraction of a pixel included, in its saved state, which nothing public
// reads. A member pointer formed in a class derived from it reaches the state
// without casting the renderer to anything it is not.
struct RendererState : juce::LowLevelGraphicsSoftwareRenderer
{
    static std::optional<juce::AffineTransform> transformOf(juce::LowLevelGraphicsContext& context)
    {
        auto* renderer = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*>(&context);
        if (renderer == nullptr)
            return std::nullopt;
        constexpr auto stackOf = &RendererState::stack;
        return (renderer->*stackOf)->transform.getTransform();
    }
};

// Another renderer tells only its scale: its pixels are known only where the
// scale is whole and nothing between the owner and the window moves it by
// a fraction of a pixel or scales it.
bool isPlacedOffThePixels(const juce::Component& component)
{
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
        if (c->isTransformed())
        {
            const auto t = c->getTransform();
            if (!t.isOnlyTranslation() || t.getTranslationX() != std::round(t.getTranslationX()) ||
                t.getTranslationY() != std::round(t.getTranslationY()))
                return true;
        }
    return false;
}

// From the owner's coordinates to the display's pixels, when it
// lands upright on them (not turned or mirrored).
std::optional<juce::AffineTransform> deviceTransform(const juce::Component& owner, juce::Graphics& g)
{
    auto& context = g.getInternalContext();
    auto device = RendererState::transformOf(context);
    if (!device)
    {
        const float scale = context.getPhysicalPixelScaleFactor();
        if (!(scale >= 1.0f) || std::abs(scale - std::round(scale)) > 0.001f || isPlacedOffThePixels(owner))
            return std::nullopt;
        device = juce::AffineTransform::scale(std::round(scale));
    }
    if (device->mat01 != 0.0f || device->mat10 != 0.0f || !(device->mat00 > 0.0f) || !(device->mat11 > 0.0f) ||
        !std::isfinite(device->mat02) || !std::isfinite(device->mat12))
        return std::nullopt;
    return device;
}
} // namespace

void TileCache::clear()
{
    tiles.clear();
    cachedPixels = 0;
}

void TileCache::invalidate(juce::Rectangle<int> area)
{
    for (auto& tile : tiles)
        if (tile.rendered && localArea(tile).getSmallestIntegerContainer().intersects(area))
        {
            tile.rendered = false;
            tile.pieces.clear();
            cachedPixels -= tile.area.getWidth() * tile.area.getHeight();
        }
}

juce::Rectangle<float> TileCache::localArea(const Tile& tile) const
{
    return tile.area.toFloat().transformedBy(grid.toLocal);
}

bool TileCache::Grid::matches(const juce::AffineTransform& device, juce::Point<int>& offset) const
{
    // Float rounding of the window's own offsets moves the fraction by far
    // less than these; a change within them is not to be seen.
    constexpr float scaleTolerance = 1.0e-5f, phaseTolerance = 0.01f;
    if (std::abs(device.mat00 - toGrid.mat00) > scaleTolerance ||
        std::abs(device.mat11 - toGrid.mat11) > scaleTolerance)
        return false;
    const float dx = device.mat02 - toGrid.mat02, dy = device.mat12 - toGrid.mat12;
    offset = {juce::roundToInt(dx), juce::roundToInt(dy)};
    return std::abs(dx - (float) offset.x) <= phaseTolerance && std::abs(dy - (float) offset.y) <= phaseTolerance;
}

bool TileCache::makeTiles(const juce::Component& owner, const juce::AffineTransform& device)
{
    tiles.clear();
    cachedPixels = 0;
    grid.toGrid = juce::AffineTransform(device.mat00, 0.0f, device.mat02 - std::round(device.mat02), 0.0f, device.mat11,
                                        device.mat12 - std::round(device.mat12));
    grid.toLocal = grid.toGrid.inverted();
    // A picture far larger than any display (a layout's bounds at the limits
    // of int) gets no grid: it would be millions of tiles, of which at most
    // maxCachedPixels' worth could ever be kept.
    const auto bounds = owner.getLocalBounds().toFloat().transformedBy(grid.toGrid);
    const double columns = std::ceil((double) bounds.getWidth() / tileSize) + 1.0,
                 rows = std::ceil((double) bounds.getHeight() / tileSize) + 1.0;
    if (!(columns * rows <= (double) maxTiles) || !(std::abs(bounds.getX()) < 1.0e8f) ||
        !(std::abs(bounds.getY()) < 1.0e8f))
        return false;
    const auto area = bounds.getSmallestIntegerContainer();
    gridArea = area;
    gridColumns = (area.getWidth() + tileSize - 1) / tileSize;
    for (int y = area.getY(); y < area.getBottom(); y += tileSize)
        for (int x = area.getX(); x < area.getRight(); x += tileSize)
        {
            tiles.emplace_back();
            tiles.back().area = {x, y, juce::jmin(tileSize, area.getRight() - x),
                                 juce::jmin(tileSize, area.getBottom() - y)};
        }
    return true;
}

void TileCache::renderTile(Tile& tile, const Draw& draw)
{
    // Rendered a pixel wider on each side: a fill that runs past the edge of
    // an image leaves the edge's pixels a little short of covered, which
    // would show as faint seams between the tiles.
    const int w = tile.area.getWidth(), h = tile.area.getHeight();
    juce::Image rendered(juce::Image::ARGB, w + 2, h + 2, true, juce::SoftwareImageType());
    {
        juce::Graphics raster(rendered);
        raster.addTransform(grid.toGrid.translated((float) (1 - tile.area.getX()), (float) (1 - tile.area.getY())));
        draw(raster);
    }
    // Only the part that has any pixels is kept, and where they are all
    // opaque it is kept without alpha, which the renderer copies where it
    // would blend: most pictures are panels, clear around them or filled.
    int left = w, right = 0, top = h, bottom = 0;
    bool opaque = true;
    {
        const juce::Image::BitmapData data(rendered, 1, 1, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const auto alpha = reinterpret_cast<const juce::PixelARGB*>(data.getPixelPointer(x, y))->getAlpha();
                opaque = opaque && alpha == 255;
                if (alpha != 0)
                {
                    left = juce::jmin(left, x), right = juce::jmax(right, x + 1);
                    top = juce::jmin(top, y), bottom = juce::jmax(bottom, y + 1);
                }
            }
    }
    tile.rendered = true;
    tile.covered = left < right ? juce::Rectangle<int>(left, top, right - left, bottom - top) : juce::Rectangle<int>();
    tile.pieces.clear();
    const auto keep = [&](juce::Rectangle<int> r, bool withoutAlpha)
    {
        if (r.isEmpty())
            return;
        auto pixels = rendered.getClippedImage(r + juce::Point<int>(1, 1));
        tile.pieces.push_back({r.getPosition() + tile.area.getPosition(),
                               withoutAlpha ? pixels.convertedToFormat(juce::Image::RGB) : pixels.createCopy()});
    };
    if (opaque)
        keep({0, 0, w, h}, true);
    else if (!tile.covered.isEmpty())
    {
        // An opaque pixel blended is the pixel itself: the largest opaque
        // block (a pad's face inside its rounded, anti-aliased rim) is kept
        // without alpha and the rim around it with.
        const juce::Image::BitmapData data(rendered, 1, 1, w, h);
        const auto isOpaque = [&data](int x, int y)
        { return reinterpret_cast<const juce::PixelARGB*>(data.getPixelPointer(x, y))->getAlpha() == 255; };
        std::vector<std::pair<int, int>> runs; // each row's longest opaque run
        for (int y = tile.covered.getY(); y < tile.covered.getBottom(); ++y)
        {
            std::pair<int, int> longest{0, 0};
            for (int x = tile.covered.getX(); x < tile.covered.getRight();)
            {
                if (!isOpaque(x, y))
                {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < tile.covered.getRight() && isOpaque(x, y))
                    ++x;
                if (x - start > longest.second - longest.first)
                    longest = {start, x};
            }
            runs.push_back(longest);
        }
        juce::Rectangle<int> core;
        for (size_t first = 0; first < runs.size(); ++first)
        {
            int l = runs[first].first, r = runs[first].second;
            for (size_t last = first; last < runs.size() && l < r; ++last)
            {
                l = juce::jmax(l, runs[last].first), r = juce::jmin(r, runs[last].second);
                const juce::Rectangle<int> block(l, tile.covered.getY() + (int) first, r - l, (int) (last - first + 1));
                if (l < r && block.getWidth() * block.getHeight() > core.getWidth() * core.getHeight())
                    core = block;
            }
        }
        constexpr int smallestCore = 32 * 32;
        if (core.getWidth() * core.getHeight() < smallestCore)
            keep(tile.covered, false);
        else
        {
            const auto c = tile.covered;
            keep(core, true);
            keep({c.getX(), c.getY(), c.getWidth(), core.getY() - c.getY()}, false);
            keep({c.getX(), core.getBottom(), c.getWidth(), c.getBottom() - core.getBottom()}, false);
            keep({c.getX(), core.getY(), core.getX() - c.getX(), core.getHeight()}, false);
            keep({core.getRight(), core.getY(), c.getRight() - core.getRight(), core.getHeight()}, false);
        }
    }
    tile.covered += tile.area.getPosition();
    cachedPixels += w * h;
    ++renders;
}

void TileCache::paint(const juce::Component& owner, juce::Graphics& g, const Draw& draw)
{
    const auto device = deviceTransform(owner, g);
    if (!device)
    {
        draw(g);
        return;
    }
    juce::Point<int> offset;
    if (tiles.empty() || !grid.matches(*device, offset))
    {
        if (!makeTiles(owner, *device))
        {
            draw(g);
            return;
        }
        offset = {juce::roundToInt(device->mat02 - grid.toGrid.mat02),
                  juce::roundToInt(device->mat12 - grid.toGrid.mat12)};
    }

    // Only the tiles under the clip's bounds can meet the clip (a paint of a
    // meter's few pixels over a window-sized picture looks at one or two),
    // with a margin for the rounding of their areas back to the owner's.
    std::vector<Tile*> needed;
    const int rows = gridColumns > 0 ? (int) tiles.size() / gridColumns : 0;
    const auto near = g.getClipBounds().toFloat().transformedBy(grid.toGrid).expanded(
        std::ceil(grid.toGrid.mat00) + 2.0f, std::ceil(grid.toGrid.mat11) + 2.0f);
    const auto firstOf = [](float from, int origin) { return (int) std::floor((from - (float) origin) / tileSize); };
    const int left = juce::jmax(0, firstOf(near.getX(), gridArea.getX())),
              right = juce::jmin(gridColumns - 1, firstOf(near.getRight(), gridArea.getX())),
              top = juce::jmax(0, firstOf(near.getY(), gridArea.getY())),
              bottom = juce::jmin(rows - 1, firstOf(near.getBottom(), gridArea.getY()));
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column)
        {
            auto& tile = tiles[(size_t) (row * gridColumns + column)];
            if (g.clipRegionIntersects(localArea(tile).getSmallestIntegerContainer()))
                needed.push_back(&tile);
        }
    // A paint of most of the picture (the whole window drawn) is no sign of
    // a part that keeps repainting.
    const bool mostOfIt = needed.size() * 2 > tiles.size() && tiles.size() > 1;
    const auto toLocal = device->inverted();
    juce::Path fromPaths;
    int copied = 0;
    {
        juce::Graphics::ScopedSaveState state(g);
        g.setOpacity(1.0f);
        // The tiles sit at whole display pixels: the blit rounds away the
        // float error of going through the owner's coordinates and back.
        g.setImageResamplingQuality(juce::Graphics::lowResamplingQuality);
        for (auto* tile : needed)
        {
            if (!tile->rendered && !mostOfIt && ++tile->paints >= 2 &&
                cachedPixels + tile->area.getWidth() * tile->area.getHeight() <= maxCachedPixels)
                renderTile(*tile, draw);
            if (tile->rendered)
            {
                ++copied;
                if (tile->pieces.empty())
                    continue;
                // The window's clip holds a rectangle for each region being
                // repainted, and the renderer cuts each copy by all of them:
                // cut down to the tile's own first, which keeps one or two.
                juce::Graphics::ScopedSaveState tileState(g);
                if (!g.reduceClipRegion(localArea(*tile).getSmallestIntegerContainer()))
                    continue;
                // The renderer builds an edge table over the whole image it
                // is given and cuts the clip's complement out of it, line by
                // line: give it only the pixels under the clip (a small
                // region's part of the tile), the same pixels to the same places.
                const auto dirty = g.getClipBounds().toFloat().transformedBy(*device).getSmallestIntegerContainer();
                for (const auto& piece : tile->pieces)
                {
                    const auto at = piece.at + offset;
                    const auto part = (dirty - at).getIntersection(piece.image.getBounds());
                    if (part.isEmpty())
                        continue;
                    g.drawImageTransformed(part == piece.image.getBounds() ? piece.image
                                                                           : piece.image.getClippedImage(part),
                                           juce::AffineTransform::translation((at + part.getPosition()).toFloat())
                                               .followedBy(toLocal));
                }
            }
            else
            {
                fromPaths.addRectangle(localArea(*tile));
            }
        }
    }
    if (fromPaths.isEmpty())
        return;
    if (copied == 0)
    {
        draw(g);
        return;
    }
    // Exactly the tiles not copied, so that no pixel gets a picture twice.
    juce::Graphics::ScopedSaveState state(g);
    g.reduceClipRegion(fromPaths);
    draw(g);
}

// ---------------------------------------------------------------- CachedPanels

// JUCE hands a component's paints and the repaints of everything in it to
// its cached image: these go to the tiles.
struct CachedPanels::Router final : juce::CachedComponentImage
{
    explicit Router(CachedPanels& o) : owner(o) {}

    void paint(juce::Graphics& g) override
    {
        owner.tiles.paint(owner, g, [this](juce::Graphics& target) { owner.paintEntireComponent(target, false); });
    }
    bool invalidateAll() override
    {
        owner.tiles.clear();
        return true;
    }
    bool invalidate(const juce::Rectangle<int>& area) override
    {
        owner.tiles.invalidate(area);
        return true;
    }
    void releaseResources() override { owner.tiles.clear(); }

    CachedPanels& owner;
};

CachedPanels::CachedPanels()
{
    setInterceptsMouseClicks(false, false);
    setCachedComponentImage(new Router(*this));
}

CachedPanels::~CachedPanels()
{
    // Children still inside repaint their parent as they leave: not into
    // tiles that are gone.
    setCachedComponentImage(nullptr);
}
} // namespace TQ::GUI
