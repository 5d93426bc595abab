/*
 * Builds popup menus from item trees and runs them with a completion callback. createMenu() feeds
 * the root's children to addMenuItem(), which calls itself for sub-menus and wraps an entry's
 * action with getFuncFor(). Holder::show() passes the finished menu to Helpers::show(), which
 * picks the parent and look-and-feel and hands it to the replaceable shower or to JUCE. The
 * holder's isShowing flag spans the time from that call to the completion, and is what makes a
 * second request close the menu.
 */
#include "gui/popups/DropDownMenu.h"

#include "gui/base/undo/UndoLookup.h"
#include "gui/popups/PopupContainer.h"

namespace TQ::GUI::DropDownMenu
{
namespace
{
Helpers::Shower& shower()
{
    static Helpers::Shower s;
    return s;
}
} // namespace

void addItem(juce::PopupMenu& menu, const juce::String& text, const CallbackFunc& action,
             const juce::String& shortcutText)
{
    juce::PopupMenu::Item item(text);
    // JUCE reports 0 when a menu is dismissed without a choice, so an item needs another ID. Items
    // can share -1 because the choice is carried by the action, not by the ID.
    item.itemID = -1;
    item.isEnabled = true;
    item.isTicked = false;
    item.action = action.func;
    item.shortcutKeyDescription = shortcutText;
    menu.addItem(std::move(item));
}

CallbackFunc getFuncFor(const MenuItems::Item& item, Ref<juce::Component> component)
{
    juce::Component::SafePointer<juce::Component> target(component.get());
    // A null target alone can't tell a component that was deleted from one that was never given,
    // so this is noted while the menu is built.
    const bool hadComponent = (bool) component;
    return [target, hadComponent, func = item.func, text = item.text, undoable = item.undoable] {
        // The action may delete the component, so the undo interface is looked up afterwards,
        // through the weak pointer.
        func();
        if (!undoable)
            return;
        // The entry's component may have gone with its action.
        if (hadComponent && target == nullptr)
            return;
        auto& undo = Undo::getInterface(target.getComponent());
        undo.beginTransaction();
        undo.markChanged();
        undo.endTransaction(text);
    };
}

void addMenuItem(const MenuItems::Item& item, juce::PopupMenu& menu, Ref<juce::Component> component)
{
    switch (item.kind)
    {
    case MenuItems::Item::separator:
        menu.addSeparator();
        break;
    case MenuItems::Item::subMenu:
    {
        juce::PopupMenu sub;
        for (const auto& child : item.children)
            addMenuItem(child, sub, component);
        menu.addSubMenu(item.text, sub);
        break;
    }
    case MenuItems::Item::entry:
    {
        juce::PopupMenu::Item entry(item.text);
        entry.itemID = -1;
        entry.isEnabled = item.isEnabled();
        entry.isTicked = item.isSelected();
        entry.action = getFuncFor(item, component).func;
        menu.addItem(std::move(entry));
        break;
    }
    default:
        break;
    }
}

juce::PopupMenu createMenu(const MenuItems::Item& root, Ref<juce::Component> component)
{
    juce::PopupMenu menu;
    for (const auto& child : root.children)
        addMenuItem(child, menu, component);
    return menu;
}

namespace Helpers
{
void setShower(Shower s)
{
    shower() = std::move(s);
}

void show(Ref<juce::Component> component, juce::PopupMenu menu, const CallbackFunc& onDismiss)
{
    auto* container = PopupContainer::find(component.get());
    auto options = juce::PopupMenu::Options();
    if (container != nullptr)
    {
        options = options.withParentComponent(container);
        // PopupContainer isn't a juce::Component, so this is a cast across to another base. It
        // can't fail here, because find() returns a component only after the same cast has
        // succeeded.
        menu.setLookAndFeel(&dynamic_cast<PopupContainer*>(container)->getPopupLookAndFeel());
    }
    else
    {
        menu.setLookAndFeel(&getPlainLookAndFeel());
    }
    std::function<void(int)> done = [onDismiss](int) { onDismiss(); };
    if (shower())
        shower()(std::move(menu), options, std::move(done));
    else
        menu.showMenuAsync(options, std::move(done));
}
} // namespace Helpers

void Holder::show(const juce::PopupMenu& menu, const CallbackFunc& onDone)
{
    if (isShowing)
    {
        // The second request shows nothing: its menu and its onDone are dropped. The flag is
        // cleared here rather than left to the completion, so a third request opens a menu again.
        juce::PopupMenu::dismissAllActiveMenus();
        isShowing = false;
        return;
    }
    isShowing = true;
    // The completion may come after the holder went.
    std::weak_ptr<bool> guard = alive;
    // The lambda holds a raw this, so the guard has to be tested before any member is touched. It
    // expires with the holder, which owns the one lasting reference to alive.
    Helpers::show(anchor, menu, [this, guard, onDone] {
        if (guard.expired())
            return;
        isShowing = false;
        onDone();
    });
}

void Holder::show(Parameters::Parameter& parameter, const CallbackFunc& onDone)
{
    if (isShowing)
    {
        // The menu is closing, so the choices aren't built; the empty menu is never shown.
        show(juce::PopupMenu(), onDone);
        return;
    }
    show(createMenu(parameter.getMenuChoices(), anchor), onDone);
}

Button::Button(const Parameters::Connector& c) : connector(c)
{
}

Button::~Button()
{
    // An open menu may have this button as its anchor and must not outlive it.
    juce::PopupMenu::dismissAllActiveMenus();
    holder.isShowing = false;
}

void Button::mouseDown(const juce::MouseEvent&)
{
    holder.show(connector, {});
}
} // namespace TQ::GUI::DropDownMenu
