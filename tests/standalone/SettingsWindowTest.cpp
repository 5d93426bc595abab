/*
 * Opens the audio settings window on a holder with fake devices and checks its rows, texts, layout
 * and effect on the device manager. Each test adjusts the rig's device types first, then calls
 * open(), which builds the holder and then the window on it. Changes go both ways: tests operate
 * the window's controls and read the holder, or alter the holder and watch the window follow. Some
 * of these updates travel as messages, so tests pump the message loop before they look.
 */
#include "standalone/support/FakeDevices.h"
#include "support/TestSupport.h"

#include "standalone/holder/PluginHolder.h"
#include "standalone/settings/DeviceStatusLine.h"
#include "standalone/settings/MuteLoopDisplay.h"
#include "standalone/settings/SettingsComponent.h"

#include <gtest/gtest.h>

using namespace TQ;
using namespace TQ::GUI::Standalone;
using TQ::Test::FakeDevice;
using TQ::Test::FakeDeviceSpec;

namespace
{
// Fields such as types and processorIns take effect in open(), so set them before it. Until then
// holder and window are null and panel() must not be called.
struct SettingsRig
{
    juce::PropertySet settings;
    TQ::Test::FakeMidiInputs midi;
    // Each entry is a device type's name with its devices. The first device of the first type is
    // the one opened at start.
    std::vector<std::pair<juce::String, std::vector<FakeDeviceSpec>>> types{{"Fake", {TQ::Test::named("Fake A"), TQ::Test::named("Fake B")}}};
    int processorIns = 2;
    std::unique_ptr<Standalone::PluginHolder> holder;
    std::unique_ptr<SettingsComponent> window;

    SettingsComponent& open()
    {
        Standalone::PluginHolder::Options o;
        o.createProcessor = [this] { return std::make_unique<TQ::Test::TestProcessor>(processorIns, 2); };
        o.createDeviceTypes = TQ::Test::fakeTypes(types);
        o.midiInputs = &midi;
        // The window takes a reference to the holder, so the holder must exist first.
        holder = std::make_unique<Standalone::PluginHolder>(settings, std::move(o));
        window = std::make_unique<SettingsComponent>(*holder);
        return *window;
    }
    // Tears down in the reverse order, as the window refers to the holder. The explicit resets
    // keep this right whatever the order of the fields.
    ~SettingsRig()
    {
        window.reset();
        holder.reset();
    }

    // Fetches the panel anew each time, because a change of device type replaces it; a reference
    // kept across such a change would dangle.
    Settings::Panel& panel() { return *window->getSelector()->getPanel(); }
};

// Every label and button text under the component.
juce::StringArray textsOf(juce::Component& c)
{
    juce::StringArray texts;
    for (auto* child : c.getChildren())
    {
        if (auto* l = dynamic_cast<juce::Label*>(child))
            texts.add(l->getText());
        if (auto* b = dynamic_cast<juce::Button*>(child))
            texts.add(b->getButtonText());
        // Goes down into each child, so texts in nested rows and panels are found too.
        texts.addArray(textsOf(*child));
    }
    return texts;
}

juce::StringArray itemsOf(juce::ComboBox& box)
{
    juce::StringArray items;
    for (int i = 0; i < box.getNumItems(); ++i)
        items.add(box.getItemText(i));
    return items;
}

// A left click at x, y, made to be passed straight to a component's mouse handler. It does not go
// through the desktop, so no hit testing takes place and the window need not be on screen.
juce::MouseEvent clickAt(juce::Component& c, int x, int y, int clicks = 1)
{
    const juce::Point<float> p((float) x, (float) y);
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), p, juce::ModifierKeys::leftButtonModifier,
                            0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, juce::Time::getCurrentTime(), p,
                            juce::Time::getCurrentTime(), clicks, false);
}
} // namespace

