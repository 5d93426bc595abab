#pragma once

// The two tick-box lists of the "Audio/MIDI Settings" window: the current
// device's output or input channels (as stereo pairs), and the MIDI inputs.
// Both switch items straight in the device manager and read every tick from
// it when they paint; they keep no selection of their own.
//
// A click on a row's tick switches it, a click right of the tick only selects
// the row; a double-click or Return switches the row.
//
// Threads: message thread.

#include "standalone/settings/SetupDetails.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI::Standalone::Settings
{
// Text of a list row: the list's text colour, dimmed for an item that is off.
void drawRowText(juce::Graphics& g, juce::Component& component, const juce::String& text,
                 juce::Rectangle<int> area, bool on);

// What both lists share: painting of the empty list and the tick rows, the
// mouse and key handling, and the height that shows their rows.
class TickList : public juce::ListBox, protected juce::ListBoxModel
{
public:
    explicit TickList(const juce::String& emptyText);

    virtual void toggleRow(int row) = 0;
    virtual bool isRowOn(int row) = 0;
    virtual juce::String getRowText(int row) = 0;

    // At least two rows, else every row, at most the preferred height (JUCE 7
    // has no ListBox::getBestHeight).
    int getBestHeight(int preferredHeight);

    void paint(juce::Graphics& g) override;

    // What the list's rows report: a click (x in the row), a double-click and
    // Return on the selected row.
    void listBoxItemClicked(int row, const juce::MouseEvent& e) override;
    void listBoxItemDoubleClicked(int row, const juce::MouseEvent&) override { toggleRow(row); }
    void returnKeyPressed(int row) override { toggleRow(row); }

protected:
    void paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool selected) override;
    virtual bool fillsEveryRow() const = 0;

    juce::String emptyText;
};

class ChannelSelector : public TickList
{
public:
    enum Kind
    {
        inputs = 0,
        outputs = 1
    };

    ChannelSelector(const AudioDeviceSetupDetails& setup, Kind kind, const juce::String& emptyText);

    // Takes the rows from the current device, then updates and repaints.
    void rescan();

    int getNumRows() override { return items.size(); }
    void toggleRow(int row) override;
    bool isRowOn(int row) override;
    juce::String getRowText(int row) override { return items[row]; }
    const juce::StringArray& getItems() const { return items; }

protected:
    bool fillsEveryRow() const override { return true; }

private:
    AudioDeviceSetupDetails setup;
    Kind kind;
    juce::StringArray items;
};

class MidiSelector : public TickList
{
public:
    MidiSelector(juce::AudioDeviceManager& manager, Audio::MidiDevices::Inputs& inputs, const juce::String& emptyText);

    // Takes the MIDI inputs present (the caller updates and repaints).
    void rescan();

    int getNumRows() override { return items.size(); }
    void toggleRow(int row) override;
    bool isRowOn(int row) override;
    juce::String getRowText(int row) override { return items[row].name; }
    const juce::Array<juce::MidiDeviceInfo>& getItems() const { return items; }

protected:
    bool fillsEveryRow() const override { return false; }

private:
    juce::AudioDeviceManager& deviceManager;
    Audio::MidiDevices::Inputs& inputs;
    juce::Array<juce::MidiDeviceInfo> items;
};
} // namespace TQ::GUI::Standalone::Settings
