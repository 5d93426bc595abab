/*
 * Loads embedded pictures and draws them as components, or renders them to images kept by name.
 * For an SVG, the drawable is parsed once, a painter fits it to its bounds, and a tile cache
 * stands between the painter and the screen. A wrapper picks raster or SVG content and passes
 * placement and size down to it. The map builds on that wrapper: an entry with no paint function
 * gets one that draws the asset of its name, and its image is rendered again when the map's scale
 * moves away from the entry's.
 */
#include "gui/images/Images.h"

#include "gui/base/layout/Layout.h"
#include "gui/images/ImageMaps.h"

#include "foundation/singletons/Singleton.h"

#include <cfloat>
#include <cmath>

namespace TQ::GUI
{
// ---------------------------------------------------------------- ImageComponent

ImageComponent::ImageComponent(const juce::String& fileName)
{
    setInterceptsMouseClicks(false, false);
    image = Binaries::StaticImageMap::getImage(Binaries::getBinaryInfo(fileName, "BinaryData"));
    if (!image.isValid())
        showResourceWarning("Missing image " + fileName);
    repaint();
}

ImageComponent::ImageComponent(const juce::Image& i) : image(i) { setInterceptsMouseClicks(false, false); }

ImageComponent::~ImageComponent() = default;

void ImageComponent::paint(juce::Graphics& g)
{
    // The image can be null, since DynamicImage hands one over for a missing file.
    if (getAlpha() <= 0.0f || !image.isValid())
        return;
    g.setOpacity(1.0f);
    g.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
    g.drawImage(image, getLocalBounds().toFloat(), juce::RectanglePlacement(placement));
}

void ImageComponent::resized() { repaint(); }

// ---------------------------------------------------------------- SVGPainter

SVGPainter::SVGPainter(juce::DrawableComposite* c, int p) : composite(c), placement(p)
{
    setInterceptsMouseClicks(false, false);
}

SVGPainter::~SVGPainter() = default;

void SVGPainter::resized()
{
    // The cache notices changes of the display transform but not of the fit computed here, so
    // tiles drawn with the old fit must go.
    tiles.clear();
    transform = {};
    if (composite == nullptr)
        return;
    // Content of 100 x 50 at the origin in bounds of 200 x 200 is scaled by 2 and 4 when
    // stretched; centred, it is scaled by 2 both ways and moved down 50. Empty content or bounds
    // keep the identity, as no fit exists for them.
    const auto content = composite->getContentArea();
    if (content.getWidth() > 0.0f && content.getHeight() > 0.0f && getWidth() > 0 && getHeight() > 0)
        transform = juce::RectanglePlacement(placement).getTransformToFit(content, getLocalBounds().toFloat());
}

void SVGPainter::paint(juce::Graphics& g)
{
    if (composite == nullptr || getWidth() <= 0 || getHeight() <= 0)
        return;
    // The cache may call this several times in one paint, once for each tile it renders and again
    // for the rest, so it must draw the same each time.
    tiles.paint(*this, g, [this](juce::Graphics& target) { composite->draw(target, 1.0f, transform); });
}

// ---------------------------------------------------------------- SVGImage

SVGImage::SVGImage(const juce::String& fileName, const juce::String& category)
{
    holder.setPaintingIsUnclipped(true);
    holder.setInterceptsMouseClicks(false, true);
    const auto info = Binaries::getBinaryInfo(fileName, category);
    if (info.data == nullptr)
    {
        showResourceWarning("Missing Resource: " + fileName);
        return;
    }
    load(info, fileName, false);
}

SVGImage::SVGImage(const Binaries::Resource& resource)
{
    holder.setPaintingIsUnclipped(true);
    holder.setInterceptsMouseClicks(false, true);
    if (!Binaries::exists(resource))
    {
        showResourceWarning("Missing Resource: " + resource.name);
        return;
    }
    load(Binaries::getBinaryInfo(resource), resource.name, true);
}

// The painter holds a bare pointer into the drawable, so the holder lets it go first.
SVGImage::~SVGImage() { holder.clearComp(); }

void SVGImage::load(const Binaries::BinaryInfo& info, const juce::String& name, bool warnOnParseFailure)
{
    const auto text = juce::String::createStringFromData(info.data, info.size);
    if (auto xml = juce::XmlDocument::parse(text))
        drawable = juce::Drawable::createFromSVG(*xml);
    // Reached both for text that is not XML and for XML that is not an SVG. The holder then stays
    // without a parent, which resized() checks.
    if (drawable == nullptr)
    {
        if (warnOnParseFailure)
            showResourceWarning("Missing Resource: " + name);
        return;
    }
    setPaintingIsUnclipped(true);
    addAndMakeVisible(holder);
    setInterceptsMouseClicks(false, false);
    makePainter();
}

void SVGImage::makePainter()
{
    if (holder.getComp() != nullptr)
        holder.clearComp();
    // A drawable that is not a composite gives the painter a null pointer, and it then draws
    // nothing.
    if (drawable != nullptr)
        holder.setComp(std::make_unique<SVGPainter>(dynamic_cast<juce::DrawableComposite*>(drawable.get()), placement));
}

void SVGImage::resized()
{
    if (holder.getParentComponent() != nullptr)
        Utils::fillParent(holder);
}

void SVGImage::setPlacement(int newPlacement)
{
    placement = newPlacement;
    if (auto* painter = getPainter())
    {
        painter->placement = newPlacement;
        // Called by hand because the bounds have not changed: it computes the fit again and drops
        // the tiles.
        painter->resized();
        painter->repaint();
    }
}

// ---------------------------------------------------------------- DynamicImage

DynamicImage::DynamicImage(const Binaries::Resource& resource, int newPlacement)
{
    setInterceptsMouseClicks(false, false);
    if (resource.name.isEmpty())
        return;
    if (resource.name.endsWith(".svg"))
        content = std::make_unique<SVGImage>(resource);
    else
    {
        // The image constructor gives no warning, so a missing file is reported here; the SVG
        // branch reports its own.
        juce::Image image;
        if (Binaries::exists(resource))
            image = Binaries::StaticImageMap::getImage(Binaries::getBinaryInfo(resource));
        else
            showResourceWarning("Missing image " + resource.name);
        content = std::make_unique<ImageComponent>(image);
    }
    setPlacement(newPlacement);
    addAndMakeVisible(*content);
}

DynamicImage::~DynamicImage() = default;

void DynamicImage::resized()
{
    if (content != nullptr && content->getParentComponent() != nullptr)
        Utils::fillParent(*content);
}

void DynamicImage::setPlacement(int newPlacement)
{
    if (content == nullptr)
        return;
    placement = newPlacement;
    // An SVG must compute its fit again, while a raster image reads its placement at each paint.
    if (auto* svg = dynamic_cast<SVGImage*>(content.get()))
        svg->setPlacement(newPlacement);
    else if (auto* raster = dynamic_cast<ImageComponent*>(content.get()))
        raster->placement = newPlacement;
    content->repaint();
}

// ---------------------------------------------------------------- ImageMap

namespace ImageMap
{
void Info::setResource(const juce::String& fileName)
{
    paint = [fileName](juce::Graphics& g, const juce::Rectangle<float>& a)
    {
        // Built anew for each call and never given a parent; setBounds lays out the content at
        // once, before it is painted.
        DynamicImage picture({fileName, "BinaryData"}, juce::RectanglePlacement::stretchToFit);
        picture.setBounds(a.toNearestInt());
        picture.paintEntireComponent(g, true);
    };
}

juce::Image Info::render(float renderScale) const
{
    // Written as a negation so that a NaN scale is refused too.
    if (!(renderScale >= 0.05f) || area.getWidth() <= 0.0f || area.getHeight() <= 0.0f)
        return {};
    const int w = juce::roundToInt(area.getWidth() * renderScale);
    const int h = juce::roundToInt(area.getHeight() * renderScale);
    // A small area can still round to nothing: 5 wide at 0.05 is 0.25, so 0 pixels.
    if (w <= 0 || h <= 0)
        return {};
    juce::Image result(juce::Image::ARGB, w, h, true, juce::NativeImageType());
    juce::Graphics g(result);
    // The drawing keeps the exact scale while the image has whole pixels: 33 wide at 1.25 is
    // 41.25, so the image has 41 and the last quarter pixel is cut off.
    g.addTransform(juce::AffineTransform::scale(area.getWidth() * renderScale / area.getWidth(),
                                                area.getHeight() * renderScale / area.getHeight()));
    if (paint)
        paint(g, area);
    return result;
}

void Map::setScale(float newScale)
{
    scale = newScale;
    // Only the scale is compared, so a change to an entry's area or paint function alone does not
    // render it again.
    for (auto& [name, info] : entries)
        if (!info.image.isValid() || std::abs(info.scale - newScale) >= FLT_EPSILON)
        {
            info.scale = newScale;
            info.image = info.render(newScale);
        }
}

juce::Image Map::getImage(const juce::String& name)
{
    auto& info = entries[name];
    if (!info.paint)
    {
        info.setResource(name);
        // A new entry has scale 0, so this gives a null image and the check below renders it at
        // the map's scale. An entry that setScale already rendered blank has a valid image at the
        // right scale, which that check would keep, so it is replaced here.
        info.image = info.render(info.scale);
    }
    if (!info.image.isValid() || std::abs(info.scale - scale) >= FLT_EPSILON)
    {
        info.scale = scale;
        info.image = info.render(scale);
    }
    return info.image;
}

Map& getMap()
{
    static Singleton::Holder<Map> holder;
    return *holder.get();
}
} // namespace ImageMap
} // namespace TQ::GUI
