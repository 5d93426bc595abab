#include "TestSupport.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The shared main: a private home folder first (before JUCE reads any
// location), then JUCE with this thread as the message thread.
int main(int argc, char** argv)
{
    TQ::Test::TemporaryHome home;
    ::testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
    return result;
}
