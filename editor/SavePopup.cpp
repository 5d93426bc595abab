/*
 * Saves a preset under a name and category, in a popup whose content holds one page at a time: the
 * name page or the new-category page. The pages report upwards through callbacks, and SavePopup
 * answers by replacing the page or passing the close on. Such an answer can delete the very page
 * that asked, so the key handlers and the new-category button go through post(), and callbacks are
 * copied to a local before they are called. SavePresetRules makes the decisions, and the pages
 * show its messages.
 */
#include "editor/SavePopup.h"

#include "foundation/files/DevFolder.h"
#include "gui/base/layout/Layout.h"
#include "gui/helpers/Helpers.h"
#include "gui/images/ImageMaps.h"
#include "gui/base/layout/GlyphFloor.h"
#include "gui/skins/Skins.h"
#include "plugin/presets/PresetBase.h"

namespace TQ::GUI::Plugins::Tambrix
{
namespace
{
void styleEditor(TextEditor& editor)
{
    editor.setFont(Binaries::StaticFontMap::getTypeface("Montserrat-Regular.ttf").withHeight(18.0f));
    editor.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    editor.setColour(juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    editor.setColour(juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    editor.setJustification(juce::Justification::centredLeft);
}

// Runs f on the message thread after the current call returned, while the
// component still exists.
void post(juce::Component* component, const CallbackFunc& f)
{
    auto safe = Callbacks::getSafeFunc(component, f);
    juce::MessageManager::callAsync([safe] { safe(); });
}
} // namespace

// The new-category action ends in showCategory(), which replaces this page. It therefore runs from
// a posted call, after the button's own click handling, and on a local copy of onNewCategory,
// since the member goes with the page.
SavePresetMain::SavePresetMain(Presets::Base& p, const juce::String& category, const CallbackFunc& close,
                               const CallbackFunc& newCategory)
    : preset(p), onClose(close), onNewCategory(newCategory),
      newCategoryButton("NewCategoryButton", [this] { post(this, [this] { const auto f = onNewCategory; f(); }); }),
      categoryDropdownArrow("CategoryDropDownArrow", [this] { showCategoryMenu(); }), categoryName(category),
      dropDownButton([this] { showCategoryMenu(); }), saveButton("SAVE", [this] { save(); })
{
    if (Skins::isDarkMode())
    {
        nameBox.strokeColour = juce::Colour(0xff232323);
        categoryBox.strokeColour = juce::Colour(0xff232323);
    }

    // dropDownButton comes after categoryName, whose bounds it shares, so a click on the name
    // opens the menu.
    for (auto* c : std::initializer_list<juce::Component*>{&header, &nameLabel, &categoryLabel, &nameBox, &categoryBox,
                                                            &nameEditor, &newCategoryButton, &categoryDropdownArrow,
                                                            &categoryName, &dropDownButton, &saveButton, &message})
        addAndMakeVisible(*c);
    // Its box is wider than the caret: centred, not stretched.
    categoryDropdownArrow.getDisplay().centreImages();

    header.relativeHeight = 0.03f;
    header.font = Binaries::StaticFontMap::getTypeface("Montserrat-Bold.ttf");
    if (DevFolder::isMobileForced())
        nameLabel.relativeHeight = categoryLabel.relativeHeight = 0.025f;
    styleEditor(nameEditor);
    categoryName.font = Binaries::StaticFontMap::getTypeface("Montserrat-Regular.ttf");
    categoryName.relativeHeight = 0.02f;
    message.relativeHeight = 0.02f;
    message.colour = juce::Colour(0xffff8080);

    // Both keys can end with the popup closed, so the editor must be out of its key handler first.
    nameEditor.onReturnKey = [this] { post(this, [this] { save(); }); };
    nameEditor.onEscapeKey = [this] { post(this, [this] { const auto close = onClose; close(); }); };
}

SavePresetMain::~SavePresetMain()
{
    // The menu is not a child of the page and would stay open after it.
    if (menuHolder.isShowing)
        juce::PopupMenu::dismissAllActiveMenus();
    menuHolder.isShowing = false;
}

void SavePresetMain::resized()
{
    place(header, "SavePresetHeader");
    place(nameLabel, "PresetNameLabel");
    place(categoryLabel, "PresetCategoryLabel");
    place(nameBox, "PresetNameBox");
    place(nameEditor, "PresetNameBox");
    place(categoryBox, "CategoryNameBox");
    place(categoryDropdownArrow, "SaveCategoryDropDownArrow");
    // The arrow sits in the top band of its box, a fifth of its width.
    const auto box = categoryDropdownArrow.getBoundsInParent().toFloat();
    // For a box of {200, 50, 60, 40} the arrow gets {218, 50, 12, 12}.
    Utils::setBoundsExact(categoryDropdownArrow, {box.getX() + 0.3f * box.getWidth(), box.getY(),
                                                  0.2f * box.getWidth(), 0.3f * box.getHeight()});
    Utils::keepGlyphFloor(categoryDropdownArrow);
    place(categoryName, "SaveCategoryDropDownButton");
    place(dropDownButton, "SaveCategoryDropDownButton");
    place(newCategoryButton, "NewCategoryButton");
    place(saveButton, "SaveButton");
    place(message, "SaveMessage");
}

// Lists the categories anew for each opening, so one created in between can appear.
juce::PopupMenu SavePresetMain::getMenu()
{
    juce::PopupMenu menu;
    for (const auto& name : SavePresetRules::listCategories(preset))
    {
        // The choice comes later, when the page may be gone; the safe pointer then reads null.
        juce::Component::SafePointer<SavePresetMain> self(this);
        DropDownMenu::addItem(menu, name,
                              [self, name]
                              {
                                  if (self != nullptr)
                                  {
                                      // The label's text is also the choice itself: save() reads
                                      // the category from it.
                                      self->categoryName.setText(name);
                                      self->categoryName.repaint();
                                  }
                              });
    }
    return menu;
}

void SavePresetMain::showCategoryMenu()
{
    // A second press closes the menu instead of opening another.
    if (menuHolder.isShowing)
    {
        juce::PopupMenu::dismissAllActiveMenus();
        menuHolder.isShowing = false;
        return;
    }
    menuHolder.show(getMenu(), {});
}

// When the outcome closes the popup, the copied callback runs last and nothing of the page is
// touched after it. Otherwise the message is shown and the typed name stays for another try.
void SavePresetMain::save()
{
    const auto outcome = SavePresetRules::save(preset, categoryName.getText(), nameEditor.getText());
    if (outcome.closesPopup())
    {
        const auto close = onClose;
        close();
        return;
    }
    message.setText(outcome.message);
    message.repaint();
}

NewCategoryNameDisplay::NewCategoryNameDisplay(std::function<void(const juce::String&)> done) : onDone(std::move(done))
{
    header.font = Binaries::StaticFontMap::getTypeface("Montserrat-Bold.ttf");
    styleEditor(nameEditor);
    message.relativeHeight = 0.02f;
    message.colour = juce::Colour(0xffff8080);
    addAndMakeVisible(header);
    addAndMakeVisible(nameEditor);
    addAndMakeVisible(message);
    nameEditor.onReturnKey = [this] { onEnd(nameEditor.getText()); };
    // Escape sends an empty name down the same path as Return; createCategory() decides what comes
    // of it.
    nameEditor.onEscapeKey = [this] { onEnd({}); };
}

NewCategoryNameDisplay::~NewCategoryNameDisplay() = default;

void NewCategoryNameDisplay::resized()
{
    place(header, "CategoryNameHeader");
    place(nameEditor, "CategoryNameEntry");
    place(message, "SaveMessage");
}

void NewCategoryNameDisplay::onEnd(const juce::String& name)
{
    // Both name and onDone are copied, because an accepted name makes showMain() replace this page
    // while the callback runs.
    post(this, [this, name] { const auto done = onDone; done(name); });
}

SavePopup::SavePopup(Presets::Base& p, const CallbackFunc& close)
    : preset(p), onClose(close),
      background(Skins::isDarkMode() ? "DarkModePopupBack.svg" : "PopupBack.svg", "BinaryData")
{
    addAndMakeVisible(background);
    addAndMakeVisible(content);
    showMain({});
}

SavePopup::~SavePopup() = default;

void SavePopup::resized()
{
    Utils::fillParent(background);
    Utils::fillParent(content);
}

// Also the way back from the new-category page. The category is taken by value because an empty
// one is replaced by the default before the page is built.
void SavePopup::showMain(juce::String category)
{
    if (category.isEmpty())
        category = SavePresetRules::defaultCategory;
    content.setComp(std::make_unique<SavePresetMain>(preset, category, onClose, [this] { showCategory(); }));
}

void SavePopup::showCategory()
{
    content.setComp(std::make_unique<NewCategoryNameDisplay>(
        [this](const juce::String& name)
        {
            const auto outcome = SavePresetRules::createCategory(preset, name);
            if (!outcome.accepted)
            {
                // A refusal keeps the page open for another name. The page is looked up again
                // here, and the result may be null.
                if (auto* entry = getCategoryEntry())
                {
                    entry->message.setText(outcome.message);
                    entry->message.repaint();
                }
                return;
            }
            showMain(outcome.category);
        }));
}
} // namespace TQ::GUI::Plugins::Tambrix
