/*
 * Checks how pointer and file-drag input is routed between components, without a real window. File
 * drags are fed straight into the handlers of a drop target, and its callbacks record the order of
 * stages and the state visible at each. Mouse events given in root coordinates go through a
 * forwarding manager, which picks a target and tells components about exit, enter and move. A last
 * test sets a cursor through a whole component tree.
 */
#include "gui/input/Cursors.h"
#include "gui/input/FileDragger.h"
#include "gui/input/Forwarding.h"

#include "../ControlsSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace TQ;
using TQ::Test::Log;
using TQ::Test::mouseAt;

namespace
{
// Being both a component and a dragger, one object can be passed as the component to the set-up
// helpers and then be dropped on.
struct DropTarget : juce::Component, GUI::FileDragger
{
};
} // namespace

TEST(FileDragger, DragStates)
{
    DropTarget target;
    Log log;
    // Copied inside onDrop, because by the time filesDropped returns the dragger has cleared both
    // again.
    bool draggingInDrop = false;
    juce::StringArray filesInDrop;
    target.onEnter = [&] { log.push_back("enter"); };
    target.onExit = [&] { log.push_back("exit"); };
    target.onDrop = [&] {
        log.push_back("drop");
        draggingInDrop = target.dragging;
        filesInDrop = target.files;
    };

    const juce::StringArray files{"/tmp/a.wav", "/tmp/b.txt"};
    EXPECT_TRUE(target.isInterestedInFileDrag(files));
    target.fileDragEnter(files, 3, 4);
    EXPECT_TRUE(target.dragging);
    target.fileDragMove(files, 7, 8); // no onMove: nothing happens
    EXPECT_EQ(target.position, juce::Point<int>(7, 8));
    // The drop callback runs while dragging is still true and the files are still held; then both
    // are reset and "exit" follows. A handler that needs the files later has to copy them.
    target.filesDropped(files, 9, 10);
    EXPECT_EQ(log, (Log{"enter", "drop", "exit"}));
    EXPECT_TRUE(draggingInDrop);
    EXPECT_EQ(filesInDrop, files);
    EXPECT_FALSE(target.dragging);
    EXPECT_TRUE(target.files.isEmpty());
    EXPECT_EQ(target.getFirstFile(), juce::File());

    // A drop without an enter still brings its files and position.
    log.clear();
    // The log is not compared here: what counts is that files and position come from the call
    // itself, and that dragging stays false when there was no enter.
    target.filesDropped({"/tmp/c.wav"}, 1, 2);
    EXPECT_FALSE(draggingInDrop);
    EXPECT_EQ(filesInDrop[0], "/tmp/c.wav");
    EXPECT_EQ(target.position, juce::Point<int>(1, 2));

    target.interested = false;
    EXPECT_FALSE(target.isInterestedInFileDrag(files));
}

// Run under AddressSanitizer: a drop that deletes its target, and the
// default set-up on a component that is no FileDragger.
TEST(FileDragger, ADropMayDeleteItsTargetAndInitDefaultNeedsADragger)
{
    // The callback captures the owning pointer by reference and empties it. A normal drop goes on
    // to the exit stage after onDrop, so filesDropped has to notice that its object is gone before
    // it does so.
    auto target = std::make_unique<DropTarget>();
    GUI::FileDragHelpers::initDefault(target.get(), [&] { target.reset(); });
    target->fileDragEnter({"/tmp/a.wav"}, 0, 0);
    target->filesDropped({"/tmp/a.wav"}, 0, 0);
    EXPECT_EQ(target, nullptr);

    juce::Component plain;
    // Neither call has a result to check: a component without a dragger and a null pointer must
    // simply be passed over.
    GUI::FileDragHelpers::initDefault(&plain, [] {});
    GUI::FileDragHelpers::initDefault(nullptr, [] {});
}

