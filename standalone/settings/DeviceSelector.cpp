/*
 * Puts together the device type box, the panel of the current type, the MIDI input list and, if
 * asked for, the MIDI output box. Choices go to the device manager, and refreshAll then brings the
 * controls back in line with it. The panel is replaced when the type changes and otherwise keeps
 * itself up to date through its own listener. resized stacks the parts and sets the selector's
 * height from them.
 */
#include "standalone/settings/DeviceSelector.h"

namespace TQ::GUI::Standalone
{
AudioDeviceSelectorComponent::AudioDeviceSelectorComponent(const AudioDeviceSetupDetails& details,
                                                           bool showMidiOutputSelector)
    : setup(details), deviceManager(*details.manager)
{
    const auto& types = deviceManager.getAvailableDeviceTypes();
    // With a single type there is nothing to choose, so the box stays null and refreshAll uses
    // type 0.
    if (types.size() > 1)
    {
        deviceTypeBox = std::make_unique<juce::ComboBox>();
        for (int i = 0; i < types.size(); ++i)
            deviceTypeBox->addItem(types.getUnchecked(i)->getTypeName(), i + 1);
        addAndMakeVisible(*deviceTypeBox);
        deviceTypeBox->onChange = [this] { onDeviceTypeChosen(); };
        deviceTypeLabel = std::make_unique<juce::Label>(juce::String(), "Audio device type:");
        deviceTypeLabel->setJustificationType(juce::Justification::centredRight);
        deviceTypeLabel->attachToComponent(deviceTypeBox.get(), true);
    }

    // The list keeps a reference to these inputs, so a source given in the setup must outlive the
    // selector.
    midiInputList = std::make_unique<Settings::MidiSelector>(
        deviceManager, setup.midiInputs != nullptr ? *setup.midiInputs : Audio::MidiDevices::SystemInputs::get(),
        "(No MIDI inputs available)");
    addAndMakeVisible(*midiInputList);
    midiInputLabel = std::make_unique<juce::Label>(juce::String(), "Active MIDI inputs:");
    midiInputLabel->setJustificationType(juce::Justification::topRight);
    midiInputLabel->attachToComponent(midiInputList.get(), true);

    if (showMidiOutputSelector)
    {
        midiOutputBox = std::make_unique<juce::ComboBox>();
        addAndMakeVisible(*midiOutputBox);
        midiOutputBox->onChange = [this] { onMidiOutputChosen(); };
        midiOutputLabel = std::make_unique<juce::Label>(juce::String(), "MIDI Output:");
        midiOutputLabel->attachToComponent(midiOutputBox.get(), true);
    }

    deviceManager.addChangeListener(this);
    // The first refresh comes last because it uses the MIDI input list without a null check.
    refreshAll();
}

AudioDeviceSelectorComponent::~AudioDeviceSelectorComponent()
{
    deviceManager.removeChangeListener(this);
}

void AudioDeviceSelectorComponent::refreshAll()
{
    // This has to come first: selecting the text also sets the id from which the type's index is
    // taken below.
    if (deviceTypeBox != nullptr)
        deviceTypeBox->setText(deviceManager.getCurrentAudioDeviceType(), juce::dontSendNotification);

    // The panel is kept while the type stays the same. A null panel forces a new one, which
    // onDeviceTypeChosen makes use of.
    if (settingsPanel == nullptr || settingsPanelType != deviceManager.getCurrentAudioDeviceType())
    {
        settingsPanelType = deviceManager.getCurrentAudioDeviceType();
        settingsPanel.reset();
        const auto& types = deviceManager.getAvailableDeviceTypes();
        const int index = deviceTypeBox != nullptr ? deviceTypeBox->getSelectedId() - 1 : 0;
        // An index outside the array gives null, so an unselected type box (id 0, index -1) leaves
        // the selector without a panel.
        if (auto* type = types[index])
        {
            settingsPanel = std::make_unique<Settings::Panel>(*type, setup);
            ++panelsMade;
            addAndMakeVisible(*settingsPanel);
            // The panel needs its width before its first refresh, since its rows are laid out from
            // it.
            settingsPanel->setSize(getWidth(), settingsPanel->getHeight());
            settingsPanel->refreshAll();
        }
    }

    // This rescan only replaces the items, so the list must be told to count its rows and repaint.
    midiInputList->rescan();
    midiInputList->updateContent();
    midiInputList->repaint();

    if (midiOutputBox != nullptr)
    {
        midiOutputBox->clear(juce::dontSendNotification);
        midiOutputs = juce::MidiOutput::getAvailableDevices();
        midiOutputBox->addItem("<< none >>", -1);
        midiOutputBox->addSeparator();
        // Nameless outputs are skipped but still use up their number, so id - 1 remains the index
        // into midiOutputs: if the second of three has no name, the ids are 1 and 3.
        for (int i = 0; i < midiOutputs.size(); ++i)
            if (midiOutputs[i].name.isNotEmpty())
                midiOutputBox->addItem(midiOutputs[i].name, i + 1);
        const auto chosen = deviceManager.getDefaultMidiOutputIdentifier();
        // The output is matched by identifier, since two devices can have the same name.
        if (chosen.isNotEmpty())
            for (int i = 0; i < midiOutputs.size(); ++i)
                if (midiOutputs[i].identifier == chosen)
                    midiOutputBox->setSelectedId(i + 1, juce::dontSendNotification);
    }
    resized();
}

void AudioDeviceSelectorComponent::onDeviceTypeChosen()
{
    const auto& types = deviceManager.getAvailableDeviceTypes();
    if (auto* type = types[deviceTypeBox->getSelectedId() - 1])
    {
        // The old panel goes before the type is switched, so it no longer listens when the manager
        // reports the change, and refreshAll below has to build a new one.
        settingsPanel.reset();
        deviceManager.setCurrentAudioDeviceType(type->getTypeName(), true);
        // Choosing a type gives no reason when its device does not open.
        if (setup.status != nullptr)
            setup.status->retryDefaultDevice();
        refreshAll();
    }
}

void AudioDeviceSelectorComponent::onMidiOutputChosen()
{
    // Both the entry for none (-1) and an id outside the list end in an empty identifier, which
    // means no default output.
    const int id = midiOutputBox->getSelectedId();
    if (id == -1)
        deviceManager.setDefaultMidiOutputDevice({});
    else
        deviceManager.setDefaultMidiOutputDevice(
            juce::isPositiveAndBelow(id - 1, midiOutputs.size()) ? midiOutputs[id - 1].identifier : juce::String());
}

void AudioDeviceSelectorComponent::resized()
{
    const int h = itemHeight;
    const int space = h / 4;
    // The column has the same proportions as the one in the panel, which spans the full width, so
    // the boxes of both line up.
    juce::Rectangle<int> r(juce::roundToInt((float) getWidth() * 0.35f), 15, juce::roundToInt((float) getWidth() * 0.6f),
                           3000);
    if (deviceTypeBox != nullptr)
    {
        deviceTypeBox->setBounds(r.removeFromTop(h));
        r.removeFromTop(space * 3);
    }
    if (settingsPanel != nullptr)
    {
        settingsPanel->setSize(getWidth(), settingsPanel->getHeight());
        // Called directly because setSize does nothing when the size is unchanged, although the
        // rows or the item height may have changed. The panel sets its own height here, so it must
        // run before the height is read.
        settingsPanel->resized();
        const int height = settingsPanel->getHeight();
        settingsPanel->setBounds(0, r.getY(), getWidth(), juce::jmin(height, r.getHeight()));
        r.removeFromTop(height);
        r.removeFromTop(space);
    }
    const int rowHeight = juce::jmax(1, juce::jmin(22, h));
    midiInputList->setRowHeight(rowHeight);
    // The list may take up to eight item heights, but no more than what is left above a gap and
    // one further item; getBestHeight still gives it two rows if that is too little.
    const int preferred = juce::jmin(8 * h, getHeight() - r.getY() - space - h);
    midiInputList->setBounds(r.removeFromTop(midiInputList->getBestHeight(preferred)));
    r.removeFromTop(space);
    if (midiOutputBox != nullptr)
        midiOutputBox->setBounds(r.removeFromTop(h));
    // The selector is as tall as its rows, so the window's background shows
    // below them instead of an empty selector. Setting the size lays the rows
    // out once more with the new height, which gives the same rows.
    const int wanted = r.getY() + h;
    // setSize calls resized again before it returns. The flag lets that inner pass place the rows
    // but not set the height once more, which keeps the calls from nesting further.
    if (wanted != getHeight() && !settingOwnHeight)
    {
        const juce::ScopedValueSetter<bool> setting(settingOwnHeight, true);
        setSize(getWidth(), wanted);
    }
}
} // namespace TQ::GUI::Standalone
