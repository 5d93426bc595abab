#pragma once

// What the product editor's tests (desktop and tablet executables) share: a
// host stand-in carrying the instrument's history, what a host hears of one
// parameter, a pass of the message loop, a search for a component of a type
// inside the editor, and the plug-in's own editor window with the product
// editor in it.

#include "editor/About.h"
#include "editor/Editor.h"

#include "foundation/threads/Threads.h"
#include "gui/images/Images.h"
#include "instrument/processor/Processor.h"
#include "instrument/state/State.h"
#include "plugin/editor/WithEditor.h"
#include "plugin/undo/UndoManager.h"
#include "foundation/links/Links.h"
#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <stdexcept>

namespace TQ::Test::EditorSupport
{
// Runs what was posted before this call.
inline void settle()
{
    bool done = false;
    Threads::callAsync([&done] { done = true; });
    ASSERT_TRUE(pumpUntil([&] { return done; }));
}

// The editor inside a host stand-in that carries the instrument's history.
struct Host : juce::Component, Undo::Holder
{
    explicit Host(Audio::Plugins::Tambrix::State& s) : undo(s) { setSize(960, 540); }
    Undo::Interface* getUndoInterface() override { return &undo; }
    void resized() override
    {
        if (auto* c = getChildComponent(0))
            c->setBounds(getLocalBounds());
    }
    Undo::Manager undo;
};

// What reaches the host side of one parameter: its changes and gestures.
struct HostSide : juce::AudioProcessorParameter::Listener
{
    explicit HostSide(juce::AudioProcessorParameter& p) : parameter(p) { parameter.addListener(this); }
    ~HostSide() override { parameter.removeListener(this); }
    void parameterValueChanged(int, float) override { ++changes; }
    void parameterGestureChanged(int, bool starting) override { (starting ? begins : ends)++; }

    juce::AudioProcessorParameter& parameter;
    int changes = 0, begins = 0, ends = 0;
};

inline juce::AudioProcessorParameter& hostParameter(juce::AudioProcessor& p, const juce::String& id)
{
    for (auto* parameter : p.getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*>(parameter))
            if (hosted->getParameterID() == id)
                return *parameter;
    throw std::runtime_error("no host parameter " + id.toStdString());
}

// The image map's drum-pointer entries.
inline int countDrumPointers()
{
    int pointers = 0;
    for (const auto& [name, info] : TQ::GUI::ImageMap::getMap().entries)
        pointers += name.startsWith("DrumPointer") ? 1 : 0;
    return pointers;
}

// Turns the about flag on and waits for the view's About popup to host the
// panel; null when it never comes.
inline TQ::GUI::Plugins::Tambrix::About* openAbout(Audio::Plugins::Tambrix::State& state, TQ::GUI::PopupComp& popup)
{
    state.params.getDisplayFlag(1).setValueNotifyingHost(1.0f);
    TQ::GUI::Plugins::Tambrix::About* about = nullptr;
    pumpUntil(
        [&]
        {
            about = dynamic_cast<TQ::GUI::Plugins::Tambrix::About*>(popup.getComp());
            return about != nullptr;
        });
    return about;
}

// The part of a child (at any depth) that shows inside the component's bounds.
inline juce::Rectangle<int> seenIn(juce::Component& c, juce::Component& child)
{
    return c.getLocalArea(child.getParentComponent(), child.getBounds()).getIntersection(c.getLocalBounds());
}

// The About panel's social row as a musician sees it: every picture whole
// inside the row (none clipped), all on one line, the row centred in the panel.
inline void expectSocialsInOneCentredRow(TQ::GUI::Plugins::Tambrix::About& about)
{
    auto& socials = about.socials;
    ASSERT_EQ(socials.pictures.size(), 5u);
    juce::Rectangle<int> row;
    for (auto& picture : socials.pictures)
    {
        const auto box = picture->getBoundsInParent();
        SCOPED_TRACE(box.toString());
        EXPECT_TRUE(socials.getLocalBounds().contains(box)) << "clipped by the row";
        EXPECT_LE(std::abs(box.getY() - socials.pictures[0]->getY()), 1) << "off the line";
        EXPECT_LE(std::abs(box.getBottom() - socials.pictures[0]->getBottom()), 1) << "off the line";
        row = row.isEmpty() ? box : row.getUnion(box);
    }
    const auto centre = row.translated(socials.getX(), socials.getY()).getCentreX();
    EXPECT_LE(std::abs(centre - about.getWidth() / 2), 1) << row.toString() << " in " << about.getWidth();
    // The maker logo keeps off the explanatory picture.
    EXPECT_FALSE(about.makerLogo.getBounds().intersects(about.text.getBounds()))
        << about.makerLogo.getBounds().toString() << " on " << about.text.getBounds().toString();
}

// The first component of type T at or below c, depth first.
template <class T> T* findFirst(juce::Component& c)
{
    if (auto* found = dynamic_cast<T*>(&c))
        return found;
    for (auto* child : c.getChildren())
        if (auto* found = findFirst<T>(*child))
            return found;
    return nullptr;
}

// An editor over a fresh state in a temporary home, in its host stand-in;
// links go to `launched` instead of a browser.
class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Links::setLauncher(
            [this](const juce::String& a)
            {
                launched.add(a);
                return true;
            });
        editor = std::make_unique<TQ::GUI::Plugins::Tambrix::Editor>(state);
        host.addAndMakeVisible(*editor);
        host.resized();
    }
    void TearDown() override
    {
        editor.reset();
        Links::setLauncher({});
    }
    void waitForLayout() { ASSERT_TRUE(pumpUntil([&] { return !editor->isLayoutPending(); }, 400)); }

    TemporaryHome home;
    TQ::Test::GUI::NameRecorder names;
    Audio::Plugins::Tambrix::State state;
    Host host{state};
    std::unique_ptr<TQ::GUI::Plugins::Tambrix::Editor> editor;
    juce::StringArray launched;
};

