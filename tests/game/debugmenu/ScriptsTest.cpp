// The developer scripts: the stage-build overrides, the spline splitter, the follower placer and
// the mesh combiner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/PathFollower.h"
#include "game/debugmenu/scripts/InGameDebugManager.h"
#include "game/debugmenu/scripts/MeshCombiner.h"
#include "game/debugmenu/scripts/Test.h"
#include "game/debugmenu/scripts/Test2.h"
#include "support/TestApp.h"

namespace {

using engine::Vec3;
using M = InGameDebugManager;

// Compares component by component, so the tolerance applies to each axis and not to the distance,
// and a failure on one axis does not hide the others.
void ExpectNear(Vec3 a, Vec3 b, float tol, const std::string& what = {}) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

class ScriptsTest : public TestApp {};

TEST_F(ScriptsTest, StageOverridesApplyOnlyWhenOnAndForStageIndicesInTheirLists) {
    auto m = engine::GameObject::create("Debug")->addComponent<M>();
    GimmickDTO gimmick;
    gimmick.Name = "Drill_S";
    FieldDTO field;
    field.Name = "Rectangle_20x24";
    StageContentDTO row;
    // The value selects the kind of shortcut: with 2 the first check below is false and the second
    // true. The speed-up and needle flags are plain 1 and 0.
    row.IsShowShortcut = 2;
    row.IsShowSpeedup = 1;
    row.IsShowNeedle = 0;

    // Off: the game's own names and the content row's flags.
    m->_gimmickArr = {{M::GimmickType::SkateMagma, M::GimmickSiezType::M}};
    // The middle flag is the speed-up's. The record reverses what the content row says about the
    // first shortcut, the speed-up and the needle, so it is plain below which source answered.
    m->_fieldArr = {{M::FieldType::Candy_30x30, true, false, true}};
    EXPECT_EQ(m->GetGimmickName(gimmick, 0), "Gimmicks/Drill_S");
    EXPECT_EQ(m->GetFieldName(field, 0), "Fields/Rectangle_20x24");
    EXPECT_FALSE(m->ShouldShortCutItem(0, row));
    EXPECT_TRUE(m->ShouldShortCutItem2(0, row));
    EXPECT_TRUE(m->ShouldSpeedUpItem(0, row));
    EXPECT_FALSE(m->ShouldNeedleTrap(0, row));
    EXPECT_EQ(m->GetCharacterMovementType(CharacterMovementType::NavMeshMoving),
              CharacterMovementType::NavMeshMoving);

    // On: the record of the stage index, and the game's choice past the list's ends.
    m->_isGimmickSpecify = m->_isFieldSpecify = m->_isCharacterMovementSpecify = true;
    m->_characterMovementType = CharacterMovementType::NavMeshDestination;
    // Just the gimmick list grows to two records. That is why the first index past the end is 2
    // for gimmicks and 1 for fields.
    m->_gimmickArr.push_back({M::GimmickType::Bridge, M::GimmickSiezType::L});
    // The override name joins the folder, the type and the size, as in SkateMagma and M giving
    // SkateMagma_M. The DTO's own name plays no part.
    EXPECT_EQ(m->GetGimmickName(gimmick, 0), "Gimmicks/SkateMagma_M");
    EXPECT_EQ(m->GetGimmickName(gimmick, 1), "Gimmicks/Bridge_L");
    EXPECT_EQ(m->GetFieldName(field, 0), "Fields/Candy_30x30");
    for (int outside : {-1, 2}) EXPECT_EQ(m->GetGimmickName(gimmick, outside), "Gimmicks/Drill_S") << outside;
    for (int outside : {-1, 1})
        EXPECT_EQ(m->GetFieldName(field, outside), "Fields/Rectangle_20x24") << outside;
    EXPECT_TRUE(m->ShouldShortCutItem(0, row));
    EXPECT_TRUE(m->ShouldShortCutItem2(0, row));
    EXPECT_FALSE(m->ShouldSpeedUpItem(0, row));
    EXPECT_TRUE(m->ShouldNeedleTrap(0, row));
    // Index 1 has a gimmick record but no field record, so the item flags follow the field list
    // and fall back to the content row.
    EXPECT_TRUE(m->ShouldSpeedUpItem(1, row));
    // The movement override takes no stage index: while it is on, it replaces whatever type is
    // passed in.
    EXPECT_EQ(m->GetCharacterMovementType(CharacterMovementType::CharacterController),
              CharacterMovementType::NavMeshDestination);

    m->IsDisablingSnowBallPiece = true;
    m->DisableDebug();
    EXPECT_FALSE(m->IsDisablingSnowBallPiece);
    // Index 0 was overridden a moment ago, so getting the default name back shows that
    // DisableDebug ended the override.
    EXPECT_EQ(m->GetGimmickName(gimmick, 0), "Gimmicks/Drill_S");
    EXPECT_EQ(m->GetFieldName(field, 0), "Fields/Rectangle_20x24");
    EXPECT_EQ(m->GetCharacterMovementType(CharacterMovementType::NavMeshMoving),
              CharacterMovementType::NavMeshMoving);
}

TEST_F(ScriptsTest, TheSplitterLeavesTheFirstHalfOfItsSplineInTwoPartsThatMeetAtTheMiddlePoint) {
    // A bend, so that a part that was cut in the wrong place would show.
    const std::vector<Vec3> pts = {{0, 0, 0}, {0, 0, 2}, {1, 0, 4}, {3, 0, 5},
                                   {5, 0, 5}, {7, 0, 6}, {8, 0, 8}};
    // The leading colons are needed: inside a TEST_F body the plain name Test means the googletest
    // base class, not the script.
    auto test = engine::GameObject::create("Splitter")->addComponent<::Test>();
    test->Spline = engine::tw::Path(pts);
    // Copied before the frame runs, because the script replaces its own Spline and the checks need
    // the uncut curve.
    const engine::tw::Path original = test->Spline;
    frames(1);

    // Points of the first half: the start, the control points before the half-way distance, and
    // the half-way point; the middle one of them ends the spline and starts the copy.
    const auto half = original.slice(0.0f, 0.5f).points();
    // Three points are the least that give a middle one with a neighbour on both sides.
    ASSERT_GE(half.size(), 3u);
    const size_t middle = half.size() / 2;
    const auto& own = test->Spline.controlPoints();
    const auto& copy = test->Copy.controlPoints();
    // The middle point belongs to both parts, so the two sizes add up to one more than the half
    // has. With five points, for example, middle is 2, the spline keeps points 0 to 2 and the copy
    // gets 2 to 4, three each.
    ASSERT_EQ(own.size(), middle + 1);
    ASSERT_EQ(copy.size(), half.size() - middle);
    ExpectNear(own.front(), pts.front(), 1e-4f, "spline start");
    ExpectNear(own.back(), half[middle], 1e-4f, "spline end");
    ExpectNear(copy.front(), half[middle], 1e-4f, "copy start");
    ExpectNear(copy.back(), original.pointAt(0.5f), 1e-3f, "copy end");
    // Together they are no longer than the first half of the original.
    EXPECT_LE(test->Spline.length() + test->Copy.length(), original.length() * 0.5f + 1e-3f);
}

TEST_F(ScriptsTest, ThePlacerPutsTheFollowerAtTheSplineParameterOfItsSpeedTimes34) {
    auto test2 = engine::GameObject::create("Placer")->addComponent<Test2>();
    // The segments are 1 m and 9 m long on purpose. With equal ones, the parameter and the share
    // of the distance would be the same and the test could not tell them apart.
    test2->Spline = engine::tw::Path({{0, 0, 0}, {0, 0, 1}, {0, 0, 10}});
    auto follower = engine::GameObject::create("Follower")->addComponent<engine::tw::PathFollower>();
    follower->speed = 1.0f;
    follower->setEnabled(false);  // standing, so only the placer moves it
    test2->Follower = follower;
    frames(1);

    // The speed is 1, so the distance is 1 x 3.4 = 3.4 m. A different speed above would need a
    // different distance here.
    const float t = test2->Spline.parameterAtDistance(3.4f);
    EXPECT_FLOAT_EQ(follower->offset, t);
    // The parameter counts segments: 3.4 m lies in the second of two, past its half-way mark.
    EXPECT_GT(t, 0.5f);
    // 0.34 is the plain share of the distance, 3.4 of 10 m. A placer that used it as the offset
    // would put the follower in the first segment, within the first metre.
    EXPECT_GT(t - 0.34f, 0.1f);
    ExpectNear(follower->transform().position(), {0, 0, 3.4f}, 5e-3f);
}

TEST_F(ScriptsTest, TheCombinedMeshStandsWhereItsSourcesStoodUnderARotatedAndScaledParent) {
    auto parent = engine::GameObject::create("Parent");
    parent->transform().setPosition({3, 1, -2});
    parent->transform().setRotation(engine::fromEuler(20, 90, 30));
    // Uneven scale under a rotation shears the children, so a combiner that carried over just
    // position, rotation and scale would miss the expected points.
    parent->transform().setLocalScale({2, 0.5f, 1.5f});
    auto script = engine::GameObject::create("Combiner", parent->transform().ref());
    script->transform().setLocalPosition({1, 2, 3});
    script->transform().setLocalRotation(engine::fromEuler(0, 45, 0));

    std::vector<engine::Ref<engine::MeshRenderer>> sources;
    const std::vector<Vec3> at = {{0, 0, 0}, {2, 1, -1}};
    // The parts differ in place and rotation, so using one part's transform for both would show.
    for (size_t i = 0; i < at.size(); ++i) {
        auto go = engine::GameObject::create("Part" + std::to_string(i), script->transform().ref());
        go->transform().setLocalPosition(at[i]);
        go->transform().setLocalRotation(engine::fromEuler(0, 30.0f * static_cast<float>(i), 10));
        go->transform().setLocalScale({1, 2, 0.5f});
        sources.push_back(go->addComponent<engine::MeshRenderer>(engine::MeshBuilder::box({1, 1, 2})));
    }
    // World positions are taken before the frame that combines the parts. They are in source order
    // and then vertex order, and the combined mesh has to keep that order for the comparison by
    // index at the end.
    std::vector<Vec3> expected;
    for (const auto& s : sources)
        for (const Vec3& p : s->mesh->positions) expected.push_back(s->transform().transformPoint(p));

    auto target = engine::GameObject::create("Combined", script->transform().ref());
    // Starts inactive so that the later check proves the combiner switched it on.
    target->setActive(false);
    auto combiner = script->addComponent<MeshCombiner>();
    // The fields are filled after the component is added but before the first frame, which is when
    // the script does its work.
    combiner->meshFilters = sources;
    combiner->setObj = target;
    frames(1);

    EXPECT_TRUE(target->activeSelf());
    // The local position is the negated world position of the combiner's object, not zero. The
    // vertices must allow for this offset and for the parents' transforms, which the last loop
    // checks in world space.
    ExpectNear(target->transform().localPosition(), -script->transform().position(), 1e-5f, "local position");
    for (const auto& s : sources) EXPECT_FALSE(s->gameObject().activeSelf());
    auto combined = target->getComponent<engine::MeshRenderer>();
    ASSERT_TRUE(combined && combined->mesh);
    // An ASSERT, because the loop below indexes the combined positions by the expected count.
    ASSERT_EQ(combined->mesh->positions.size(), expected.size());
    // Both parts are the same box, so the combined index count is twice that of the first.
    EXPECT_EQ(combined->mesh->indices.size(), 2 * sources[0]->mesh->indices.size());
    for (size_t i = 0; i < expected.size(); ++i)
        ExpectNear(target->transform().transformPoint(combined->mesh->positions[i]), expected[i], 1e-3f,
                   "vertex " + std::to_string(i));
}

}  // namespace
