#pragma once

// The main of a test executable that runs in the tablet form. The form is
// fixed per process: the developer folder's "Mobile.txt" is made in the
// private home before anything asks for the form. Such an executable's
// main.cpp is one line: TAMBRIX_TABLET_TEST_MAIN()
//
// The web panel's page runs in this executable started again with JUCE's
// child argument, as in the program: such a start is handed to JUCE before
// anything else.

#include "foundation/files/DevFolder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
int juce_gtkWebkitMain(int argc, const char* argv[]);
}

namespace TQ::Test
{
inline int runInTabletForm(int argc, char** argv)
{
    if (argc >= 2 && juce::String(argv[1]) == "--juce-gtkwebkitfork-child")
        return juce::juce_gtkWebkitMain(argc, const_cast<const char**>(argv));
    TemporaryHome home;
    DevFolder::getFolder().getChildFile("Mobile.txt").create();
    // Asked now, while this home is the one: under CTest each test runs in a
    // process of its own and makes a home of its own before asking.
    if (!DevFolder::isMobileForced())
        return 1;
    ::testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
    return result;
}
} // namespace TQ::Test

#define TAMBRIX_TABLET_TEST_MAIN()                                                                                     \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        return TQ::Test::runInTabletForm(argc, argv);                                                                  \
    }