// The instrument as a host opens it: the processor's own editor window,
// which hosts the product editor and rebuilds it on a global rebuild.
struct PluginWindow
{
    using Plugin = Audio::Plugin::WithEditor<Audio::Plugins::Tambrix::Processor, TQ::GUI::Plugins::Tambrix::Editor>;

    PluginWindow() : window(dynamic_cast<Audio::Plugin::StateEditorBase*>(plugin.createEditor())) {}
    TQ::GUI::Plugins::Tambrix::Editor* editor() const
    {
        return dynamic_cast<TQ::GUI::Plugins::Tambrix::Editor*>(window->getContent());
    }

    Plugin plugin;
    std::unique_ptr<Audio::Plugin::StateEditorBase> window;
};
// A fixture base: the plug-in (or, with standalone set, the standalone
// program) with its editor window open at 960 x 540 and laid out, and real
// input driven into it. Window tests skip without a display.
template <class Base>
class EditorWindowFixture : public Base
{
protected:
    using Product = Audio::Plugin::WithEditor<Audio::Plugins::Tambrix::Processor, TQ::GUI::Plugins::Tambrix::Editor>;

    void openWindow(bool standalone)
    {
        if (!Test::GUI::InputDriver::hasDisplay())
            GTEST_SKIP() << "needs a display";
        plugin = std::make_unique<Product>(standalone);
        window.reset(plugin->createEditor());
        window->setSize(960, 540);
        driver = std::make_unique<Test::GUI::InputDriver>(*window);
        auto* holder = dynamic_cast<Audio::Plugin::StateEditorBase*>(window.get());
        editor = dynamic_cast<TQ::GUI::Plugins::Tambrix::Editor*>(holder->getContent());
        ASSERT_NE(editor, nullptr);
        history = dynamic_cast<Undo::Manager*>(holder->getUndoInterface());
        ASSERT_NE(history, nullptr);
        ASSERT_TRUE(pumpUntil([&] { return editor->getLayoutPasses() > 0 && !editor->isLayoutPending(); }));
    }
    void closeWindow()
    {
        driver.reset();
        window.reset();
        plugin.reset();
    }

    std::unique_ptr<Product> plugin;
    std::unique_ptr<juce::AudioProcessorEditor> window;
    std::unique_ptr<Test::GUI::InputDriver> driver;
    TQ::GUI::Plugins::Tambrix::Editor* editor = nullptr;
    Undo::Manager* history = nullptr;
};
} // namespace TQ::Test::EditorSupport
