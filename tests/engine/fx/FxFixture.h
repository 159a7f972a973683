#pragma once
// A fresh world and clock for each effects test, with the "fx" stream seeded alike every time.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WorldImpl.h"

struct FxFixture : ::testing::Test {
    void SetUp() override {
        engine::log::setEnabled(false);
        engine::WorldImpl::get().reset();
        engine::Time::reset();
        engine::Random::setMasterSeed(1);
    }
    void TearDown() override {
        engine::Time::setTimeScale(1);
        engine::WorldImpl::get().reset();
        engine::log::setEnabled(true);
    }
};
