#pragma once

// Small groups of the product's controls: the pattern header's add, delete
// and duplicate buttons, a pad layer's sample selector (previous arrow,
// drop-down list, next arrow over a choice parameter) and the tablet's
// new-lane button.
//
// Threads: message thread.

#include "editor/toolbar/widgets/Captions.h"
#include "editor/toolbar/widgets/ImageButtons.h"

#include "gui/buttons/TransparentToggle.h"
#include "gui/popups/DropDownMenu.h"
#include "gui/skins/SolidFill.h"

namespace TQ::GUI::Plugins::Tambrix
{
// Placed against the editor's size by "AddBarHeader", "DeleteButtonHeader"
// and "BarHeaderDuplicate".
class HeaderButtons : public Widget
{
public:
    HeaderButtons(const CallbackFunc& onAdd, const CallbackFunc& onDelete, const CallbackFunc& onDuplicate);
    void resized() override;

    PlusButton add;
    DeleteButton remove;
    DuplicateButton duplicate;
};

// The arrows step the choice by one; the parameter decides what lies past
// its ends (a sample choice wraps round its category).
class NextPrevOSCWidget : public Widget
{
public:
    explicit NextPrevOSCWidget(const Parameters::Connector& connector);
    void resized() override;

    Parameters::Connector connector;
    PreviousArrowGeneric prevArrow;
    NextArrowGeneric nextArrow;
    Generic::SolidFill fill{"SampleSelectorBackground"};
    DropDownMenu::Button list;

private:
    void step(int delta);
};

// A "+" on the new-lane colour; the whole button takes the click.
class MobileNewLane : public Widget
{
public:
    explicit MobileNewLane(const CallbackFunc& onClick);
    void resized() override;

    Generic::SolidFill fill{"NewLaneBack"};
    HeaderLabel caption{"+"};
    Buttons::TransparentToggle toggle;
};
} // namespace TQ::GUI::Plugins::Tambrix
