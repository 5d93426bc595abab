#pragma once

// The save-preset popup: a form with the preset's name and category (picked
// from a menu of the user folder's sub-folders, or made anew through the
// plus button) and a SAVE button. It saves the instrument state or a kit, and
// lives in the editor's popup holder, which dims the rest of the editor and
// closes it on a click outside.
//
// Return and Escape act after the key's own handling has returned (they
// delete the face whose editor is handling the key); a result posted for a
// face or popup that has gone meanwhile does nothing. A refused name or a
// failed write keeps the popup open and says why.
//
// Threads: message thread.

#include "editor/toolbar/widgets/Captions.h"
#include "editor/toolbar/widgets/ImageButtons.h"
#include "editor/SavePresetRules.h"

#include "gui/base/components/OptionalComp.h"
#include "gui/images/Images.h"
#include "gui/labels/TextEditors.h"
#include "gui/popups/DropDownMenu.h"
#include "gui/skins/SolidFill.h"
#include "gui/widgets/Widget.h"

#include <functional>

namespace TQ::Presets
{
class Base;
}

namespace TQ::GUI::Plugins::Tambrix
{
// The save form.
class SavePresetMain : public Widget
{
public:
    SavePresetMain(Presets::Base& preset, const juce::String& category, const CallbackFunc& onClose,
                   const CallbackFunc& onNewCategory);
    ~SavePresetMain() override;
    void resized() override;

    // One item per sub-folder of the user folder; each sets the category.
    juce::PopupMenu getMenu();
    void save();
    void showCategoryMenu();

    Presets::Base& preset;
    CallbackFunc onClose;
    CallbackFunc onNewCategory;
    HeaderLabel header{"SAVE PRESET"};
    HeaderLabel nameLabel{"PRESET NAME:"};
    HeaderLabel categoryLabel{"PRESET CATEGORY:"};
    TXSolidFillStroke nameBox{"KitHeader"};
    TXSolidFillStroke categoryBox{"KitHeader"};
    TextEditor nameEditor;
    ImageButton newCategoryButton;
    ImageButton categoryDropdownArrow;
    HeaderLabel categoryName;
    Buttons::TransparentToggle dropDownButton;
    RectangleButton saveButton;
    // Why the popup stayed open; empty otherwise.
    HeaderLabel message{""};
    DropDownMenu::Holder menuHolder{*this};
};

// The new-category entry.
class NewCategoryNameDisplay : public Widget
{
public:
    explicit NewCategoryNameDisplay(std::function<void(const juce::String&)> onDone);
    ~NewCategoryNameDisplay() override;
    void resized() override;

    // Posts onDone with the name; nothing happens when this display is gone
    // by then.
    void onEnd(const juce::String& name);

    std::function<void(const juce::String&)> onDone;
    HeaderLabel header{"ENTER CATEGORY NAME:"};
    TextEditor nameEditor;
    HeaderLabel message{""};
};

class SavePopup : public Widget
{
public:
    SavePopup(Presets::Base& preset, const CallbackFunc& onClose);
    ~SavePopup() override;
    void resized() override;

    void showMain(juce::String category);
    void showCategory();
    SavePresetMain* getMain() const { return dynamic_cast<SavePresetMain*>(content.getComp()); }
    NewCategoryNameDisplay* getCategoryEntry() const
    {
        return dynamic_cast<NewCategoryNameDisplay*>(content.getComp());
    }

    Presets::Base& preset;
    CallbackFunc onClose;
    // In the skin's colours: the dark skin has its own.
    SVGImage background;
    OptionalComp content;
};
} // namespace TQ::GUI::Plugins::Tambrix