TEST(FileDragger, ConnectTakesClicksAndRepaints)
{
    DropTarget target;
    // Both start switched off, so the clicks accepted later can only come from connectFileDrag.
    target.setInterceptsMouseClicks(false, false);
    int drops = 0;
    target.connectFileDrag(&target, [&] { ++drops; });
    // Each starts as the opposite of what is expected, so the test cannot pass on values that were
    // never written.
    bool self = false, children = true;
    target.getInterceptsMouseClicks(self, children);
    EXPECT_TRUE(self);
    EXPECT_FALSE(children);
    target.filesDropped({"/tmp/a.wav"}, 0, 0);
    EXPECT_EQ(drops, 1);
}

namespace
{
// Logs the forwarded events it gets, with their positions.
struct Receiver : juce::Component
{
    Receiver(Log& l, std::string n) : log(l), name(std::move(n)) {}
    void mouseEnter(const juce::MouseEvent&) override { log.push_back(name + " enter"); }
    void mouseExit(const juce::MouseEvent&) override { log.push_back(name + " exit"); }
    // Logs x as the receiver sees it, which shows the conversion from root coordinates: 150 in the
    // root is 50 in a component placed at 100.
    void mouseMove(const juce::MouseEvent& e) override
    {
        log.push_back(name + " move " + juce::String(e.x).toStdString());
    }
    void mouseDown(const juce::MouseEvent& e) override
    {
        log.push_back(name + " down " + juce::String(e.x).toStdString());
    }
    Log& log;
    std::string name;
};

// Hit only on its left half.
struct HalfController : Receiver, GUI::Forwarding::Controller
{
    using Receiver::Receiver;
    // With a width of 100 this accepts x from 0 to 49, which covers the points 20 and 30 used
    // below.
    bool forwardedHitTest(juce::Point<int> p) override { return p.x < getWidth() / 2; }
};
} // namespace

TEST(Forwarding, AControllerUnderASiblingAndExitEnterMove)
{
    Log log;
    juce::Component root;
    root.setSize(200, 100);
    root.setVisible(true);
    auto under = std::make_unique<HalfController>(log, "under");
    auto cover = std::make_unique<Receiver>(log, "cover");
    root.addAndMakeVisible(*under);
    root.addAndMakeVisible(*cover); // above it, over the same area
    under->setBounds(0, 0, 100, 100);
    cover->setBounds(0, 0, 100, 100);
    auto right = std::make_unique<Receiver>(log, "right");
    root.addAndMakeVisible(*right);
    right->setBounds(100, 0, 100, 100);

    // The press at 20 lies over both cover and under, and goes to under, the lower one, because it
    // is a controller. The move at 30 stays with that target, so no enter is logged. The move to
    // 150 first sends the exit, then the enter, then the move, and cover never appears in the log.
    GUI::Forwarding::Manager manager;
    EXPECT_TRUE(manager.tryMouseDown(&root, mouseAt(root, 20, 50)));
    EXPECT_EQ(manager.getTarget(), under.get());
    EXPECT_TRUE(manager.tryMove(&root, mouseAt(root, 30, 50)));
    EXPECT_TRUE(manager.tryMove(&root, mouseAt(root, 150, 50)));
    EXPECT_EQ(log, (Log{"under down 20", "under move 30", "under exit", "right enter", "right move 50"}));

    // The target going away is forgotten.
    right.reset();
    EXPECT_EQ(manager.getTarget(), nullptr);
    // Now the root itself is what lies under the pointer there.
    EXPECT_TRUE(manager.tryMove(&root, mouseAt(root, 150, 50)));
    EXPECT_EQ(manager.getTarget(), &root);
}

TEST(Cursors, SetOnTheComponentAndEveryDescendant)
{
    // addChildComponent leaves the children invisible, so the cursor has to reach components that
    // are not shown.
    juce::Component top, child, grandchild;
    top.addChildComponent(child);
    child.addChildComponent(grandchild);
    GUI::Mouse::setCursorRecursive(&top, juce::MouseCursor::CrosshairCursor);
    for (auto* c : {&top, &child, &grandchild})
        EXPECT_EQ(c->getMouseCursor(), juce::MouseCursor(juce::MouseCursor::CrosshairCursor));
}