TEST(SettingsWindow, AProcessorWithInputsShowsEveryRowAndTheFeedbackLoop)
{
    SettingsRig rig;
    auto& w = rig.open();
    ASSERT_NE(w.getSelector(), nullptr);
    // With a single device type there is nothing to choose, so the type box is not made at all.
    EXPECT_EQ(w.getSelector()->getDeviceTypeBox(), nullptr);
    const auto texts = textsOf(w);
    for (auto* t : {"Output:", "Test", "Input:", "Active output channels:", "Active input channels:", "Sample rate:",
                    "Audio buffer size:", "Active MIDI inputs:", "MIDI Output:", "Feedback Loop:", "Mute audio input"})
        EXPECT_TRUE(texts.contains(t)) << t;
    EXPECT_FALSE(texts.contains("Audio device type:"));
    EXPECT_FALSE(texts.contains("Control Panel"));
    EXPECT_EQ(rig.panel().getTestButton()->getTooltip(), "Plays a test tone");
    EXPECT_EQ(itemsOf(*rig.panel().getOutputDeviceBox()), (juce::StringArray{"Fake A", "Fake B", "<< none >>"}));
    EXPECT_EQ(rig.panel().getOutputDeviceBox()->getText(), "Fake A");
    ASSERT_NE(w.getMuteDisplay(), nullptr);
    EXPECT_TRUE(w.getMuteDisplay()->getToggle().getToggleState());

    // A click on the toggle reaches the holder's flag.
    w.getMuteDisplay()->getToggle().triggerClick();
    // triggerClick() only posts the click, so the flag changes once messages have been pumped.
    TQ::Test::pumpUntil([&] { return !rig.holder->getInputMuteState().shouldMuteInput.load(); }, 1000);
    EXPECT_FALSE(rig.holder->getInputMuteState().shouldMuteInput.load());

    // A change of the flag made elsewhere shows on the toggle, both ways.
    auto& toggle = w.getMuteDisplay()->getToggle();
    // The click left the flag at false, so starting with true makes both steps real changes.
    for (const bool muted : {true, false})
    {
        rig.holder->getInputMuteState().shouldMuteInput.store(muted);
        TQ::Test::pumpUntil([&] { return toggle.getToggleState() == muted; }, 1000);
        EXPECT_EQ(toggle.getToggleState(), muted);
        // The toggle's update must not write back to the flag and undo the change.
        EXPECT_EQ(rig.holder->getInputMuteState().shouldMuteInput.load(), muted);
    }

    // The mute row and the selector at 500 x 600.
    EXPECT_EQ(w.getBounds(), juce::Rectangle<int>(0, 0, 500, 600));
    // The row ends at 18 + 24 = 42, where the selector's slot starts; that slot takes the other
    // 558 of the 600.
    EXPECT_EQ(w.getMuteSlot().getBoundsInParent(), juce::Rectangle<int>(75, 18, 250, 24));
    EXPECT_EQ(w.getSelectorSlot().getBoundsInParent(), juce::Rectangle<int>(0, 42, 500, 558));

    // The selector ends one row below its lowest control.
    auto* selector = w.getSelector();
    ASSERT_NE(selector, nullptr);
    // Finds the bottom edge of the lowest visible control; hidden children don't count.
    int lowest = 0;
    for (auto* child : selector->getChildren())
        if (child->isVisible())
            lowest = juce::jmax(lowest, child->getBottom());
    const int h = selector->getItemHeight();
    EXPECT_GT(selector->getHeight(), lowest);
    // h / 4 allows for the gap between rows on top of the one row's height.
    EXPECT_LE(selector->getHeight(), lowest + h + h / 4);
    EXPECT_EQ(selector->getWidth(), 500);
}

TEST(SettingsWindow, AProcessorWithoutInputsHasNoInputRowMeterOrFeedbackLoop)
{
    SettingsRig rig;
    rig.processorIns = 0;
    auto& w = rig.open();
    EXPECT_EQ(w.getMuteDisplay(), nullptr);
    EXPECT_EQ(rig.panel().getInputDeviceBox(), nullptr);
    EXPECT_EQ(rig.panel().getInputLevelMeter(), nullptr);
    EXPECT_EQ(rig.panel().getInputChannelList(), nullptr);
    EXPECT_FALSE(textsOf(w).contains("Feedback Loop:"));
    // With no mute row the selector's slot begins at the top and fills the window.
    EXPECT_EQ(w.getSelectorSlot().getBoundsInParent(), juce::Rectangle<int>(0, 0, 500, 600));
}

