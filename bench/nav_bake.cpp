// Baking the navigation mesh of a race-sized stage: 8 fields of 16 x 40 m along +z, 4 m apart
// (no mesh path leads from one to the next), each with side walls and a machine (a low deck
// and a few blocks of machinery). Default settings; the argument is the tile size in cells (the
// default is 128).
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorldImpl.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"

namespace {

using namespace engine;

void box(Ref<GameObject> parent, Vec3 pos, Vec3 size, float yaw = 0) {
    auto go = GameObject::create("Part", parent);
    go->transform().setLocalPosition(pos);
    go->transform().setLocalEulerAngles({0, yaw, 0});
    go->addComponent<BoxCollider>(kVec3Zero, size)->navSource = true;
}

Ref<GameObject> buildStage() {
    auto stage = GameObject::create("Stage");
    for (int f = 0; f < 8; ++f) {
        auto field = GameObject::create("Field", stage);
        field->transform().setPosition({0, 0, 44.0f * static_cast<float>(f) + 20});
        box(field, {0, -0.5f, 0}, {16, 1, 40});
        box(field, {-8.5f, 1, 0}, {1, 2, 40});
        box(field, {8.5f, 1, 0}, {1, 2, 40});
        // Machine: a deck 0.3 up (within the climb), a lane divider, and machinery parts.
        box(field, {-4, 0.15f, 12}, {6, 0.3f, 10});
        box(field, {0, 0.75f, 0}, {0.5f, 1.5f, 20});
        for (int m = 0; m < 5; ++m)
            box(field, {3.0f + static_cast<float>(m % 2) * 2.5f, 0.6f, -14.0f + 4.0f * static_cast<float>(m)},
                {1.2f, 1.2f, 1.2f}, 15.0f * static_cast<float>(m));
    }
    return stage;
}

void navBake(benchmark::State& state) {
    log::setEnabled(false);
    WorldImpl::get().reset();
    auto stage = buildStage();
    NavMesh::Settings s;
    s.tileSize = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (!NavMesh::bake(stage, s)) state.SkipWithError("bake failed");
    }
    state.counters["tiles"] = NavMesh::stats().tiles;
    state.counters["polygons"] = NavMesh::stats().polygons;
    WorldImpl::get().reset();
}
BENCHMARK(navBake)->Arg(64)->Arg(128)->Arg(256)->ArgName("tile_cells")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
