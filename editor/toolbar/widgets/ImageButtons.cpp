/*
 * Builds an image button from its row of the skin table: the constructor makes the toggle that
 * fits the binding, build gives it the pictures and adds the children, and resized lays them out
 * as the row says. The pictures are chosen at construction, and a resize does not choose them
 * again. The classes at the end add a flag of their own, an update request or a global function on
 * top of this.
 */
#include "editor/toolbar/widgets/ImageButtons.h"

#include "foundation/files/DevFolder.h"
#include "foundation/singletons/AppFunctions.h"
#include "gui/base/layout/PlaceInParent.h"
#include "gui/base/undo/UndoLookup.h"
#include "gui/skins/Skins.h"

#include <stdexcept>

namespace TQ::GUI::Plugins::Tambrix
{
namespace
{
// The button keeps this reference for its whole life, so the row must stay where it is in the
// table.
const ButtonSkins::Skin& skinOf(const char* className)
{
    if (const auto* skin = ButtonSkins::find(className))
        return *skin;
    // A class name is a constant of this library: a missing row is a fault
    // of the build, found by the first test that makes the button.
    throw std::logic_error(std::string("no skin row for ") + className);
}

Binaries::Resource resource(const char* name)
{
    return {juce::String::fromUTF8(name), "BinaryData"};
}
} // namespace

Buttons::ImageSet getImageSet(const ButtonSkins::Skin& skin)
{
    const auto& n = ButtonSkins::select(skin, Skins::isDarkMode(), DevFolder::isMobileForced());
    return {resource(n[0]), resource(n[1]), resource(n[2]), resource(n[3]), resource(n[4]), resource(n[5])};
}

ImageButton::ImageButton(const char* className, const CallbackFunc& onClick) : skin(skinOf(className))
{
    // The toggle must exist before build runs, because build dereferences it.
    toggle = std::make_unique<Buttons::ImageFuncToggle>(onClick);
    build();
}

ImageButton::ImageButton(const char* className, const Parameters::Connector& connector) : skin(skinOf(className))
{
    toggle = std::make_unique<Buttons::ImageToggle>(connector);
    build();
}

ImageButton::~ImageButton() = default;

juce::String ImageButton::getShownName() const
{
    const auto& d = toggle->display;
    return d.getResources()[std::size_t(d.getStateIndex())].name;
}

void ImageButton::build()
{
    // An empty frame name makes no fill; otherwise the fill is added before the toggle so that it
    // lies behind the picture.
    if (*skin.frame != 0)
    {
        frame = std::make_unique<Generic::SolidFill>(skin.frame);
        addAndMakeVisible(*frame);
    }
    toggle->display.setImages(getImageSet(skin));
    addAndMakeVisible(*toggle);
    // A picture in a box of its own leaves the toggle for the button's own
    // child: it still follows the toggle, and the whole toggle takes clicks.
    if (skin.imageBox != nullptr)
        addAndMakeVisible(toggle->display);
}

void ImageButton::resized()
{
    if (frame != nullptr)
        frame->setBounds(getLocalBounds());
    // Held as a string so that the comparisons look at the text and not at pointer values.
    const std::string layout = skin.layout;
    if (layout == "fill" || layout == "arrow")
        toggle->setBounds(getLocalBounds());
    else
        place(*toggle, layout);
    if (const auto* box = skin.imageBox)
        Utils::placeInParent(toggle->display, box->x, box->y, box->width, box->height);
}

juce::Rectangle<float> ImageButton::boundsForGlyphFloor(juce::Rectangle<float> placed,
                                                        juce::Rectangle<float> room) const
{
    auto* parent = getParentComponent();
    const auto& display = toggle->display;
    const auto& pictures = display.getResources();
    // Measures the off picture, entry 1, and takes the on picture, entry 0, when the off name is
    // empty.
    const auto& shown = pictures[1].name.isNotEmpty() ? pictures[1] : pictures[0];
    if (parent == nullptr || shown.name.isEmpty())
        return placed;
    const auto shape = Utils::getGlyphShape(shown);
    if (shape.hasFace && !faceGrowsToGlyphFloor)
        return placed;
    // The picture as drawn now, in the parent; the whole button grows with it.
    const auto picture = parent->getLocalArea(&display, display.getLocalBounds().toFloat());
    // The result is used only to enlarge: a scale of 1.0 or less leaves the bounds as the panel
    // placed them.
    const float scale =
        Utils::getGlyphFloorScale(picture, shape, display.placement == juce::RectanglePlacement::centred, room);
    return scale > 1.0f ? Utils::scaledAboutCentre(placed, scale) : placed;
}

FlagImageButton::FlagImageButton(const char* className)
    : ImageButton(className, Parameters::Connector(static_cast<Parameters::Parameter&>(OwnFlag::flag)))
{
}

UpdatingImageButton::UpdatingImageButton(const char* className, const Parameters::Connector& c)
    : ImageButton(className, c),
      connector(c),
      listener(connector, [this] {
          // A change that comes while the button has no parent asks for no update, and neither
          // does one where no container is found.
          if (getParentComponent() != nullptr)
              if (auto* container = findUpdateContainer(this))
                  container->update();
      })
{
}

SettingsButton::SettingsButton()
    : ImageButton("SettingsButton", CallbackFunc([] {
          // Looked up on each click and not at construction, so the function may be registered
          // after the button is built.
          auto& open = AppFunctions::Manager::getInstance()->getFunction("Show Plugin Audio Settings");
          open();
      }))
{
}

// Each arrow flips its own flag, so clicking one leaves the other as it was.
UpDownWidget::UpDownWidget()
{
    addAndMakeVisible(up);
    addAndMakeVisible(down);
}

void UpDownWidget::resized()
{
    place(up, "UpArrow");
    place(down, "DownArrow");
}
} // namespace TQ::GUI::Plugins::Tambrix