TEST(SettingsWindow, TheTypeRowComesWithASecondTypeAndOnlyATypeChangeMakesANewPanel)
{
    SettingsRig rig;
    rig.types.push_back({"Other", {TQ::Test::named("Other A")}});
    auto& w = rig.open();
    auto* selector = w.getSelector();
    ASSERT_NE(selector->getDeviceTypeBox(), nullptr);
    EXPECT_TRUE(textsOf(w).contains("Audio device type:"));
    EXPECT_EQ(selector->getNumPanelsMade(), 1);

    // Changing the rate keeps the device type, so the existing panel must show the new rate
    // without being rebuilt.
    auto setup = rig.holder->getDeviceManager().getAudioDeviceSetup();
    setup.sampleRate = 48000.0;
    rig.holder->getDeviceManager().setAudioDeviceSetup(setup, true);
    // The device manager announces a change by message, so the panel follows only after pumping.
    TQ::Test::pumpFor(50);
    EXPECT_EQ(selector->getNumPanelsMade(), 1);
    EXPECT_EQ(rig.panel().getSampleRateBox()->getText(), "48000 Hz");

    // Item ids start at 1, so 2 is the second type. The synchronous notification finishes the
    // switch before the next line.
    selector->getDeviceTypeBox()->setSelectedId(2, juce::sendNotificationSync);
    EXPECT_EQ(selector->getNumPanelsMade(), 2);
    EXPECT_EQ(rig.panel().getType().getTypeName(), "Other");
    EXPECT_EQ(FakeDevice::current()->getName(), "Other A");
}

TEST(SettingsWindow, RatesAndBufferSizesReadAsTheirRoundedNumbers)
{
    SettingsRig rig;
    // The rate 44100.4 is rounded both in the text shown and in the item's id.
    rig.types[0].second[0].rates = {44100.4, 48000.0};
    // Makes the open device report a current rate of 0. The expected text follows from the
    // fallback: 256 / 48000 s is 5.33 ms, shown as 5.3.
    rig.types[0].second[0].reportsZero = true;
    rig.open();
    auto& rates = *rig.panel().getSampleRateBox();
    EXPECT_EQ(itemsOf(rates), (juce::StringArray{"44100 Hz", "48000 Hz"}));
    EXPECT_EQ(rates.getItemId(0), 44100);
    // A current rate of 0 measures the sizes at 48000 Hz.
    EXPECT_TRUE(itemsOf(*rig.panel().getBufferSizeBox()).contains("256 samples (5.3 ms)"));
}

TEST(SettingsWindow, NoOutputDeviceLeavesTheNameEmptyAndTheTestButtonOff)
{
    SettingsRig rig;
    rig.open();
    auto& box = *rig.panel().getOutputDeviceBox();
    EXPECT_TRUE(rig.panel().getTestButton()->isEnabled());
    // -1 is the id of the "<< none >>" entry.
    box.setSelectedId(-1, juce::sendNotificationSync);
    EXPECT_TRUE(rig.holder->getDeviceManager().getAudioDeviceSetup().outputDeviceName.isEmpty());
    EXPECT_FALSE(rig.panel().getTestButton()->isEnabled());
}

TEST(SettingsWindow, WithoutAnOpenDeviceThePanelSaysSoAndShowsNoRates)
{
    SettingsRig rig;
    // The type's only device refuses to open, so no other one can take its place.
    rig.types[0].second = {TQ::Test::named("Broken")};
    rig.types[0].second[0].failOpen = true;
    rig.open();
    EXPECT_EQ(rig.holder->getDeviceManager().getCurrentAudioDevice(), nullptr);
    ASSERT_NE(rig.panel().getNoDeviceLabel(), nullptr);
    EXPECT_EQ(rig.panel().getNoDeviceLabel()->getText(), "(no audio device is open)");
    EXPECT_EQ(rig.panel().getSampleRateBox(), nullptr);
    EXPECT_EQ(rig.panel().getOutputChannelList(), nullptr);
    // The box falls back to the "<< none >>" entry.
    EXPECT_EQ(rig.panel().getOutputDeviceBox()->getSelectedId(), -1);
}

TEST(SettingsWindow, ADeviceThatFailsToOpenWarns)
{
    SettingsRig rig;
    // Added as the third device, after two that work, so the window opens normally and the failure
    // comes only when id 3 is chosen.
    rig.types[0].second.push_back(TQ::Test::named("Broken"));
    rig.types[0].second.back().failOpen = true;
    rig.open();
    std::vector<std::pair<juce::String, juce::String>> warnings;
    // warning() returns a reference to a handler shared by all panels. It is replaced to catch the
    // message, and must be put back because the replacement captures a local vector that dies with
    // this test.
    auto saved = Settings::Panel::warning();
    Settings::Panel::warning() = [&](const juce::String& t, const juce::String& m) { warnings.push_back({t, m}); };
    rig.panel().getOutputDeviceBox()->setSelectedId(3, juce::sendNotificationSync);
    Settings::Panel::warning() = saved;
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].first, "Error when trying to open audio device!");
    EXPECT_EQ(warnings[0].second, "The fake device refused to open");
}

