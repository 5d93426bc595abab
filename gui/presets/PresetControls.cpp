#include "gui/presets/PresetControls.h"

#include <algorithm>
#include <map>

#include "gui/base/layout/PlaceInParent.h"

namespace TQ::GUI::PresetControls
{
Name::Name(Presets::Base& p) : preset(p), label(p.name)
{
    label.relativeHeight = 0.4f;
    label.justification = juce::Justification::centred;
    setInterceptsMouseClicks(false, false);
    addAndMakeVisible(label);
}

void Name::resized()
{
    label.setBounds(getLocalBounds());
}

Button::Button(Presets::Base& p) : preset(p), name(p)
{
    area.setAlpha(0.0f);
    area.onTouch = [this] {
        SafePointer<Button> self(this);
        auto menu = createMenu();
        if (self != nullptr)
            holder.show(menu, {});
    };
    addAndMakeVisible(name);
    addAndMakeVisible(area);
}

juce::PopupMenu Button::createMenu()
{
    if (customMenu)
        return customMenu();
    return createPresetPopup(preset, this);
}

void Button::resized()
{
    Utils::placeInParent(name, 0, 0, 1, 1);
    Utils::placeInParent(area, 0, 0, 1, 1);
}

ArrowButtonBase::ArrowButtonBase(Presets::Base& p, const CallbackFunc& action) : preset(p), toggle(action)
{
    toggle.clickOnDown = true;
    addAndMakeVisible(display);
    addAndMakeVisible(toggle);
}

namespace
{
// How much of its picture's width and height a glyph covers; the whole of it
// for a picture that is not an SVG or cannot be read. Each picture is read once.
juce::Point<float> getGlyphCoverage(const Binaries::Resource& resource)
{
    static std::map<juce::String, juce::Point<float>> known;
    const auto key = resource.category + "/" + resource.name;
    if (auto found = known.find(key); found != known.end())
        return found->second;
    juce::Point<float> cover{1.0f, 1.0f};
    const auto info = Binaries::getBinaryInfo(resource);
    if (info.data != nullptr && resource.name.endsWithIgnoreCase(".svg"))
        if (auto drawable = juce::Drawable::createFromImageData(info.data, (size_t) info.size))
            if (auto* composite = dynamic_cast<juce::DrawableComposite*>(drawable.get()))
            {
                const auto content = composite->getContentArea();
                const auto drawn = composite->getDrawableBounds().getIntersection(content);
                if (content.getWidth() > 0.0f && content.getHeight() > 0.0f && !drawn.isEmpty())
                    cover = {drawn.getWidth() / content.getWidth(), drawn.getHeight() / content.getHeight()};
            }
    known[key] = cover;
    return cover;
}
} // namespace

void ArrowButtonBase::resized()
{
    Utils::placeInParent(toggle, 0, 0, 1, 1);
    const float margin = (1.0f - imageScale) / 2.0f;
    Utils::placeInParent(display, margin, margin, imageScale, imageScale);
    // In a small window the arrow would be too small to read: it grows,
    // centred, until its glyph (not its picture's empty margin) reaches the
    // glyph floor, as far as the button holds the glyph.
    const auto area = getLocalBounds().toFloat();
    const auto shown = display.getBoundsInParent().toFloat();
    const auto cover = getGlyphCoverage(display.getResources()[1]);
    const float glyphWidth = shown.getWidth() * cover.x, glyphHeight = shown.getHeight() * cover.y;
    const float glyph = std::max(glyphWidth, glyphHeight);
    if (glyph <= 0.0f || glyph >= Utils::minimumGlyphSize)
        return;
    float scale = Utils::minimumGlyphSize / glyph;
    if (glyphWidth > 0.0f)
        scale = std::min(scale, area.getWidth() / glyphWidth);
    if (glyphHeight > 0.0f)
        scale = std::min(scale, area.getHeight() / glyphHeight);
    if (scale > 1.0f)
        Utils::setBoundsExact(display, juce::Rectangle<float>(shown.getWidth() * scale, shown.getHeight() * scale)
                                           .withCentre(area.getCentre()));
}

NextButton::NextButton(Presets::Base& p) : ArrowButtonBase(p, CallbackFunc())
{
    toggle.onClick = [this] { stepPreset(preset, this, 1); };
}

PrevButton::PrevButton(Presets::Base& p) : ArrowButtonBase(p, CallbackFunc())
{
    toggle.onClick = [this] { stepPreset(preset, this, -1); };
}
} // namespace TQ::GUI::PresetControls
