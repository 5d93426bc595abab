/*
 * Checks that a default CallbackFunc does nothing when called while an empty std::function inside
 * it throws, and that a chain runs its parts in order every time it is called.
 */
#include "foundation/threads/CallbackFunc.h"

#include <gtest/gtest.h>

#include <string>

TEST(CallbackFunc, DefaultDoesNothingAndEmptyThrows)
{
    TQ::CallbackFunc f;
    EXPECT_NO_THROW(f());

    f.func = std::function<void()>();
    EXPECT_THROW(f(), std::bad_function_call);
}

TEST(CallbackFunc, ChainCallsCopiesInOrder)
{
    std::string log;
    TQ::CallbackFunc first([&] { log += "a"; });
    auto chained = TQ::chainFunctions(first, TQ::CallbackFunc([&] { log += "b"; }), [&] { log += "c"; });
    first = TQ::CallbackFunc([&] { log += "x"; }); // the chain holds its own copy
    chained();
    chained();
    EXPECT_EQ(log, "abcabc");
}
