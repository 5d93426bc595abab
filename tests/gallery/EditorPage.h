#pragma once

// A gallery page holding the whole editor over a fresh instrument state, in
// the skin the gallery asks for, and the history (as the plug-in's window
// holds it, so the toolbar shows its undo and redo buttons).

#include "editor/Editor.h"

#include "gui/base/layout/Layout.h"
#include "gui/skins/Skins.h"
#include "instrument/state/Preferences.h"
#include "instrument/state/State.h"
#include "plugin/undo/UndoManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace TQ::Gallery
{
struct EditorPage : juce::Component, TQ::Undo::Holder
{
    EditorPage()
    {
        TQ::Audio::Plugins::Tambrix::Prefs::Preferences::get()->darkMode = TQ::GUI::Skins::isDarkMode();
        editor = std::make_unique<GUI::Plugins::Tambrix::Editor>(state);
        addAndMakeVisible(*editor);
    }
    ~EditorPage() override
    {
        editor.reset();
        TQ::Audio::Plugins::Tambrix::Prefs::Preferences::get()->darkMode = false;
    }
    void resized() override { editor->setBounds(getLocalBounds()); }

    // Lays out now, past the limiter.
    void settle()
    {
        editor->setBounds(getLocalBounds());
        TQ::GUI::Utils::fillParent(editor->getContentHolder());
        editor->getContentHolder().resized();
        for (int i = 0; i < 4; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(60);
        editor->getContentHolder().resized();
        editor->resized();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(250);
    }
    template <class View> View* view() const { return dynamic_cast<View*>(editor->getContentHolder().getComp()); }
    TQ::Undo::Interface* getUndoInterface() override { return &history; }

    TQ::Audio::Plugins::Tambrix::State state;
    TQ::Undo::Manager history{state};
    std::unique_ptr<GUI::Plugins::Tambrix::Editor> editor;
};

// Makes the root and the page that size.
inline void grow(juce::Component& page, int w, int h)
{
    page.getParentComponent()->setSize(w, h);
    page.setBounds(0, 0, w, h);
}
} // namespace TQ::Gallery
