/*
 * Builds colliders in the shared world and logs their contacts as text, so that a test can compare
 * whole event sequences. A test creates objects with the static helpers, subscribes through
 * record(), steps frames and reads the result with take().
 */
#pragma once
// A fresh world and clock per test, and a recorder of the trigger events of named objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorldImpl.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rx/CompositeDisposable.h"
#include "support/Frames.h"

struct PhysicsFixture : ::testing::Test {
    void SetUp() override {
        engine::log::setEnabled(false);
        engine::WorldImpl::get().reset();
        testsupport::resetFrames();
    }
    void TearDown() override {
        // The handlers made by record() capture this fixture, so they are dropped before the world
        // is reset and the fixture dies.
        subs.dispose();
        // Time scale and logging are global, so they are put back for whichever test runs next.
        engine::Time::setTimeScale(1);
        engine::WorldImpl::get().reset();
        engine::log::setEnabled(true);
    }

    // Static, so free helper functions in the tests can call it too. The position is set after
    // parenting and is in world space: a child given z = 10 under a parent at z = 10 stays at 10.
    static engine::Ref<engine::GameObject> object(const std::string& name, engine::Vec3 pos,
                                                  engine::Ref<engine::GameObject> parent = {}) {
        auto go = engine::GameObject::create(name, parent);
        go->transform().setPosition(pos);
        return go;
    }
    // A sphere that moves without a controller and is a trigger, like a block.
    static engine::Ref<engine::SphereCollider> movingTrigger(const std::string& name, engine::Vec3 pos,
                                                             float radius = 0.5f) {
        auto c = object(name, pos)->addComponent<engine::SphereCollider>(engine::kVec3Zero, radius);
        c->isTrigger = true;
        c->kinematic = true;
        return c;
    }
    static engine::Ref<engine::BoxCollider> solidBox(const std::string& name, engine::Vec3 pos,
                                                     engine::Vec3 size = engine::kVec3One) {
        return object(name, pos)->addComponent<engine::BoxCollider>(engine::kVec3Zero, size);
    }

    // Records "<kind> <self>/<other>" by object name, for every event of the collider's streams.
    void record(const engine::Collider& c) {
        // Only the pointer to the kind is captured, so it must outlive the subscription, as a
        // string literal does. The names are copied when the event fires, which keeps entries
        // readable after the objects are destroyed.
        auto add = [this](const char* kind) {
            return [this, kind](const engine::Contact& ct) {
                log.push_back(std::string(kind) + " " + ct.self->gameObject().name() + "/" +
                              ct.other->gameObject().name());
            };
        };
        c.onTriggerExit().subscribe(add("exit")).addTo(subs);
        c.onTriggerEnter().subscribe(add("enter")).addTo(subs);
        c.onTriggerStay().subscribe(add("stay")).addTo(subs);
    }
    // Hands over the entries and leaves the log empty, so the next call returns only what came
    // later.
    std::vector<std::string> take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
    engine::CompositeDisposable subs;
};
