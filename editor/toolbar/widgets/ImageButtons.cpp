#include "editor/toolbar/widgets/ImageButtons.h"

#include "foundation/files/DevFolder.h"
#include "foundation/singletons/AppFunctions.h"
#include "gui/base/undo/UndoLookup.h"
#include "gui/skins/Skins.h"

#include <stdexcept>

namespace TQ::GUI::Plugins::Tambrix
{
namespace
{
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
    toggle = std::make_unique<Buttons::ImageFuncToggle>(onClick);
    build();
}

ImageButton::ImageButton(const char* className, const Parameters::Connector& connector) : skin(skinOf(className))
{
    toggle = std::make_unique<Buttons::ImageToggle>(connector);
    build();
}

ImageButton::~ImageButton() = default;

void ImageButton::build()
{
    toggle->display.setImages(getImageSet(skin));
    addAndMakeVisible(*toggle);
}

void ImageButton::resized()
{
    const std::string layout = skin.layout;
    if (layout == "fill" || layout == "arrow")
        toggle->setBounds(getLocalBounds());
    else
        place(*toggle, layout);
}

FlagImageButton::FlagImageButton(const char* className)
    : ImageButton(className, Parameters::Connector(static_cast<Parameters::Parameter&>(OwnFlag::flag)))
{
}

UpdatingImageButton::UpdatingImageButton(const char* className, const Parameters::Connector& c)
    : ImageButton(className, c),
      connector(c),
      listener(connector, [this] {
          if (getParentComponent() != nullptr)
              if (auto* container = findUpdateContainer(this))
                  container->update();
      })
{
}

SettingsButton::SettingsButton()
    : ImageButton("SettingsButton", CallbackFunc([] {
          auto& open = AppFunctions::Manager::getInstance()->getFunction("Show Plugin Audio Settings");
          open();
      }))
{
}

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
