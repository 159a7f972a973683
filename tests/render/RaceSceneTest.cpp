// A race as drawn: racesim's session in a window, its stage built by the in-game scene's race half.
// The blocks, the machines' lanes, the runners and the goal each show their own colour where they
// stand, so the race reads at a glance.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RaceWindow.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/MeshRenderer.h"
#include "game/race/block/Block.h"
#include "game/race/block/BlockManager.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/gimmick/BaseGoalGimmick.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/stage/StageManager.h"

namespace {

using engine::Vec3;
using engine::Vec4;
using rendertest::colourOf;
using rendertest::neutral;
using rendertest::showsOwnHue;

class RaceSceneTest : public rendertest::RaceWindowTest {
protected:
    void SetUp() override { startRace(3); }
};

TEST_F(RaceSceneTest, BlocksMachinesAndRunnersShowTheirOwnColoursWhereTheyStand) {
    auto shot = capture("race");
    ASSERT_TRUE(shot);

    // Blocks: their owner's colour, told apart from the other owners'.
    std::vector<Vec4> ownerColours;
    for (auto& b : BlockManager::I()->BlockMaterials) ownerColours.push_back(b->color);
    int onScreen = 0, right = 0;
    std::vector<int> owners;
    for (auto& block : BlockManager::I()->_currentFieldBlockList) {
        if (!block || !block->gameObject().activeInHierarchy() || !block->_meshRenderer) continue;
        const auto px = at(*shot, block->_meshRenderer->transform().position());
        if (!px) continue;
        ++onScreen;
        if (showsOwnHue(*px, colourOf(*block->_meshRenderer), ownerColours)) ++right;
        owners.push_back(block->CharacterID);
    }
    EXPECT_GT(onScreen, 40);
    EXPECT_GE(right, onScreen * 9 / 10) << right << " of " << onScreen << " blocks in their colour";
    std::sort(owners.begin(), owners.end());
    EXPECT_GE(std::unique(owners.begin(), owners.end()) - owners.begin(), 3) << "owners on screen";

    // The machines: each lane in its owner's colour along its middle. The lanes of later fields,
    // far up the view, are a few pixels each, their middles hidden by the fields before them.
    std::vector<Vec4> laneColours;
    for (auto& g : StageManager::I()->GimmickList)
        if (g && !g->_renderers.empty()) laneColours.push_back(colourOf(*g->_renderers.front()));
    const Vec3 eye = engine::Camera::main()->transform().position();
    int lanesSeen = 0;
    for (auto& g : StageManager::I()->GimmickList) {
        if (!g || g->_renderers.empty() || glm::distance(g->transform().position(), eye) > 70.0f) continue;
        const engine::Transform& t = g->transform();
        int shown = 0, points = 0;
        for (float f = 0.05f; f < 1.0f; f += 0.1f) {
            const auto px = at(*shot, t.transformPoint({0.0f, 0.02f, g->Depth * f}));
            if (!px) continue;
            ++points;
            if (showsOwnHue(*px, colourOf(*g->_renderers.front()), laneColours)) ++shown;
        }
        if (points == 0) continue;
        ++lanesSeen;
        EXPECT_GE(shown, 2) << g->gameObject().name() << ": " << shown << " of " << points << " points";
    }
    EXPECT_GE(lanesSeen, 2);

    // Runners: a coloured body part shows at each runner on screen.
    int runnersSeen = 0;
    for (auto& runner : CharacterManager::I()->CharacterList) {
        std::vector<engine::Ref<engine::MeshRenderer>> parts;
        for (auto& r : runner->gameObject().getComponentsInChildren<engine::MeshRenderer>())
            if (r->isActiveAndEnabled() && !neutral(colourOf(*r))) parts.push_back(r);
        int visible = 0, shown = 0;
        for (auto& r : parts) {
            const auto px = at(*shot, r->transform().position());
            if (!px) continue;
            ++visible;
            if (showsOwnHue(*px, colourOf(*r), {})) ++shown;
        }
        if (visible == 0) continue;
        ++runnersSeen;
        EXPECT_GE(shown, 1) << runner->gameObject().name();
    }
    EXPECT_GE(runnersSeen, 1);
}

TEST_F(RaceSceneTest, TheGoalShowsItsColoursSeenFromNearby) {
    auto goal = StageManager::I()->GoalGimmick;
    ASSERT_TRUE(goal);
    // Another view than the race's: the brain would put the camera back on the runner.
    auto cam = engine::Camera::main();
    cam->gameObject().getComponent<engine::CameraBrain>()->setEnabled(false);
    const Vec3 g = goal->transform().position();
    cam->transform().setPosition(g + Vec3(0.0f, 9.0f, -14.0f));
    cam->transform().lookAt(g + Vec3(0.0f, 2.0f, 0.0f));
    auto shot = capture("race-goal");
    ASSERT_TRUE(shot);
    int visible = 0, shown = 0;
    for (auto& r : goal->gameObject().getComponentsInChildren<engine::MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || neutral(colourOf(*r))) continue;
        const auto px = at(*shot, r->transform().position());
        if (!px) continue;
        ++visible;
        if (showsOwnHue(*px, colourOf(*r), {})) ++shown;
    }
    EXPECT_GE(visible, 1);
    EXPECT_GE(shown, std::max(1, visible / 2)) << shown << " of " << visible << " goal parts";
}

}  // namespace
