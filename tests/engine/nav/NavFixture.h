#pragma once
// A fresh world per test and a way to lay out fields: boxes 1 high whose tops are at y = 0.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorldImpl.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "support/Frames.h"

struct NavFixture : ::testing::Test {
    void SetUp() override {
        engine::log::setEnabled(false);
        engine::WorldImpl::get().reset();
        testsupport::resetFrames();
        stage = engine::GameObject::create("Stage");
    }
    void TearDown() override {
        engine::Time::setTimeScale(1);
        engine::WorldImpl::get().reset();
        engine::log::setEnabled(true);
    }

    // A walkable box under the stage, top face at `top`, centred on (x, z) in the floor plan.
    engine::Ref<engine::BoxCollider> field(float x, float z, float width, float depth, float top = 0) {
        auto go = engine::GameObject::create("Field", stage);
        go->transform().setPosition({x, top - 0.5f, z});
        auto c = go->addComponent<engine::BoxCollider>(engine::kVec3Zero, engine::Vec3(width, 1, depth));
        c->navSource = true;
        return c;
    }
    engine::Ref<engine::NavAgent> agent(engine::Vec3 at, bool autoBraking = true,
                                        float stoppingDistance = 0) {
        auto go = engine::GameObject::create("Agent");
        go->transform().setPosition(at);
        return go->addComponent<engine::NavAgent>(3.5f, 120.0f, 8.0f, 0.4f, 1.8f, stoppingDistance,
                                                  autoBraking);
    }
    bool bake() { return engine::NavMesh::bake(stage); }

    engine::Ref<engine::GameObject> stage;
};
