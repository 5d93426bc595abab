/*
 * Builds the rows for one device type from the device manager's state and writes each choice back
 * as a changed copy of the manager's setup. refreshAll creates, refills or drops the controls to
 * suit the open device, applyConfig carries a choice to the manager, and resized stacks whatever
 * controls exist. The manager's change message then leads back to refreshAll, so controls must be
 * filled without notification, or a refresh would itself count as a choice. A null pointer to a
 * control means that its row is absent.
 */
#include "standalone/settings/DevicePanel.h"

#include "standalone/settings/DeviceSelector.h"

namespace TQ::GUI::Standalone::Settings
{
namespace
{
// The caller owns the label; the component only shows it. Resetting the returned pointer therefore
// also takes the label off the panel.
std::unique_ptr<juce::Label> makeLabel(juce::Component& owner, const juce::String& text)
{
    auto label = std::make_unique<juce::Label>(juce::String(), text);
    owner.addAndMakeVisible(*label);
    return label;
}
} // namespace

// Returns a reference to the one function all panels share, so assigning to it replaces the
// warning everywhere. The default box is asynchronous and does not hold up applyConfig.
Panel::Warning& Panel::warning()
{
    static Warning show = [](const juce::String& title, const juce::String& message) {
        juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::WarningIcon, title, message, "OK");
    };
    return show;
}

Panel::Panel(juce::AudioIODeviceType& deviceType, const AudioDeviceSetupDetails& details)
    : type(deviceType), setup(details)
{
    // A device type must be scanned before it can be asked for its names, which refreshAll does.
    // The constructor makes no rows, so the owner calls refreshAll once the panel has its width.
    type.scanForDevices();
    setup.manager->addChangeListener(this);
}

Panel::~Panel()
{
    setup.manager->removeChangeListener(this);
}

// The height comes from the selector around the panel, found through its parents; 24 applies while
// the panel is not inside one.
int Panel::getItemHeight() const
{
    if (auto* selector = findParentComponentOfClass<AudioDeviceSelectorComponent>())
        return selector->getItemHeight();
    return 24;
}

// Ids are the device index plus 1, because a combo box uses id 0 for no selection. The entry for
// no device has -1, which applyConfig recognises by its sign. That entry is left selected until
// showCurrentDevice picks the real one.
void Panel::fillDeviceBox(juce::ComboBox& box, bool input)
{
    box.clear(juce::dontSendNotification);
    const auto names = type.getDeviceNames(input);
    for (int i = 0; i < names.size(); ++i)
        box.addItem(names[i], i + 1);
    box.addItem("<< none >>", -1);
    box.setSelectedId(-1, juce::dontSendNotification);
}

// Turns the device index into the ids of fillDeviceBox: index 2 selects id 3, and a device that is
// not found selects the entry for none. The test tone needs an output, so its button follows the
// output side only.
void Panel::showCurrentDevice(juce::ComboBox& box, bool input)
{
    const int index = type.getIndexOfDevice(setup.manager->getCurrentAudioDevice(), input);
    box.setSelectedId(index < 0 ? -1 : index + 1, juce::dontSendNotification);
    if (!input && testButton != nullptr)
        testButton->setEnabled(index >= 0);
}

// The button belongs to the open device, so it is dropped and made again if the current device has
// a control panel. applyConfig calls this directly because the manager's change message arrives
// only later.
void Panel::rebuildControlPanelButton()
{
    if (controlPanelButton != nullptr)
        removeChildComponent(controlPanelButton.get());
    controlPanelButton.reset();
    auto* current = setup.manager->getCurrentAudioDevice();
    if (current != nullptr && current->hasControlPanel())
    {
        controlPanelButton = std::make_unique<juce::TextButton>("Control Panel", "Opens the device's own control panel");
        addAndMakeVisible(*controlPanelButton);
        controlPanelButton->onClick = [this] { showControlPanel(); };
    }
    resized();
}

void Panel::showControlPanel()
{
    auto* current = setup.manager->getCurrentAudioDevice();
    if (current == nullptr)
        return;
    // The program's other windows take no input meanwhile.
    juce::Component modal;
    modal.setOpaque(true);
    modal.addToDesktop(0);
    modal.enterModalState(false);
    // The call may block until the device's panel is closed, and the local modal component holds
    // off other input for that time. A true result means the device has to be reopened to take up
    // its new settings.
    const bool changed = current->showControlPanel();
    modal.exitModalState(0);
    if (changed)
    {
        // Closing destroys the device, so current must not be used from here on.
        setup.manager->closeAudioDevice();
        setup.manager->restartLastAudioDevice();
        if (auto* top = getTopLevelComponent())
            top->toFront(true);
    }
}

