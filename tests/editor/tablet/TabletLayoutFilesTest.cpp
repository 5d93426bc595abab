// The tablet editor over a seeded mutation of every layout and colour file
// the tablet form reads from the developer folder.

#include "../LayoutMutation.h"

#include <gtest/gtest.h>

TEST(TabletLayoutFiles, MutatedLayoutAndColourFilesBuildAndPaint)
{
    TQ::Test::LayoutMutation::run(true, 2000, 1229);
}