TEST(SettingsWindow, WhileNoDeviceIsOpenALineSaysWhy)
{
    SettingsRig rig;
    // One type whose device fails, one with no devices and one that works, so the three outcomes
    // can be visited in turn.
    rig.types = {{"Broken", {TQ::Test::named("Broken A")}}, {"Empty", {}}, {"Fake", {TQ::Test::named("Fake A")}}};
    rig.types[0].second[0].failOpen = true;
    auto& w = rig.open();
    auto& line = w.getStatusLine();
    auto& types = *w.getSelector()->getDeviceTypeBox();
    // Picks a type by its text and not by a fixed id; a name that isn't listed changes nothing.
    const auto choose = [&](const juce::String& type)
    {
        for (int i = 0; i < types.getNumItems(); ++i)
            if (types.getItemText(i) == type)
                types.setSelectedId(types.getItemId(i), juce::sendNotificationSync);
    };

    // At start, as the device manager could not open the first type's device.
    EXPECT_TRUE(line.isVisible());
    EXPECT_EQ(line.getText(), "No audio device is open: The fake device refused to open");
    // The selector's top while the line shows, kept to check below that the space is given back
    // when the line hides.
    const int rowsBelowTheLine = w.getSelectorSlot().getY();
    EXPECT_GT(rowsBelowTheLine, line.getBottom());

    choose("Empty");
    EXPECT_TRUE(line.isVisible());
    EXPECT_EQ(line.getText(), "No audio device is open: No Empty device was found.");

    choose("Fake");
    ASSERT_NE(FakeDevice::current(), nullptr);
    EXPECT_FALSE(line.isVisible());
    // Hiding the line must move the selector up by at least the line's height, not leave an empty
    // strip.
    EXPECT_LE(w.getSelectorSlot().getY(), rowsBelowTheLine - line.getHeight());

    // Back to the failing type after a working one: the line must appear again and not keep the
    // text of the empty type.
    choose("Broken");
    EXPECT_TRUE(line.isVisible());
    EXPECT_EQ(line.getText(), "No audio device is open: The fake device refused to open");
}

// The shared beginning is dropped from the second name, but only up to a space. "Input 11" and
// "Input 12" share "Input 1", yet the row reads "Input 11 + 12" and not "Input 11 + 2". "Left" and
// "Right" share nothing, so both stay whole.
TEST(SettingsWindow, PairNamesSplitOnlyAtASpace)
{
    const std::vector<std::tuple<const char*, const char*, const char*>> cases{
        {"Out 1", "Out 2", "Out 1 + 2"},
        {"Left", "Right", "Left + Right"},
        {"Input 11", "Input 12", "Input 11 + 12"},
        {"Main L", "Main R", "Main L + R"},
    };
    for (const auto& [a, b, row] : cases)
        EXPECT_EQ(Settings::pairName(a, b), row) << a << " / " << b;
}