void Panel::refreshAll()
{
    auto* manager = setup.manager;
    const bool separate = type.hasSeparateInputsAndOutputs();

    // A type without separate inputs and outputs gets this one box for both directions, even when
    // no outputs are wanted. The test button is made only if outputs are wanted.
    if (setup.maxOutputs > 0 || !separate)
    {
        if (outputDeviceBox == nullptr)
        {
            outputDeviceBox = std::make_unique<juce::ComboBox>();
            // The action can stay connected during a refresh because fillDeviceBox and
            // showCurrentDevice change the box without notification.
            outputDeviceBox->onChange = [this] { applyConfig(true, false, false, false); };
            addAndMakeVisible(*outputDeviceBox);
            outputDeviceLabel = makeLabel(*this, separate ? "Output:" : "Device:");
            outputDeviceLabel->attachToComponent(outputDeviceBox.get(), true);
            if (setup.maxOutputs > 0)
            {
                testButton = std::make_unique<juce::TextButton>("Test", "Plays a test tone");
                addAndMakeVisible(*testButton);
                testButton->onClick = [manager] { manager->playTestSound(); };
            }
        }
        fillDeviceBox(*outputDeviceBox, false);
    }
    if (outputDeviceBox != nullptr)
        showCurrentDevice(*outputDeviceBox, false);

    if (setup.maxInputs > 0 && separate)
    {
        if (inputDeviceBox == nullptr)
        {
            inputDeviceBox = std::make_unique<juce::ComboBox>();
            inputDeviceBox->onChange = [this] { applyConfig(false, true, false, false); };
            addAndMakeVisible(*inputDeviceBox);
            inputDeviceLabel = makeLabel(*this, "Input:");
            inputDeviceLabel->attachToComponent(inputDeviceBox.get(), true);
            // The meter is created together with the input box, and resized relies on that: it
            // checks the box but not the meter.
            inputLevelMeter = std::make_unique<LevelMeter>(*manager);
            addAndMakeVisible(*inputLevelMeter);
        }
        fillDeviceBox(*inputDeviceBox, true);
    }
    if (inputDeviceBox != nullptr)
        showCurrentDevice(*inputDeviceBox, true);

    rebuildControlPanelButton();

    auto* current = manager->getCurrentAudioDevice();
    if (current != nullptr && current->hasControlPanel())
    {
        // Unlike the control panel button, this one is kept across refreshes while the open device
        // has a control panel.
        if (resetButton == nullptr)
        {
            resetButton = std::make_unique<juce::TextButton>(
                "Reset Device",
                "Resets the audio interface - sometimes needed after changing a device's properties in its custom "
                "control panel");
            addAndMakeVisible(*resetButton);
            resetButton->onClick = [manager] {
                manager->closeAudioDevice();
                manager->restartLastAudioDevice();
            };
            resized();
        }
    }
    else
        resetButton.reset();

    // A machine without a sound card or a JACK server opens no device: the
    // window says so rather than show empty rows.
    if (current == nullptr)
    {
        if (noDeviceLabel == nullptr)
        {
            noDeviceLabel = makeLabel(*this, "(no audio device is open)");
            noDeviceLabel->setColour(juce::Label::textColourId, juce::Colour(0xff808080));
        }
    }
    else
        noDeviceLabel.reset();

    if (current != nullptr)
    {
        const auto channelList = [&](std::unique_ptr<ChannelSelector>& list, std::unique_ptr<juce::Label>& label,
                                     ChannelSelector::Kind kind, int minimum, int maximum, int names,
                                     const char* empty, const char* text) {
            // A list appears only where there is something to choose. With a minimum of 2, a
            // device with 2 channels gets no list (2 < 2 is false), while one with 8 does. The
            // list is removed again when a later device leaves no choice.
            if (maximum > 0 && minimum < names)
            {
                if (list == nullptr)
                {
                    list = std::make_unique<ChannelSelector>(setup, kind, empty);
                    addAndMakeVisible(*list);
                    label = makeLabel(*this, text);
                    label->setJustificationType(juce::Justification::centredRight);
                }
                // A list that already exists may still hold the previous device's channels.
                list->rescan();
            }
            else
            {
                label.reset();
                list.reset();
            }
        };
        channelList(outputChannelList, outputChannelsLabel, ChannelSelector::outputs, setup.minOutputs,
                    setup.maxOutputs, current->getOutputChannelNames().size(), "(no audio output channels found)",
                    "Active output channels:");
        channelList(inputChannelList, inputChannelsLabel, ChannelSelector::inputs, setup.minInputs, setup.maxInputs,
                    current->getInputChannelNames().size(), "(no audio input channels found)",
                    "Active input channels:");

        // An existing box is emptied and loses its action; a new one gets its label.
        const auto prepareBox = [this](std::unique_ptr<juce::ComboBox>& box, std::unique_ptr<juce::Label>& label,
                                       const char* text) {
            if (box != nullptr)
            {
                box->clear(juce::dontSendNotification);
                // Without its action the box can be refilled below and no value is applied. The
                // action is put back once the current value is shown.
                box->onChange = nullptr;
                return;
            }
            box = std::make_unique<juce::ComboBox>();
            addAndMakeVisible(*box);
            label = makeLabel(*this, text);
            label->attachToComponent(box.get(), true);
        };
        prepareBox(sampleRateBox, sampleRateLabel, "Sample rate:");
        for (auto rate : current->getAvailableSampleRates())
        {
            // The id is the rate itself, so applyConfig can use it directly: 44100.0 becomes the
            // text "44100 Hz" with id 44100.
            const int r = juce::roundToInt(rate);
            sampleRateBox->addItem(juce::String(r) + " Hz", r);
        }
        // The rate is matched by its text. If the device runs at a rate it does not list, the text
        // still shows but the selected id is 0, which applyConfig ignores.
        sampleRateBox->setText(juce::String(juce::roundToInt(current->getCurrentSampleRate())) + " Hz",
                               juce::dontSendNotification);
        sampleRateBox->onChange = [this] { applyConfig(false, false, true, false); };

        prepareBox(bufferSizeBox, bufferSizeLabel, "Audio buffer size:");
        // A device may report a rate of 0, which would divide by zero in the item texts. At the
        // substitute 48000, 512 samples read "512 samples (10.7 ms)". The item's id is the size in
        // samples.
        double rate = current->getCurrentSampleRate();
        if (rate == 0.0)
            rate = 48000.0;
        for (auto size : current->getAvailableBufferSizes())
            bufferSizeBox->addItem(juce::String(size) + " samples (" + juce::String(size * 1000.0 / rate, 1) + " ms)",
                                   size);
        bufferSizeBox->setSelectedId(current->getCurrentBufferSizeSamples(), juce::dontSendNotification);
        bufferSizeBox->onChange = [this] { applyConfig(false, false, false, true); };
    }
    else
    {
        // Rates, buffer sizes and channels come from the open device and go away with it. The
        // device boxes stay, showing none, so that a device can still be picked.
        sampleRateLabel.reset();
        bufferSizeLabel.reset();
        outputChannelsLabel.reset();
        inputChannelsLabel.reset();
        outputChannelList.reset();
        inputChannelList.reset();
        sampleRateBox.reset();
        bufferSizeBox.reset();
        if (outputDeviceBox != nullptr)
            outputDeviceBox->setSelectedId(-1, juce::dontSendNotification);
        if (inputDeviceBox != nullptr)
            inputDeviceBox->setSelectedId(-1, juce::dontSendNotification);
    }

    sendLookAndFeelChange();
    resized();
    int bottom = 0;
    for (auto* child : getChildren())
        bottom = juce::jmax(bottom, child->getBottom());
    setSize(getWidth(), bottom + 4);
}

