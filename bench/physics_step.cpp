// One fixed physics step over a race-sized scene: 4 runners (controller and skin trigger), 300
// blocks as kinematic triggers resting on the fields, and about 100 static colliders (8 fields of
// 16 x 40 m with side walls and machine parts). Also one controller move per runner.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorldImpl.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

// Builds the scene on construction and empties the world on destruction, so one benchmark's
// objects never reach the next. Only one may be alive at a time: all of them use the same
// WorldImpl, and a second one's reset would wipe the first.
struct RaceScene {
    std::vector<Ref<CharacterController>> runners;

    RaceScene() {
        log::setEnabled(false);
        WorldImpl::get().reset();
        auto stage = GameObject::create("Stage");
        int blocks = 0;
        for (int f = 0; f < 8; ++f) {
            // Fields are 40 m long and 60 m apart, which leaves gaps of 20 m: the first spans z 0
            // to 40, the second 60 to 100.
            const float z = 60.0f * static_cast<float>(f) + 20.0f;
            auto field = GameObject::create("Field", stage);
            field->transform().setPosition({0, 0, z});
            auto floor = GameObject::create("Floor", field);
            floor->transform().setLocalPosition({0, -0.5f, 0});
            floor->addComponent<BoxCollider>(kVec3Zero, Vec3(16, 1, 40))->navSource = true;
            for (float side : {-8.5f, 8.5f}) {
                auto w = GameObject::create("Wall", field);
                w->transform().setLocalPosition({side, 1, 0});
                w->addComponent<BoxCollider>(kVec3Zero, Vec3(1, 2, 40));
            }
            for (int m = 0; m < 10; ++m) {
                auto part = GameObject::create("Machine", field);
                part->transform().setLocalPosition({-6.0f + 1.3f * static_cast<float>(m), 0.5f, 15});
                part->addComponent<BoxCollider>(kVec3Zero, Vec3(1, 1, 2));
            }
            auto blockRoot = GameObject::create("Blocks", field);
            // With 38 blocks each, the first seven fields take 266; the shared count then stops
            // the eighth at 34, for 300 in all.
            for (int i = 0; i < 38 && blocks < 300; ++i, ++blocks) {
                auto b = GameObject::create("Block", blockRoot);
                b->setTag("Block");
                // Seven blocks to a row: i = 37 is column 2 of row 5, at x = -2 and z = 7, short
                // of the machine parts at z = 15. A height of 0.25 is half a block, so it rests on
                // the floor's top at 0.
                b->transform().setLocalPosition({-6.0f + 2.0f * static_cast<float>(i % 7), 0.25f,
                                                 -18.0f + 5.0f * static_cast<float>(i / 7)});
                auto c = b->addComponent<BoxCollider>(kVec3Zero, Vec3(0.5f, 0.5f, 0.5f));
                c->isTrigger = c->kinematic = true;
            }
        }
        for (int r = 0; r < 4; ++r) {
            auto go = GameObject::create("Runner");
            go->setTag("Character");
            // The runners stand at x = -4.5, -1.5, 1.5 and 4.5 in the first field. Its first row
            // of blocks lies at z = 2 as well, so each skin sphere starts out overlapping a block
            // and the step has trigger contacts to handle.
            go->transform().setPosition({-4.5f + 3.0f * static_cast<float>(r), 0, 2});
            runners.push_back(go->addComponent<CharacterController>(0.4f, 1.8f, Vec3(0, 0.9f, 0)));
            auto skin = GameObject::create("SkinRoot", go);
            skin->transform().setLocalPosition({0, 0.9f, 0});
            auto s = skin->addComponent<SphereCollider>(kVec3Zero, 0.6f);
            s->isTrigger = s->kinematic = true;
        }
    }
    ~RaceScene() { WorldImpl::get().reset(); }
};

void physicsStep(benchmark::State& state) {
    RaceScene scene;
    for (auto _ : state) PhysicsWorld::get().step();
    // RaceScene adds 408 box and sphere colliders: 8 floors, 16 walls, 80 machine parts, 300
    // blocks and 4 skins.
    state.counters["colliders"] = static_cast<double>(PhysicsWorld::get().colliders().size());
}
BENCHMARK(physicsStep)->Unit(benchmark::kMicrosecond);

void controllerMoves(benchmark::State& state) {
    RaceScene scene;
    float dir = 1;
    for (auto _ : state) {
        for (auto& r : scene.runners) r->move({0.05f * dir, 0, 0.1f * dir});
        // Turning round after each iteration keeps the runners near their start; in one direction
        // they would leave the field over many iterations and the surroundings being timed would
        // change.
        dir = -dir;
    }
    // Four moves per iteration, one per runner; this has to follow the number of runners in
    // RaceScene.
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(controllerMoves)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