// Switching a bit on when the maximum is reached first drops another: {0, 2} with index 1 and
// maximum 2 loses 0 and gives {1, 2}, while {1, 2} with index 0 loses 2 and gives {0, 1}.
// Switching one off is refused if fewer than the minimum would remain, so {1} with minimum 1
// stays.
TEST(SettingsWindow, ToggleBitKeepsWithinItsLimits)
{
    struct Case
    {
        const char* name;
        std::vector<int> on;
        int index, minimum, maximum;
        std::vector<int> expected;
    };
    const std::vector<Case> cases{
        {"moves the only pair", {0}, 1, 0, 1, {1}},
        {"switches the last pair off", {1}, 1, 0, 1, {}},
        {"keeps the minimum", {1}, 1, 1, 2, {1}},
        {"drops the lowest below the index", {0, 2}, 1, 0, 2, {1, 2}},
        {"drops the highest above the index", {1, 2}, 0, 0, 2, {0, 1}},
        {"adds below the maximum", {0}, 2, 0, 3, {0, 2}},
    };
    for (const auto& c : cases)
    {
        juce::BigInteger bits;
        for (int b : c.on)
            bits.setBit(b);
        Settings::toggleBit(bits, c.index, c.minimum, c.maximum);
        std::vector<int> got;
        // Looks at eight bits, well past the highest index used, so a stray bit would show up in
        // the result.
        for (int b = 0; b < 8; ++b)
            if (bits[b])
                got.push_back(b);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(SettingsWindow, ATickClickDoubleClickOrReturnSwitchesARowAndAClickBesideItOnlySelects)
{
    SettingsRig rig;
    // An odd number of outputs: two pairs, and the fifth channel in a row of its own.
    rig.types[0].second[0].outputs = {"Out 1", "Out 2", "Out 3", "Out 4", "Out 5"};
    auto& w = rig.open();
    auto* list = rig.panel().getOutputChannelList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getItems(), (juce::StringArray{"Out 1 + 2", "Out 3 + 4", "Out 5"}));
    auto& manager = rig.holder->getDeviceManager();
    const auto outputs = [&] { return manager.getAudioDeviceSetup().outputChannels.toInteger(); };
    // The mask counts channels, not rows: row 0 is bits 0 and 1, and row 1 is bits 2 and 3, or
    // 0b1100.
    EXPECT_EQ(outputs(), 0b11);

    // Beside the tick: selected, nothing switched.
    list->listBoxItemClicked(1, clickAt(*list, 60, 5));
    EXPECT_EQ(list->getSelectedRow(), 1);
    EXPECT_EQ(outputs(), 0b11);
    // On the tick: the single allowed pair moves to pair 2.
    list->listBoxItemClicked(1, clickAt(*list, 5, 5));
    EXPECT_EQ(outputs(), 0b1100);
    // Lets the device manager's change message arrive, so the list has caught up before the next
    // click.
    TQ::Test::pumpFor(20);
    // A double-click on pair 2 switches it off (the minimum is 0).
    list->listBoxItemDoubleClicked(1, clickAt(*list, 60, 5, 2));
    EXPECT_EQ(outputs(), 0);
    TQ::Test::pumpFor(20);
    // Return on the selected row switches it on again.
    list->selectRow(0);
    list->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    EXPECT_EQ(outputs(), 0b11);
    juce::ignoreUnused(w);
}

TEST(SettingsWindow, TheMidiListSwitchesInputsAndShowsItsEmptyText)
{
    SettingsRig rig;
    rig.midi.available.add({"Keys", "k"});
    auto& w = rig.open();
    auto& list = w.getSelector()->getMidiInputList();
    ASSERT_EQ(list.getNumRows(), 1);
    // Row 0 starts inactive, so the first call enables the input and the second disables it.
    list.toggleRow(0);
    EXPECT_TRUE(rig.midi.enabled["k"]);
    list.toggleRow(0);
    EXPECT_FALSE(rig.midi.enabled["k"]);
    list.toggleRow(5); // outside the rows: nothing
    // Two calls for the two valid toggles; row 5 must not reach the inputs.
    EXPECT_EQ(rig.midi.calls.size(), 2u);

    rig.midi.available.clear();
    // Rescanning reads the now empty set of inputs; the empty text is painted only when the list
    // has no rows.
    list.rescan();
    list.updateContent();
    // Painting into an image checks the text without a visible window.
    juce::Image image(juce::Image::ARGB, list.getWidth(), list.getHeight(), true);
    juce::Graphics g(image);
    list.paint(g);
    // Grey text in the upper half, nothing in the lower.
    bool grey = false;
    // The window's dark blue has a red of 0x28, so a red above 0x60 can only come from the lighter
    // text.
    for (int y = 0; y < list.getHeight() / 2; ++y)
        for (int x = 0; x < list.getWidth(); ++x)
            grey |= image.getPixelAt(x, y).getRed() > 0x60;
    EXPECT_TRUE(grey);
}

TEST(SettingsWindow, OneLookAndFeelGivesTheDarkBlueAndMontserratSemiBold)
{
    {
        // Two windows are open together and must share one look-and-feel object, so the addresses
        // are compared.
        SettingsRig a;
        a.open();
        SettingsRig b;
        b.open();
        EXPECT_EQ(&a.window->getLookAndFeel(), &b.window->getLookAndFeel());
    }
    // The count covers the whole process. An object deleted with its last window and made again
    // for the next would raise it above 1 when other tests have opened windows before.
    EXPECT_EQ(SettingsLnF::getNumMade(), 1);
    auto* lnf = SettingsLnF::getInstance();
    // The ids belong to different enums; the casts give the list one element type.
    for (int id : {(int) juce::ListBox::backgroundColourId, (int) juce::TextButton::buttonColourId,
                   (int) juce::Label::backgroundColourId, (int) juce::ComboBox::backgroundColourId,
                   (int) juce::PopupMenu::backgroundColourId})
        EXPECT_EQ(lnf->findColour(id), juce::Colour(0xff282858)) << id;
    juce::Label label;
    const auto font = lnf->getLabelFont(label);
    EXPECT_EQ(font.getTypefaceName(), "Montserrat");
    EXPECT_EQ(font.getTypefaceStyle(), "SemiBold");
    EXPECT_EQ(lnf->getPopupMenuFont().getTypefaceName(), "Montserrat");
}
