/*
 * Checks that the forced flag overrides a switched-off log, then leaves the log enabled and
 * unforced.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

TEST(Log, DisabledLogStaysQuietUnlessForced) {
    engine::log::setEnabled(false);
    engine::log::setForced(false);
    EXPECT_FALSE(engine::log::enabled());
    engine::log::setForced(true);
    EXPECT_TRUE(engine::log::enabled());
    engine::log::setForced(false);
    engine::log::setEnabled(true);
}
