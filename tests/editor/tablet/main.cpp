#include "foundation/files/DevFolder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The tablet form is fixed per process: the developer folder's "Mobile.txt"
// is made in the private home before anything asks for the form.
int main(int argc, char** argv)
{
    TQ::Test::TemporaryHome home;
    TQ::DevFolder::getFolder().getChildFile("Mobile.txt").create();
    // Asked now, while this home is the one: tests make homes of their own.
    if (!TQ::DevFolder::isMobileForced())
        return 1;
    ::testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
    return result;
}
