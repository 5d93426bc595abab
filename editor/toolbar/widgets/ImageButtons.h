#pragma once

// The product's image buttons: one generic class over a row of the skin table
// (ButtonSkins.h), and the named classes the panels build, each a thin type
// that picks its row and its binding. A button shows one of six pictures for
// its value and mouse state; a click button's value stays off, a parameter
// button flips its bool parameter (one undo step when the parameter is
// undoable), a flag button flips a flag of its own.
//
// Threads: message thread.

#include "editor/toolbar/widgets/ButtonSkins.h"

#include "gui/buttons/ImageToggle.h"
#include "gui/base/layout/GlyphFloor.h"
#include "gui/skins/SolidFill.h"
#include "gui/widgets/Widget.h"

#include "foundation/undo/UndoInterface.h"
#include "plugin/parameters/Kinds.h"
#include "plugin/parameters/ParamListener.h"

#include <memory>

namespace TQ::GUI::Plugins::Tambrix
{
// The class's pictures in the skin and layout in force.
Buttons::ImageSet getImageSet(const ButtonSkins::Skin& skin);

// In a small window its glyph grows to the glyph floor where a panel places
// it (gui/base/layout/GlyphFloor.h).
class ImageButton : public Widget, public Utils::GlyphFloorKeeper
{
public:
    // A click button (also a picture that does nothing, with an empty callback).
    ImageButton(const char* className, const CallbackFunc& onClick);
    // A toggle over a bool parameter.
    ImageButton(const char* className, const Parameters::Connector& connector);
    ~ImageButton() override;

    void resized() override;
    juce::Rectangle<float> boundsForGlyphFloor(juce::Rectangle<float> placed,
                                               juce::Rectangle<float> room) const override;

    Buttons::ImageFuncToggle& getToggle() { return *toggle; }
    Buttons::ImageToggleDisplay& getDisplay() { return toggle->display; }
    const ButtonSkins::Skin& getSkin() const { return skin; }
    // The picture name shown now.
    juce::String getShownName() const;

    // A picture with a face grows to the glyph floor only where its panel
    // allows it: a row of faces shares a size.
    bool faceGrowsToGlyphFloor = false;

private:
    void build();

    const ButtonSkins::Skin& skin;
    // The row's frame colour under the picture, when it names one.
    std::unique_ptr<Generic::SolidFill> frame;
    std::unique_ptr<Buttons::ImageFuncToggle> toggle;
};

namespace Detail
{
// Holds a button's own flag; a base listed before the button, so the flag
// exists before the toggle binds to it.
struct OwnFlag
{
    Parameters::Default flag; // 0 at first
};
} // namespace Detail

// A toggle over a flag of its own (off at first) that nothing else reads.
class FlagImageButton : private Detail::OwnFlag, public ImageButton
{
public:
    explicit FlagImageButton(const char* className);
    bool getFlag() const { return flag.getBool(); }
};

// Solo and mute: besides their own picture, every change of the flag asks
// the editor for an update, so that views that depend on them refresh.
class UpdatingImageButton : public ImageButton
{
public:
    UpdatingImageButton(const char* className, const Parameters::Connector& connector);

private:
    Parameters::Connector connector;
    Parameters::Listener listener;
};

#define TAMBRIX_PARAM_BUTTON(Name)                                                                                   \
    struct Name : ImageButton                                                                                        \
    {                                                                                                                \
        explicit Name(const Parameters::Connector& c) : ImageButton(#Name, c) {}                                     \
    };
#define TAMBRIX_CLICK_BUTTON(Name)                                                                                   \
    struct Name : ImageButton                                                                                        \
    {                                                                                                                \
        explicit Name(const CallbackFunc& onClick) : ImageButton(#Name, onClick) {}                                  \
    };

TAMBRIX_PARAM_BUTTON(MonoButton)
TAMBRIX_PARAM_BUTTON(PatternButton)
TAMBRIX_PARAM_BUTTON(OneShotButton)
TAMBRIX_PARAM_BUTTON(CorvaneLogoButton)
TAMBRIX_PARAM_BUTTON(MidiLearnButton)
TAMBRIX_PARAM_BUTTON(MapMidiButton)
TAMBRIX_PARAM_BUTTON(LockButton)
TAMBRIX_PARAM_BUTTON(StereoMultiToggle)
TAMBRIX_PARAM_BUTTON(ModeSwitch)
TAMBRIX_PARAM_BUTTON(PatternFlagButton)
TAMBRIX_PARAM_BUTTON(ToggleOnOff)
TAMBRIX_PARAM_BUTTON(FillEmpty)
TAMBRIX_CLICK_BUTTON(SaveButton)
TAMBRIX_CLICK_BUTTON(PlusButton)
TAMBRIX_CLICK_BUTTON(DeleteButton)
TAMBRIX_CLICK_BUTTON(DeleteLane)
TAMBRIX_CLICK_BUTTON(AddLaneButton)
TAMBRIX_CLICK_BUTTON(NewLane)
TAMBRIX_CLICK_BUTTON(LoadButton)
TAMBRIX_CLICK_BUTTON(DuplicateButton)
TAMBRIX_CLICK_BUTTON(PreviousArrowGeneric)
TAMBRIX_CLICK_BUTTON(NextArrowGeneric)

#undef TAMBRIX_PARAM_BUTTON
#undef TAMBRIX_CLICK_BUTTON

struct SoloButton : UpdatingImageButton
{
    explicit SoloButton(const Parameters::Connector& c) : UpdatingImageButton("SoloButton", c) {}
};
struct MuteButton : UpdatingImageButton
{
    explicit MuteButton(const Parameters::Connector& c) : UpdatingImageButton("MuteButton", c) {}
};
// The undo and redo steps of a history: lit while the step can be made, a
// click makes it (the connector shares the parameter the history made).
struct UndoButton : ImageButton
{
    explicit UndoButton(Undo::Interface& undo) : ImageButton("UndoButton", Parameters::Connector(undo.createUndoParam())) {}
};
struct RedoButton : ImageButton
{
    explicit RedoButton(Undo::Interface& undo) : ImageButton("RedoButton", Parameters::Connector(undo.createRedoParam())) {}
};
struct FitLoop : FlagImageButton
{
    FitLoop() : FlagImageButton("FitLoop") {}
};
struct TrigMode : FlagImageButton
{
    TrigMode() : FlagImageButton("TrigMode") {}
};
struct UpArrow : FlagImageButton
{
    UpArrow() : FlagImageButton("UpArrow") {}
};
struct DownArrow : FlagImageButton
{
    DownArrow() : FlagImageButton("DownArrow") {}
};
struct CorvaneMobileLogoButton : ImageButton
{
    CorvaneMobileLogoButton() : ImageButton("CorvaneMobileLogoButton", CallbackFunc([] {})) {}
};
struct TambrixLogoButton : ImageButton
{
    TambrixLogoButton() : ImageButton("TambrixLogoButton", CallbackFunc([] {})) {}
};
// Opens the audio settings of the standalone program; where no function is
// registered under "Show Plugin Audio Settings" a click does nothing.
struct SettingsButton : ImageButton
{
    SettingsButton();
};

// The up and down arrows of a bar in the bar list, by "UpArrow" and
// "DownArrow".
class UpDownWidget : public Widget
{
public:
    UpDownWidget();
    void resized() override;
    UpArrow up;
    DownArrow down;
};
} // namespace TQ::GUI::Plugins::Tambrix
