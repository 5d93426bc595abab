#pragma once

// The toolbar's transport: play/pause, stop, the tempo with typed entry, the
// swing amount and, on a right click or a long touch anywhere in the toolbar
// that no control covers, the swing-reference menu. Everything it shows lives
// in the state's transport control; when a host drives the transport, the
// processor overwrites the playing flag every block, so the buttons follow it.
//
// Threads: message thread. The playing flag and the two positions are shared
// with the audio thread and written here by single atomic stores only.

#include "editor/toolbar/widgets/Captions.h"
#include "editor/toolbar/widgets/ImageButtons.h"

#include "gui/base/components/OptionalComp.h"
#include "gui/popups/DropDownMenu.h"
#include "gui/sliders/Knobs.h"
#include "gui/sliders/TransparentSlider.h"
#include "gui/tooltips/ToolTips.h"
#include "gui/widgets/Widget.h"

#include "plugin/transport/TransportControl.h"

#include "foundation/events/SharedTimer.h"

namespace TQ::GUI::Plugins::Tambrix
{
// The playing flag as a bool parameter: no undo step, no host gesture. On
// the desktop a start resumes where a pause left off; on the tablet every
// start plays from the top and every stop rewinds.
class TransportParam : public Parameters::Parameter
{
public:
    explicit TransportParam(Sequencer::TransportControl* transport);

    float getValue() const override;
    void setBool(bool b) override;
    void setValueNotifyingHost(float x) override;

private:
    Sequencer::TransportControl* transport;
};

// The tempo number over its invisible vertical slider, in the product's style.
class BpmSlider : public Widget
{
public:
    explicit BpmSlider(const Parameters::Connector& tempo);
    void resized() override;

    Sliders::BpmSlider slider;
};
} // namespace TQ::GUI::Plugins::Tambrix

namespace TQ::GUI::Sequencer
{
// The play/pause toggle over the playing flag.
class PlayPauseButton : public juce::Component
{
public:
    explicit PlayPauseButton(const Parameters::Connector& transport);
    void resized() override;

    Parameters::Connector transport;
    Plugins::Tambrix::ImageButton button;
};

// A click stops and rewinds; its value is always off.
class StopButton : public Widget
{
public:
    explicit StopButton(const CallbackFunc& onStop);
    void resized() override;

    Plugins::Tambrix::ImageButton button;
};
} // namespace TQ::GUI::Sequencer

namespace TQ::GUI::Plugins::Tambrix
{
class TransportArea : public Widget
{
public:
    explicit TransportArea(TQ::Sequencer::TransportControl& transport);
    ~TransportArea() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void resized() override;

    // The swing-reference menu: "Swing Ref:" then the choices, the current
    // one ticked; choosing another sets it and tells the host once.
    void showPopup();
    juce::PopupMenu createSwingRefMenu();

    TQ::Sequencer::TransportControl& transport;
    Sequencer::PlayPauseButton playPause;
    Sequencer::StopButton stop;
    ControlLabel swingCaption{"Swing"};
    OptionalComp swingBar;
    TransparentSliderHorizontal swingSlider;
    ToolTips::Label swingValue;
    BpmSlider tempo;
    HeaderLabel tempoCaption{"BPM"};
    DropDownMenu::Holder menuHolder{*this};
};
} // namespace TQ::GUI::Plugins::Tambrix
