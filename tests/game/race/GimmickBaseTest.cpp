// The gimmick bases: block counting, the gimmick-to-state table, master values that must be
// positive, lane colours, the forced clear, the ad flag, and template fallbacks.
#include <gtest/gtest.h>

#include <limits>

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "RaceParamFixture.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/base/LogCapture.h"
#include "game/race/common/RaceParam.h"
#include "game/race/common/RaceResources.h"
#include "game/race/gimmick/AdsFlag.h"
#include "game/race/gimmick/BaseAfterGimmick.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/gimmick/ConsumeCount.h"
#include "game/race/gimmick/GimmickStateTable.h"
#include "game/race/gimmick/OwnerMaterial.h"
#include "game/race/machine/DrillGimmick.h"
#include "game/race/machine/ElevatorGimmick.h"
#include "game/race/machine/MachineNeeds.h"
#include "game/race/machine/ShipGimmick.h"

namespace {

using game::race::MaxConsumeCount;
using game::race::RaceParam;

// Checks the rules that gimmicks rest on, from plain functions up to whole machines put together
// by hand. Tables of cases cover the block count and the state lookup, then values are planted
// with SetParameter and read back through RaceParam. For the gimmicks themselves, MakeGimmick
// wires up a drill with its points and renderer; Init then stores the owner and measures
// positions, and SetMaterial and CreateAdsFlag take their colour from that owner. LogCapture is
// opened before a call whose message matters.
TEST(ConsumeCount, BlocksPerLengthAndStep) {
    struct Case {
        float length, step;
        int count;
    };
    // Length and step are each rounded to whole hundredths, then divided and cut down. 16 / 1.2
    // becomes 1600 / 120 = 13.33 and gives 13; 0.004 becomes 0.4 hundredths, rounds to 0 and gives
    // 0.
    const Case cases[] = {
        {20.0f, 2.0f, 10},  // the plain case
        {10.0f, 3.0f, 3},   // a step that does not divide the length truncates
        {16.0f, 1.6f, 10},  // decimal steps are compared in hundredths, not as binary floats
        {16.0f, 1.2f, 13},   {20.0f, 1.0f, 20},
        {8.0f, 0.8f, 10},    {0.125f, 0.01f, 12},  // R(12.5) = 12: halves go to the even neighbour
        {0.135f, 0.01f, 14},                       // R(13.5) = 14
        {5.0f, 6.0f, 0},    // a step longer than the machine: no block, the drive completes it
        {5.0f, 0.004f, 0},  // a step that rounds to 0 hundredths counts nothing, never divides
        {5.0f, 0.0f, 0},     {0.0f, 1.0f, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MaxConsumeCount(c.length, c.step), c.count) << c.length << " / " << c.step;
}

TEST(GimmickStateTable, OnlyMachinesAndTransfersHaveStates) {
    // The types without a state are reached by number, so this loop depends on the order of the
    // enum: a new type inserted among the first six shifts what it covers.
    for (int k = 0; k <= 5; ++k) EXPECT_FALSE(GimmickStateTable::StateOf(static_cast<GimmickType>(k))) << k;
    EXPECT_EQ(GimmickStateTable::StateOf(GimmickType::Drill), CharacterStateType::Drill);
    EXPECT_EQ(GimmickStateTable::StateOf(GimmickType::Elevator), CharacterStateType::Elevator);
    EXPECT_EQ(GimmickStateTable::StateOf(GimmickType::Mowing), CharacterStateType::Mowing);
    EXPECT_EQ(GimmickStateTable::StateOf(GimmickType::CarSlope), CharacterStateType::CarSlope);
    EXPECT_EQ(GimmickStateTable::StateOf(GimmickType::Ship), CharacterStateType::Ship);
    EXPECT_EQ(GimmickStateTable::StateOf(GimmickType::Motorcycle), CharacterStateType::Motorcycle);
    EXPECT_EQ(GimmickStateTable::StateOf(GimmickType::BridgeOnly), CharacterStateType::BridgeOnly);
    // The argument's type picks the table: AfterGimmickType has its own overload and its own
    // states.
    EXPECT_EQ(GimmickStateTable::StateOf(AfterGimmickType::Gondora), CharacterStateType::Gondora);
    EXPECT_EQ(GimmickStateTable::StateOf(AfterGimmickType::Trolley), CharacterStateType::Trolley);
    EXPECT_EQ(GimmickStateTable::StateOf(AfterGimmickType::SlopeJump), CharacterStateType::SlopeJump);
    EXPECT_EQ(GimmickStateTable::StateOf(AfterGimmickType::Trampoline), CharacterStateType::Trampoline);
    // Among the transfers checked here, this is the one without a state, so callers have to handle
    // an empty result.
    EXPECT_FALSE(GimmickStateTable::StateOf(AfterGimmickType::SkiJump));
}

class RaceParamTest : public RaceParamFixture {};

TEST_F(RaceParamTest, ValuesOutsideTheirRangeAreRefusedWithTheShippedValue) {
    struct Case {
        const char* key;
        float stored;
        float read;
        bool logged;
    };
    // The allowed range belongs to the key: 0 is refused as a drill distance but accepted for
    // boost_start_block_count and field_depth_padding. A refused value is replaced by the shipped
    // one, not moved to the nearest bound, so -1 reads as 30 and not as 0.
    const Case cases[] = {
        {"drill_gimmick_consume_distance", 0.0f, 1.6f, true},
        {"ship_gimmick_min_move_speed", -2.0f, 2.0f, true},
        {"car_gimmick_clear_count_m", 0.0f, 12.0f, true},
        {"move_speed", 9.5f, 9.5f, false},
        {"move_speed", std::numeric_limits<float>::infinity(), 6.5f, true},
        // Carried counts a fall scatters as blocks, held to what a race can carry.
        {"limit_block_count", 1e9f, 100.0f, true},
        {"boost_start_block_count", -1.0f, 30.0f, true},
        {"boost_start_block_count", 0.0f, 0.0f, false},
        {"field_depth_padding", 0.0f, 0.0f, false},
    };
    for (const auto& c : cases) {
        SetParameter(c.key, c.stored);
        // A fresh capture for each case keeps an earlier message from counting for a later one;
        // move_speed appears twice, first silent and then logged.
        LogCapture log;
        EXPECT_FLOAT_EQ(RaceParam::Positive(c.key), c.read) << c.key;
        const std::string text = log.Take();
        // Works in both directions: a refused value must be logged under its key, and an accepted
        // one must leave no message about it.
        EXPECT_EQ(text.find(c.key) != std::string::npos, c.logged) << text;
    }
    // 0.4 is above zero as a float, so the range has to be checked again after the cut to a whole
    // number; otherwise a count of 0 would get through.
    SetParameter("car_gimmick_clear_count_s", 0.4f);  // truncates to 0 as a count
    EXPECT_EQ(RaceParam::PositiveInt("car_gimmick_clear_count_s"), 8);
}

TEST_F(RaceParamTest, NpcSpeedsOfZeroTakeTheShippedRowOfTheirId) {
    NpcDTO row;
    // The id chooses which shipped row supplies the fallback speeds, and it also appears in the
    // logged message.
    row.Id = 3;
    row.MoveSpeed = 0.0f;
    row.ChangeDirectionSpeed = -1.0f;
    LogCapture log;
    EXPECT_FLOAT_EQ(RaceParam::NpcMoveSpeed(row), 9.5f);
    EXPECT_FLOAT_EQ(RaceParam::NpcChangeDirectionSpeed(row), 4.5f);
    EXPECT_NE(log.Take().find("npc 3 move_speed"), std::string::npos);
    // A usable speed in the row wins over the shipped one.
    row.MoveSpeed = 7.0f;
    EXPECT_FLOAT_EQ(RaceParam::NpcMoveSpeed(row), 7.0f);
}

// The fallbacks must stay what assets/master ships, or a refused value would be a made-up one.
TEST(RaceParamShipped, FallbacksEqualTheShippedRows) {
    // Reads the file from the source tree, so the comparison is with the data as it is kept there
    // and not with the test's own tables.
    std::ifstream in(std::string(VOLTKIN_SOURCE_DIR) + "/assets/master/parameter.json");
    // The last argument turns parse exceptions off. A file that can't be opened gives empty text,
    // which parses to a discarded value and fails the array check below instead of throwing.
    const auto table =
        nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
    ASSERT_TRUE(table.is_array());
    int checked = 0;
    // The first two entries are not read as data. In the rows after them, column 1 is the key and
    // column 2 the value.
    for (size_t i = 2; i < table.size(); ++i) {
        const auto& row = table[i];
        if (!row.is_array() || row.size() < 3 || !row[1].is_string()) continue;
        const auto shipped = RaceParam::Shipped(row[1].get<std::string>());
        // Keys without a fallback have nothing to compare and are passed over.
        if (!shipped) continue;
        EXPECT_FLOAT_EQ(*shipped, row[2].get<float>()) << row[1];
        ++checked;
    }
    // Guards against a change of layout or keys that would make the loop skip nearly all rows and
    // still pass.
    EXPECT_GT(checked, 20);
}

// Counts the calls instead of setting a flag, so a transfer cleared twice would show up as well as
// one never cleared.
struct CountingTransfer : BaseAfterGimmick {
    int cleared = 0;
    void OnForcedClear() override { ++cleared; }
};

class GimmickBaseTest : public RaceParamFixture {
protected:
    // Only the materials of owners 0 and 2 are registered, blue and green, so a test that checks a
    // colour has to use one of these two. The base set-up runs first.
    void SetUp() override {
        RaceParamFixture::SetUp();
        engine::Material::add("Materials/Character/Player",
                              engine::Material(engine::MaterialKind::Lit, {0, 0, 1, 1}));
        engine::Material::add("Materials/Character/NPC2",
                              engine::Material(engine::MaterialKind::Lit, {0, 1, 0, 1}));
        // The flag's renderer list is filled by hand here, as colouring the flag needs a renderer
        // to work on.
        engine::PrefabRegistry::add("Prefabs/AdsFlag", [](engine::GameObject& root) {
            auto flag = root.addComponent<AdsFlag>();
            auto cloth = engine::GameObject::create("Cloth", root.transform().ref());
            flag->_renderers.push_back(cloth->addComponent<engine::MeshRenderer>(engine::MeshBuilder::box()));
        });
    }

    // Gives a drill 16 deep whose start lies 0.5 and whose end lies 15.5 ahead of its origin. The
    // points are children with local positions, so their world positions follow `at`. Init is left
    // to the test, which chooses the owner.
    engine::Ref<DrillGimmick> MakeGimmick(engine::Vec3 at) {
        auto go = engine::GameObject::create("Drill");
        go->transform().setPosition(at);
        auto g = go->addComponent<DrillGimmick>();
        g->Depth = 16.0f;
        auto start = engine::GameObject::create("StartPoint", go->transform().ref());
        start->transform().setLocalPosition({0, 0, 0.5f});
        g->StartTransform = start->transform().ref();
        auto end = engine::GameObject::create("End", go->transform().ref());
        end->transform().setLocalPosition({0, 0, 15.5f});
        g->EndTransform = end->transform().ref();
        auto strip = engine::GameObject::create("Strip", go->transform().ref());
        g->_renderers.push_back(strip->addComponent<engine::MeshRenderer>(engine::MeshBuilder::box()));
        return g;
    }
};

TEST_F(GimmickBaseTest, InitMeasuresTheStartAndTheHalfWayPoint) {
    auto g = MakeGimmick({-7.0f, 0.0f, 22.0f});
    g->Init(2);
    EXPECT_EQ(g->CharacterID, 2);
    // World positions: 22 + 0.5 = 22.5 for the start, and half the Depth further on, 22.5 + 8 =
    // 30.5, for the centre. The centre is not the middle between the two points, which would be
    // 30.
    EXPECT_FLOAT_EQ(g->StartPosZ, 22.5f);
    EXPECT_FLOAT_EQ(g->CenterPosZ, 30.5f);
    EXPECT_EQ(g->GimmickType, GimmickType::Drill);
}

TEST_F(GimmickBaseTest, LaneColourIsTheOwnersMaterialOnEachRendererAsItsOwnInstance) {
    struct Case {
        int owner;
        engine::Vec4 color;
    };
    for (const Case& c : {Case{0, {0, 0, 1, 1}}, Case{2, {0, 1, 0, 1}}}) {
        auto g = MakeGimmick({0, 0, 0});
        g->Init(c.owner);
        g->SetMaterial();
        auto m = g->_renderers.front()->sharedMaterial(0);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->color, c.color) << c.owner;
        // Each renderer must hold its own instance, so that changing the colour of one lane can't
        // recolour others using the same registered material.
        EXPECT_TRUE(m->isInstance());
    }
    // The path is built from the id alone; no material for NPC 3 is registered in this fixture.
    EXPECT_EQ(game::race::OwnerMaterialPath(3), "Materials/Character/NPC3");
}

TEST_F(GimmickBaseTest, ForcedClearSwitchesTheExitOffAndClearsTheTransfer) {
    auto g = MakeGimmick({0, 0, 0});
    g->Init(1);
    g->OnForcedClear();
    EXPECT_FALSE(g->EndTransform->gameObject().activeSelf());

    // This gimmick is never initialised, so a forced clear must not depend on Init having run.
    auto h = MakeGimmick({5, 0, 0});
    auto transfer = engine::GameObject::create("Transfer")->addComponent<CountingTransfer>();
    h->AfterGimmick = transfer;
    h->OnForcedClear();
    EXPECT_EQ(transfer->cleared, 1);
}

TEST_F(GimmickBaseTest, AdsFlagStandsBelowTheExitInTheOwnersColourAndHides) {
    auto g = MakeGimmick({4.0f, 1.0f, 10.0f});
    g->Init(2);
    g->CreateAdsFlag();
    ASSERT_TRUE(g->_adsFlag);
    EXPECT_TRUE(g->IsAdsFlag);
    // The end point is at z = 10 + 15.5 = 25.5 and the flag stands 0.15 before it. Its height is 0
    // although the gimmick is at height 1, so the flag goes to the ground and doesn't inherit the
    // gimmick's height.
    const engine::Vec3 p = g->_adsFlag->transform().position();
    EXPECT_FLOAT_EQ(p.x, 4.0f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_FLOAT_EQ(p.z, 25.5f - 0.15f);
    EXPECT_EQ(g->_adsFlag->transform().parent().get(), &g->transform());
    auto cloth = g->_adsFlag->getComponent<AdsFlag>()->_renderers.front()->sharedMaterial(0);
    EXPECT_EQ(cloth->color, engine::Vec4(0, 1, 0, 1));
    // Hiding only switches the flag off; the object stays and the gimmick keeps its ref to it.
    g->HideAdsFlag();
    EXPECT_FALSE(g->_adsFlag->activeSelf());
}

TEST_F(GimmickBaseTest, MissingTemplateFallsBackToTheDefaultOfItsKind) {
    // The fallback for the gimmick kind must itself be registered, or there would be nothing to
    // return; an empty builder is enough because only the name is checked.
    engine::PrefabRegistry::add("Gimmicks/BridgeOnly", [](engine::GameObject&) {});
    LogCapture log;
    auto prefab =
        game::race::RaceResources::LoadTemplate(game::race::TemplateKind::Gimmick, "Gimmicks/NoSuchMachine");
    ASSERT_TRUE(prefab);
    EXPECT_EQ(prefab->name(), "BridgeOnly");
    const std::string text = log.Take();
    // The message has to name both the template that was asked for and the one used in its place.
    EXPECT_NE(text.find("Gimmicks/NoSuchMachine"), std::string::npos);
    EXPECT_NE(text.find("Gimmicks/BridgeOnly"), std::string::npos);

    auto root = engine::GameObject::create("Root");
    LogCapture childLog;
    // A child that isn't found gives an empty ref and a log entry with its name, with no
    // substitute as there is for templates.
    EXPECT_FALSE(game::race::RaceResources::Child(root->transform(), "Socket"));
    EXPECT_NE(childLog.Take().find("Socket"), std::string::npos);
}

TEST_F(GimmickBaseTest, AGimmickLackingItsPointsSkipsOnlyWhatNeedsThem) {
    auto g = MakeGimmick({2.0f, 0.0f, 10.0f});
    // The points are destroyed and the refs reset as well, so the gimmick holds plainly empty
    // refs, as one built without these points would.
    engine::destroy(g->StartTransform->gameObject().ref());
    engine::destroy(g->EndTransform->gameObject().ref());
    g->StartTransform.reset();
    g->EndTransform.reset();
    auto transfer = engine::GameObject::create("Transfer")->addComponent<CountingTransfer>();
    g->AfterGimmick = transfer;

    g->Init(2);  // measured from the gimmick itself
    // With no start point the gimmick's own z of 10 is the start, and the centre is 10 + 16 / 2 =
    // 18.
    EXPECT_FLOAT_EQ(g->StartPosZ, 10.0f);
    EXPECT_FLOAT_EQ(g->CenterPosZ, 18.0f);
    g->SetMaterial();
    EXPECT_EQ(g->_renderers.front()->sharedMaterial(0)->color, engine::Vec4(0, 1, 0, 1));
    g->CreateAdsFlag();  // below the gimmick's own origin
    ASSERT_TRUE(g->_adsFlag);
    EXPECT_FLOAT_EQ(g->_adsFlag->transform().position().z, 10.0f - 0.15f);
    g->OnForcedClear();  // no exit to switch off; the transfer is still cleared
    EXPECT_EQ(transfer->cleared, 1);
}

TEST_F(GimmickBaseTest, MachineCostsFollowTheCountingRuleOfTheirKind) {
    SetParameter("drill_gimmick_consume_distance", 1.6f);
    SetParameter("ship_gimmick_consume_distance", 2.0f);
    SetParameter("elevator_gimmick_consume_distance", 0.8f);
    auto drill = MakeGimmick({0, 0, 0});
    // The drill counts by Depth: 16 / 1.6 = 10. What it takes and what a runner needs to get
    // through are the same number here, unlike for the ship below.
    EXPECT_EQ(game::race::BlocksTaken(*drill), 10);
    EXPECT_EQ(game::race::BlocksToPass(*drill), 10);
    auto ship = engine::GameObject::create("Ship")->addComponent<ShipGimmick>();
    ship->Depth = 20.0f;
    EXPECT_EQ(game::race::BlocksTaken(*ship), 10);
    EXPECT_EQ(game::race::BlocksToPass(*ship), 0);  // the ship carries an empty runner too
    auto elevator = engine::GameObject::create("Elevator")->addComponent<ElevatorGimmick>();
    elevator->Depth = 6.0f;
    // Depth and ConsumeDepath differ on purpose: 8 / 0.8 gives 10, while counting by Depth would
    // give 6 / 0.8, cut down to 7.
    elevator->ConsumeDepath = 8.0f;  // the elevator counts by its own length
    EXPECT_EQ(game::race::BlocksTaken(*elevator), 10);
}

}  // namespace
