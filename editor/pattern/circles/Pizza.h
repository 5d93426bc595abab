#pragma once

// A circle drawn and edited as a container of annular sectors. Every slice
// covers the whole pizza and decides by its own outline whether a point is
// its; the slices get no mouse events from JUCE: the pizza forwards each one
// to the slice under the pointer. A press opens an undo transaction and the
// release closes it as "Pizza action"; a pizza deleted in between (a pattern
// switch or an undo rebuilding the view) closes it in its destructor, so no
// transaction is ever left open.
//
// Angles are fractions of a turn, and position 0 lies at six o'clock: the
// first step of a beat is the sector that begins at the bottom, and the steps
// follow clockwise.
//
// Threads: message thread only.

#include "editor/pattern/circles/OpenTransaction.h"

#include "gui/input/Forwarding.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <utility>
#include <vector>

namespace TQ::GUI::Circular
{
// The outline of the sector from turn start over length between the radial
// fractions inner and outer of half the shorter side of a w x h box: a ring
// piece, a pie wedge (inner 0) or a full disc or ring (length 1). Empty when
// length <= 0 or inner >= outer.
juce::Path makeSectorPath(float w, float h, float start, float length, float inner, float outer);

class Slice : public juce::Component, public Forwarding::Controller
{
public:
    Slice();
    ~Slice() override;

    void resized() override;
    bool forwardedHitTest(juce::Point<int> point) override;

    float start = 0.0f;
    float length = 0.0f;
    const std::pair<float, float>* radialRange = nullptr;
    juce::Path sectorPath;
    juce::Rectangle<float> area;
};

class Pizza : public juce::Component, public Forwarding::Controller
{
public:
    Pizza();
    ~Pizza() override;

    void mouseMove(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void resized() override;
    bool forwardedHitTest(juce::Point<int> point) override;

    // Whether a press's transaction is open (until its release).
    bool isTransactionOpen() const { return transaction.isOpen(); }

    std::vector<std::unique_ptr<Slice>> slices;
    juce::Component* sliceParent = this;
    Forwarding::Manager forwarding;
    std::pair<float, float> radialRange{0.0f, 0.5f};

protected:
    // Closes the press's transaction, once.
    void closeTransaction();

private:
    Sequencer::OpenTransaction transaction;
};
} // namespace TQ::GUI::Circular
