/*
 * Shows and edits one shared TransportControl, so the controls keep no playing state of their own.
 * The play button reaches the playing flag through TransportParam, while the stop button calls
 * stopAndRewind directly. Right clicks and long touches, on the area itself or on the swing
 * caption and slider it listens to, end in showPopup, which builds the swing-reference menu
 * afresh. The transport has to outlive the area, because the stop callback and the parameter
 * adapter refer to it as well.
 */
#include "editor/toolbar/transport/TransportArea.h"

#include "editor/toolbar/widgets/ValueBars.h"

#include "gui/input/LongPress.h"
#include "gui/skins/Skins.h"

#include "foundation/files/DevFolder.h"

namespace TQ::GUI::Plugins::Tambrix
{
TransportParam::TransportParam(TQ::Sequencer::TransportControl* t) : transport(t)
{
}

float TransportParam::getValue() const
{
    return transport->playing.load() ? 1.0f : 0.0f;
}

void TransportParam::setBool(bool b)
{
    // The tablet call below takes no target state, so a request for the state already in effect
    // has to end here or it would act again.
    if (b == transport->playing.load())
        return;
    if (DevFolder::isMobileForced())
        transport->stopOrStartFromTop();
    else
        transport->playing.store(b);
}

void TransportParam::setValueNotifyingHost(float x)
{
    // Any value above zero counts as on: 0.3 starts playback just as 1.0 does.
    setBool(x > 0.0f);
}

BpmSlider::BpmSlider(const Parameters::Connector& tempo) : slider(tempo)
{
    slider.value.font = getControlTypeface();
    slider.value.colour = juce::Colour(0xffd7dbf6);
    slider.value.relativeHeight = 0.025f;
    addAndMakeVisible(slider);
}

void BpmSlider::resized()
{
    slider.setBounds(getLocalBounds());
}
} // namespace TQ::GUI::Plugins::Tambrix

namespace TQ::GUI::Sequencer
{
PlayPauseButton::PlayPauseButton(const Parameters::Connector& t)
    : transport(t), button("PlayPauseButton", t)
{
    addAndMakeVisible(button);
}

void PlayPauseButton::resized()
{
    button.setBounds(getLocalBounds());
}

StopButton::StopButton(const CallbackFunc& onStop) : button("StopButton", onStop)
{
    addAndMakeVisible(button);
}

void StopButton::resized()
{
    button.setBounds(getLocalBounds());
}
} // namespace TQ::GUI::Sequencer

namespace TQ::GUI::Plugins::Tambrix
{
TransportArea::TransportArea(TQ::Sequencer::TransportControl& t)
    : transport(t),
      playPause(Parameters::Connector(new TransportParam(&t))),
      stop([&t] { t.stopAndRewind(); }),
      swingSlider(Parameters::Connector(t.swing)),
      swingValue(swingSlider, Parameters::Connector(t.swing)),
      tempo(Parameters::Connector(t.tempo))
{
    setInterceptsMouseClicks(true, true);
    swingValue.placedByParent = true;
    setControlFont(tempoCaption);

    // In JUCE later children lie in front, so swingSlider comes after swingBar to catch the drags
    // made over the bar's picture.
    for (juce::Component* c : std::initializer_list<juce::Component*>{&playPause, &stop, &swingBar, &swingSlider,
                                                                      &swingCaption, &tempoCaption, &tempo})
        addAndMakeVisible(*c);

    // Clicks on these two children do not reach the area by themselves; listening to them, nested
    // children included, brings them to mouseDown as well.
    swingCaption.addMouseListener(this, true);
    swingSlider.addMouseListener(this, true);

    const Parameters::Connector swing(t.swing);
    if (DevFolder::isMobileForced())
    {
        tempoCaption.relativeHeight = 0.025f;
        swingCaption.relativeHeight = 0.025f;
        swingBar.setComp(new BipolarHorizontalWhiteBar(swing));
    }
    else
    {
        const juce::String back = Skins::isDarkMode() ? "DarkModeMiniSliderBackHoriz.svg" : "MiniSliderBackHoriz.svg";
        auto* bar = new HorizontalSliderWithBackground(swing, {back}, {"MiniSliderHandle.svg"});
        swingBar.setComp(bar);
    }
}

TransportArea::~TransportArea()
{
    swingSlider.removeMouseListener(this);
    swingCaption.removeMouseListener(this);
}

void TransportArea::mouseDown(const juce::MouseEvent& e)
{
    // A long press fires later, when the area may already be deleted; the SafePointer turns null
    // then, where a bare this would dangle.
    juce::Component::SafePointer<TransportArea> self(this);
    LongPress::Manager::mouseDown(
        e,
        [self] {
            if (self != nullptr)
                self->showPopup();
        },
        this);
    if (e.mods.isRightButtonDown())
        showPopup();
}

void TransportArea::mouseUp(const juce::MouseEvent& e)
{
    LongPress::Manager::mouseUp(e, this);
}

juce::PopupMenu TransportArea::createSwingRefMenu()
{
    juce::PopupMenu menu;
    menu.addItem("Swing Ref:", false, false, [] {});
    menu.addSeparator();
    auto& choice = *transport.swingRef;
    const int current = choice.getIndex();
    for (int i = 0; i < choice.choices.size(); ++i)
    {
        // The menu item outlives this function, so it captures the parameter's pointer and the
        // index by value.
        auto* parameter = &choice;
        menu.addItem(choice.choices[i], true, i == current,
                     [parameter, i]
                     {
                         // The index is read again at the moment of choice, since it may have
                         // changed while the menu was open; picking the value in effect sends the
                         // host nothing.
                         if (i == parameter->getIndex())
                             return;
                         parameter->setValueNotifyingHost(parameter->convertTo0to1((float) i));
                     });
    }
    return menu;
}

void TransportArea::showPopup()
{
    menuHolder.show(createSwingRefMenu(), {});
}

void TransportArea::resized()
{
    place(playPause, "Transport_Play");
    place(stop, "Transport_Stop");
    // The tablet sets the swing on its bar alone: the drag area and its
    // value pop-up have no place there.
    if (DevFolder::isMobileForced())
        swingSlider.setBounds({});
    else
        place(swingSlider, "SwingKnob");
    place(swingBar, "SwingHandle");
    place(swingCaption, "SwingText");
    place(tempo, "BPMSlider");
    place(tempoCaption, "BPMLabel");

    // The value pop-up lives in the editor's popup container, at a place of
    // its own relative to the whole editor.
    auto& popup = swingValue.getPopup();
    // Without a container there is no size to scale by, so the pop-up keeps its bounds until a
    // later resized().
    if (auto* container = popup.getParentComponent())
    {
        // The scheme's entry is in fractions of the container: x 0.25 and width 0.1 in a container
        // 1000 wide become 250 and 100.
        const auto r = scheme.entry("SwingValue").getRelative();
        const float w = (float) container->getWidth(), h = (float) container->getHeight();
        popup.setBounds(juce::Rectangle<float>(r.getX() * w, r.getY() * h, r.getWidth() * w, r.getHeight() * h)
                            .toNearestInt());
    }
}
} // namespace TQ::GUI::Plugins::Tambrix
