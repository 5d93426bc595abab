#pragma once

// The tablet's UI flags over an editing state of their own, with a key
// source the test drives.

#include "instrument/state/UIFlags.h"

#include "gui/base/keyboard/KeySource.h"

#include <gtest/gtest.h>

#include <memory>

namespace TQ::Test
{
struct UIFlagsRig : ::testing::Test
{
    TQ::GUI::Keyboard::ManualKeySource keys;
    TQ::GUI::Keyboard::KeyTable table;
    TQ::GUI::Keyboard::Map editorKeys{table};
    std::unique_ptr<TQ::Sequencer::UIState::State> editing;
    std::unique_ptr<TQ::Audio::Plugins::Tambrix::UIFlags> flags;

    void SetUp() override
    {
        TQ::GUI::Keyboard::setKeySource(&keys);
        editing = std::make_unique<TQ::Sequencer::UIState::State>(editorKeys);
        editing->refreshCursors = [] {};
        flags = std::make_unique<TQ::Audio::Plugins::Tambrix::UIFlags>(*editing);
    }
    void TearDown() override
    {
        flags.reset();
        editing.reset();
        TQ::GUI::Keyboard::setKeySource(nullptr);
    }
};
} // namespace TQ::Test
