/*
 * Shows channels and MIDI inputs as rows with ticks and turns clicks on them into new device
 * settings. TickList does the height, the painting and the mouse, and asks its subclass for the
 * text, the state and the switching of a row. The row texts are a snapshot taken by rescan, while
 * the ticks are asked for at each paint. A changed setting therefore needs just a repaint, but a
 * changed set of devices or channels needs another rescan.
 */
#include "standalone/settings/ChannelSelector.h"

namespace TQ::GUI::Standalone::Settings
{
void drawRowText(juce::Graphics& g, juce::Component& component, const juce::String& text,
                 juce::Rectangle<int> area, bool on)
{
    const auto colour = component.findColour(juce::ListBox::textColourId, true);
    g.setColour(colour.withMultipliedAlpha(on ? 1.0f : 0.6f));
    g.setFont((float) area.getHeight() * 0.6f);
    g.drawText(text, area, juce::Justification::centredLeft, true);
}

TickList::TickList(const juce::String& text) : juce::ListBox({}, nullptr), emptyText(text)
{
    setOutlineThickness(1);
}

// The two-row minimum wins over the preferred height. With 22-pixel rows and a 1-pixel outline,
// five rows need 112 pixels: a preferred height of 100 gives 100, one of 10 gives 46.
int TickList::getBestHeight(int preferredHeight)
{
    const int extra = getOutlineThickness() * 2;
    return juce::jmax(getRowHeight() * 2 + extra, juce::jmin(getRowHeight() * getNumRows() + extra, preferredHeight));
}

void TickList::paint(juce::Graphics& g)
{
    g.fillAll(findColour(juce::ListBox::backgroundColourId, true));
    if (getNumRows() == 0)
    {
        g.setColour(juce::Colour(0xff808080));
        g.setFont((float) getRowHeight() * 0.5f);
        g.drawText(emptyText, 0, 0, getWidth(), getHeight() / 2, juce::Justification::centred, true);
    }
}

void TickList::paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool selected)
{
    if (!juce::isPositiveAndBelow(row, getNumRows()))
        return;
    // A list that fills every row paints plain background here, so its selected row is not
    // highlighted.
    if (fillsEveryRow())
        g.fillAll(findColour(juce::ListBox::backgroundColourId, true));
    else if (selected)
    {
        const auto highlight = findColour(juce::TextEditor::highlightColourId, true);
        g.fillAll(highlight.withMultipliedAlpha(0.3f));
    }
    // The tick box ends one row height from the left, the same edge that listBoxItemClicked tests,
    // so the two must change together. In a 22-pixel row the box spans 5.5 to 22 and the text
    // starts at 27.
    const int x = getRowHeight();
    const float t = (float) height * 0.75f;
    const bool on = isRowOn(row);
    getLookAndFeel().drawTickBox(g, *this, (float) x - t, ((float) height - t) * 0.5f, t, t, on, true, true, false);
    drawRowText(g, *this, getRowText(row), {x + 5, 0, width - x - 5, height}, on);
}

void TickList::listBoxItemClicked(int row, const juce::MouseEvent& e)
{
    selectRow(row);
    if (e.x < getRowHeight())
        toggleRow(row);
}

ChannelSelector::ChannelSelector(const AudioDeviceSetupDetails& details, Kind k, const juce::String& text)
    : TickList(text), setup(details), kind(k)
{
    rescan();
    // The model is set last, once the rows exist; the base class was constructed without one.
    setModel(this);
}

void ChannelSelector::rescan()
{
    items.clear();
    if (auto* device = setup.manager->getCurrentAudioDevice())
    {
        const auto names = kind == outputs ? device->getOutputChannelNames() : device->getInputChannelNames();
        if (setup.stereoPairs)
        {
            // An odd last channel gets a row of its own: five names give three rows.
            for (int i = 0; i < names.size(); i += 2)
                items.add(i + 1 >= names.size() ? names[i].trim() : pairName(names[i], names[i + 1]));
        }
        else
            items = names;
    }
    updateContent();
    repaint();
}

bool ChannelSelector::isRowOn(int row)
{
    const auto s = setup.manager->getAudioDeviceSetup();
    const auto& channels = kind == outputs ? s.outputChannels : s.inputChannels;
    // A pair is on when either of its channels is: row 1 stands for channels 2 and 3, counted from
    // 0.
    return setup.stereoPairs ? (channels[row * 2] || channels[row * 2 + 1]) : channels[row];
}

void ChannelSelector::toggleRow(int row)
{
    if (!juce::isPositiveAndBelow(row, items.size()))
        return;
    // This is a copy and channels refers into it, so nothing takes effect before
    // setAudioDeviceSetup below. The default flag is cleared because the manager would otherwise
    // put its default channels in place of the chosen ones.
    auto s = setup.manager->getAudioDeviceSetup();
    auto& channels = kind == outputs ? s.outputChannels : s.inputChannels;
    const int minimum = kind == outputs ? setup.minOutputs : setup.minInputs;
    const int maximum = kind == outputs ? setup.maxOutputs : setup.maxInputs;
    (kind == outputs ? s.useDefaultOutputChannels : s.useDefaultInputChannels) = false;

    if (setup.stereoPairs)
    {
        // The limits count channels, so they are halved for pairs. Writing the pairs back sets
        // both channels of each, so a pair with one active channel becomes fully active even when
        // another row was clicked.
        juce::BigInteger pairs;
        for (int p = 0; p < 128; ++p)
            pairs.setBit(p, channels[p * 2] || channels[p * 2 + 1]);
        toggleBit(pairs, row, minimum / 2, maximum / 2);
        for (int c = 0; c < 256; ++c)
            channels.setBit(c, pairs[c / 2]);
    }
    else
        toggleBit(channels, row, minimum, maximum);

    setup.manager->setAudioDeviceSetup(s, true);
}

MidiSelector::MidiSelector(juce::AudioDeviceManager& manager, Audio::MidiDevices::Inputs& midiInputs,
                           const juce::String& text)
    : TickList(text), deviceManager(manager), inputs(midiInputs)
{
    rescan();
    setModel(this);
}

void MidiSelector::rescan()
{
    items = inputs.getAvailable();
}

bool MidiSelector::isRowOn(int row)
{
    return juce::isPositiveAndBelow(row, items.size()) && inputs.isEnabled(deviceManager, items[row].identifier);
}

void MidiSelector::toggleRow(int row)
{
    if (!juce::isPositiveAndBelow(row, items.size()))
        return;
    const auto& id = items.getReference(row).identifier;
    inputs.setEnabled(deviceManager, id, !inputs.isEnabled(deviceManager, id));
    repaint();
}
} // namespace TQ::GUI::Standalone::Settings
