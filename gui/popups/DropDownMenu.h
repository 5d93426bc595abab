#pragma once

// Drop-down menus: menu item trees turned into JUCE popup menus, shown inside
// the nearest PopupContainer with its menu look-and-feel. Entries that ask
// for it record one undo step named after them, after their action. A Holder
// toggles: a second request while its menu is open closes all menus instead.
// Button is an invisible click area that opens a parameter's choices.
//
// Threads: message thread; menus are shown asynchronously.

#include "plugin/parameters/Connector.h"
#include "plugin/parameters/MenuItem.h"

#include "foundation/threads/CallbackFunc.h"
#include "foundation/types/Ref.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI::DropDownMenu
{
// An enabled, unticked entry running the action, with a shortcut text.
void addItem(juce::PopupMenu& menu, const juce::String& text, const CallbackFunc& action,
             const juce::String& shortcutText = {});

// One item tree (separator, sub-menu or entry) into the menu.
void addMenuItem(const MenuItems::Item& item, juce::PopupMenu& menu, Ref<juce::Component> component);

// An entry's action: its func, then, for an undoable entry, one undo step
// named after it on the component's undo interface.
CallbackFunc getFuncFor(const MenuItems::Item& item, Ref<juce::Component> component);

// The root's children as a menu.
juce::PopupMenu createMenu(const MenuItems::Item& root, Ref<juce::Component> component);

namespace Helpers
{
// Shows the menu at the mouse, inside the component's PopupContainer (on the
// desktop with the plain look when there is none); onDismiss runs whether
// or not an entry was chosen.
void show(Ref<juce::Component> component, juce::PopupMenu menu, const CallbackFunc& onDismiss);

// Where menus are shown; tests replace it to see the built menu.
using Shower = std::function<void(juce::PopupMenu, juce::PopupMenu::Options, std::function<void(int)>)>;
void setShower(Shower shower);
} // namespace Helpers

class Holder
{
public:
    explicit Holder(juce::Component& anchorToUse) : anchor(anchorToUse) {}

    void show(const juce::PopupMenu& menu, const CallbackFunc& onDone);
    void show(Parameters::Parameter& parameter, const CallbackFunc& onDone);

    bool isShowing = false;
    juce::Component& anchor;

private:
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

class Button : public juce::Component
{
public:
    explicit Button(const Parameters::Connector& connector);
    ~Button() override;

    void mouseDown(const juce::MouseEvent& e) override;

    Holder& getHolder() { return holder; }

private:
    Parameters::Connector connector;
    Holder holder{*this};
};
} // namespace TQ::GUI::DropDownMenu