// The controls pass exactly one true flag; if several were set, a device change would win over the
// rate and the rate over the buffer size. The setup is read afresh each time, so the fields not
// touched here keep the manager's present values.
void Panel::applyConfig(bool outputChanged, bool inputChanged, bool rateChanged, bool bufferChanged)
{
    auto* manager = setup.manager;
    auto config = manager->getAudioDeviceSetup();
    juce::String error;
    // An empty name asks the manager for no device on that side.
    const auto nameOf = [](juce::ComboBox& box) { return box.getSelectedId() < 0 ? juce::String() : box.getText(); };

    if (outputChanged || inputChanged)
    {
        if (outputDeviceBox != nullptr)
            config.outputDeviceName = nameOf(*outputDeviceBox);
        if (inputDeviceBox != nullptr)
            config.inputDeviceName = nameOf(*inputDeviceBox);
        // With a single box, both directions have to name the same device.
        if (!type.hasSeparateInputsAndOutputs())
            config.inputDeviceName = config.outputDeviceName;
        // The channels chosen so far belonged to the previous device, so the side that changed
        // goes back to the default channels.
        if (inputChanged)
            config.useDefaultInputChannels = true;
        else
            config.useDefaultOutputChannels = true;
        error = manager->setAudioDeviceSetup(config, true);
        // Show what is really open now, which after a failure may differ from the choice just
        // made.
        if (inputDeviceBox != nullptr)
            showCurrentDevice(*inputDeviceBox, true);
        if (outputDeviceBox != nullptr)
            showCurrentDevice(*outputDeviceBox, false);
        rebuildControlPanelButton();
        resized();
    }
    else if (rateChanged)
    {
        // Id 0 means the shown text matches no item, so there is no rate to apply.
        if (sampleRateBox != nullptr && sampleRateBox->getSelectedId() > 0)
        {
            config.sampleRate = sampleRateBox->getSelectedId();
            error = manager->setAudioDeviceSetup(config, true);
        }
    }
    else if (bufferChanged)
    {
        if (bufferSizeBox != nullptr && bufferSizeBox->getSelectedId() > 0)
        {
            config.bufferSize = bufferSizeBox->getSelectedId();
            error = manager->setAudioDeviceSetup(config, true);
        }
    }

    // A device change is reported even when it succeeded, with an empty error; a new rate or
    // buffer size is reported only on failure. The status is optional.
    if (setup.status != nullptr && (outputChanged || inputChanged || error.isNotEmpty()))
        setup.status->report(error);
    if (error.isNotEmpty())
        warning()("Error when trying to open audio device!", error);
}

