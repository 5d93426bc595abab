#include "editor/Seams.h"

#include "foundation/files/DevFolder.h"
#include "gui/base/layout/Layout.h"
#include "gui/images/ImageMaps.h"

namespace TQ::GUI::Plugins::Tambrix
{
CaptionLabel::CaptionLabel(const juce::String& t) : text(t), relativeHeight(DevFolder::isMobileForced() ? 0.028f : 0.025f)
{
    setInterceptsMouseClicks(false, false);
}

void CaptionLabel::paint(juce::Graphics& g)
{
    auto font = Binaries::StaticFontMap::getTypeface(fontName);
    g.setFont(font);
    g.setColour(colour);
    Utils::drawTextRelative(g, text, *this, justification, relativeHeight);
}

CaptionButton::CaptionButton(const juce::String& caption, const CallbackFunc& onClick) : toggle(onClick), label(caption)
{
    label.fontName = "Montserrat-Bold.ttf";
    addAndMakeVisible(label);
    addAndMakeVisible(toggle);
    stateListener.callback = [this] { repaint(); };
    toggle.broadcaster.add(stateListener);
}

void CaptionButton::resized()
{
    toggle.setBounds(getLocalBounds());
    label.setBounds(getLocalBounds());
}

void CaptionButton::paint(juce::Graphics& g)
{
    // The product's rectangle button: window face, stroke outline, lighter
    // while hovered, darker while held.
    const auto area = getLocalBounds().toFloat().reduced(1.0f);
    const juce::Colour faces[] = {juce::Colour(0xff30306a), juce::Colour(0xff3a3a7c), juce::Colour(0xff22224c)};
    g.setColour(faces[juce::jlimit(0, 2, toggle.mouseState)]);
    g.fillRoundedRectangle(area, 4.0f);
    g.setColour(juce::Colour(0xff6969ac));
    g.drawRoundedRectangle(area, 4.0f, 1.5f);
}

PictureToggle::PictureToggle(const CallbackFunc& onClick) : toggle(onClick)
{
    addAndMakeVisible(toggle);
    stateListener.callback = [this] { refresh(); };
    toggle.broadcaster.add(stateListener);
}

PictureToggle::~PictureToggle()
{
    stateListener.detach();
    connector.reset();
}

void PictureToggle::setImages(const PictureNames& given)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = given[i];
    refresh();
}

void PictureToggle::bind(const Parameters::Connector& c)
{
    toggle.getValue = [c] { return c.getBool(); };
    connector = std::make_unique<Buttons::ParamToggleConnector>(c, toggle);
    refresh();
}

void PictureToggle::resized()
{
    toggle.setBounds(getLocalBounds());
    if (picture != nullptr)
        picture->setBounds(getLocalBounds());
}

void PictureToggle::refresh()
{
    const int value = toggle.getValue() ? 0 : 1;
    const int state = juce::jlimit(0, 2, toggle.mouseState);
    juce::String name = names[std::size_t(state * 2 + value)];
    if (name.isEmpty())
        name = names[std::size_t(value)];
    if (name.isEmpty())
        name = names[std::size_t(1 - value)];
    if (name == shown)
        return;
    shown = name;
    picture.reset();
    if (name.isNotEmpty())
    {
        picture = std::make_unique<SVGImage>(name, "BinaryData");
        picture->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*picture, 0);
        picture->setBounds(getLocalBounds());
    }
}
} // namespace TQ::GUI::Plugins::Tambrix
