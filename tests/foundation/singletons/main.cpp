// The shutdown pass of the singletons: order, re-creation afterwards, and
// objects made while the pass runs. It drives juce::DeletedAtShutdown itself,
// so it has its own main.

#include "foundation/singletons/Singleton.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <string>

using namespace TQ;

namespace
{
std::string events;

template <char Name> struct Named
{
    Named() { events += std::string("+") + Name; }
    ~Named() { events += std::string("-") + Name; }
    static Named* getInstance()
    {
        static Singleton::Holder<Named> holder;
        return holder.get();
    }
};

// Made by B's destructor while the pass runs.
struct Late
{
    Late() { events += "+L"; }
    ~Late() { events += "-L"; }
    static Late* getInstance()
    {
        static Singleton::Holder<Late> holder;
        return holder.get();
    }
};

struct MakesLateOnDelete
{
    ~MakesLateOnDelete()
    {
        events += "-M";
        Late::getInstance();
    }
    static MakesLateOnDelete* getInstance()
    {
        static Singleton::Holder<MakesLateOnDelete> holder;
        return holder.get();
    }
};

void shutdownPass()
{
    juce::DeletedAtShutdown::deleteAll();
}
} // namespace

TEST(SingletonShutdown, DeletedInCreationOrder)
{
    events.clear();
    Named<'A'>::getInstance();
    Named<'B'>::getInstance();
    Named<'C'>::getInstance();
    Named<'B'>::getInstance();
    shutdownPass();
    EXPECT_EQ(events, "+A+B+C-A-B-C");
    EXPECT_EQ(Singleton::ShutdownDeleter::getInstanceWithoutCreating(), nullptr);
}

TEST(SingletonShutdown, AccessorAfterPassMakesNewObjectAndList)
{
    events.clear();
    auto* first = Named<'D'>::getInstance();
    shutdownPass();
    EXPECT_EQ(events, "+D-D");

    auto* second = Named<'D'>::getInstance();
    EXPECT_NE(second, nullptr);
    EXPECT_NE(Singleton::ShutdownDeleter::getInstanceWithoutCreating(), nullptr);
    EXPECT_EQ(events, "+D-D+D");
    (void) first;

    shutdownPass();
    EXPECT_EQ(events, "+D-D+D-D");
}

TEST(SingletonShutdown, ObjectMadeDuringPassIsDeletedByIt)
{
    events.clear();
    Named<'E'>::getInstance();
    MakesLateOnDelete::getInstance();
    Named<'F'>::getInstance();
    shutdownPass();
    EXPECT_EQ(events, "+E+F-E-M+L-F-L");
}

TEST(SingletonShutdown, HolderDeletesWhatThePassDidNotReach)
{
    events.clear();
    {
        Singleton::Holder<Named<'G'>> local;
        local.get();
        EXPECT_EQ(events, "+G");
    } // like static destruction at process exit
    EXPECT_EQ(events, "+G-G");
    shutdownPass(); // its deleter was left behind and must not delete again
    EXPECT_EQ(events, "+G-G");
}

int main(int argc, char** argv)
{
    TQ::Test::TemporaryHome home;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