// Uses r as a cursor: each row is cut from its top, so r.getY() is the height used so far. The
// column starts at 35% of the width and leaves the left part to the labels: at a width of 600 it
// runs from 210 to 570. Its height of 3000 is just ample room.
void Panel::resized()
{
    const int h = getItemHeight();
    const int space = h / 4;
    juce::Rectangle<int> r(juce::roundToInt((float) getWidth() * 0.35f), 0, juce::roundToInt((float) getWidth() * 0.6f),
                           3000);

    if (outputDeviceBox != nullptr)
    {
        auto row = r.removeFromTop(h);
        if (testButton != nullptr)
        {
            testButton->changeWidthToFitText(h);
            testButton->setBounds(row.removeFromRight(testButton->getWidth()));
            row.removeFromRight(space);
        }
        outputDeviceBox->setBounds(row);
        r.removeFromTop(space);
    }
    if (inputDeviceBox != nullptr)
    {
        auto row = r.removeFromTop(h);
        // The meter takes the test button's width so that both device boxes end at the same place;
        // without the button it gets a sixth of the row.
        inputLevelMeter->setBounds(row.removeFromRight(testButton != nullptr ? testButton->getWidth() : row.getWidth() / 6));
        row.removeFromRight(space);
        inputDeviceBox->setBounds(row);
        r.removeFromTop(space);
    }
    const auto placeList = [&](ChannelSelector* list, juce::Label* label) {
        if (list == nullptr)
            return;
        const int rowHeight = juce::jmax(1, juce::jmin(22, h));
        list->setRowHeight(rowHeight);
        // Shows at least two rows and at most what fits in 100 pixels; the rest scrolls. With
        // 22-pixel rows the limit is 4, so a list of 8 rows gets 4 * 22 pixels plus its outline.
        const int rows = juce::jmin(juce::jmax(2, list->getNumRows()), juce::jmax(2, 100 / rowHeight));
        list->setBounds(r.removeFromTop(rowHeight * rows + 2 * list->getOutlineThickness()));
        // The channel labels are not attached to their lists, so they are centred beside them by
        // hand.
        if (label != nullptr)
            label->setBounds(0, list->getBounds().getCentreY() - h / 2, r.getX(), h);
        r.removeFromTop(space);
    };
    placeList(outputChannelList.get(), outputChannelsLabel.get());
    placeList(inputChannelList.get(), inputChannelsLabel.get());
    if (noDeviceLabel != nullptr)
    {
        noDeviceLabel->setBounds(r.removeFromTop(h));
        r.removeFromTop(space);
    }
    r.removeFromTop(space * 2);

    for (auto* box : {sampleRateBox.get(), bufferSizeBox.get()})
        if (box != nullptr)
        {
            box->setBounds(r.removeFromTop(h));
            box->setVisible(true);
            r.removeFromTop(space);
        }
    r.removeFromTop(space);

    if (controlPanelButton != nullptr || resetButton != nullptr)
    {
        auto row = r.removeFromTop(h);
        for (auto* button : {controlPanelButton.get(), resetButton.get()})
            if (button != nullptr)
            {
                button->changeWidthToFitText(h);
                button->setBounds(row.removeFromLeft(button->getWidth()));
                row.removeFromLeft(space);
            }
        r.removeFromTop(space);
    }
    // This calls resized again if the height changed. The rows depend on the width but not on the
    // height, so the second pass reaches the same height and the calls end there.
    setSize(getWidth(), r.getY());
}
} // namespace TQ::GUI::Standalone::Settings
