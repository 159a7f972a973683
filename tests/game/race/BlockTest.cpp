// Blocks: the grid of a field with its owners, pick-ups that jump onto the runner, respawns while
// the owner is on the field, drops of a fallen runner, and the player's pulse.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <string_view>

#include "RaceFixture.h"
#include "engine/core/Prefab.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/base/LogCapture.h"
#include "game/race/block/Block.h"
#include "game/race/block/BlockManager.h"
#include "game/race/stage/Field.h"
#include "game/race/state/BaseState.h"

namespace {

// Builds a small stage from rows and parameters planted in the master data, then checks how
// BlockManager lays, hands out, respawns, drops and pulses blocks. Tests plant their own
// parameters first, then build the stage, then let time pass with Frames and look at the blocks
// again. Blocks come from a pool, so one object can serve as a grid block and later as a drop;
// tests therefore identify a block by owner, active flag and DefaultPosition. Owner 0 is the
// player, 1 the NPC, and 4 marks a neutral drop.
class BlockTest : public RaceFixture {
protected:
    // Stage 90: one 10 x 20 field with a bridge, then the goal; the player and one NPC.
    void TestStage(float playerBlockRate) { TestStageWith(playerBlockRate, "", 0.0f); }
    // The same stage with one parameter planted after the test's own grid values.
    void TestStageWith(float playerBlockRate, std::string_view key, float value) {
        // The floor's box is centred 10 along z and is 20 deep, so it runs from 0 to 20 ahead of
        // the root, and its top lies at height 0. The field's Width and Depth must agree with it,
        // since the grid counts in these tests are worked out from 10 x 20.
        engine::PrefabRegistry::add("Fields/Test10x20", [](engine::GameObject& root) {
            auto f = root.addComponent<Field>();
            f->Width = 10.0f;
            f->Depth = 20.0f;
            auto floor = engine::GameObject::create("Floor", root.transform().ref());
            auto box = floor->addComponent<engine::BoxCollider>(engine::Vec3(0.0f, -0.25f, 10.0f),
                                                                engine::Vec3(10.0f, 0.5f, 20.0f));
            box->navSource = true;
        });
        // The three rows are tied by id 90: the content row names both the stage and the field,
        // and the field row's Name is the last part of the prefab path registered above.
        FieldDTO field;
        field.Id = 90;
        field.Name = "Test10x20";
        Db().Game.Field.Cache.push_back(field);
        StageDTO stage;
        stage.Id = 90;
        stage.NpcIdList = "0,1";
        Db().Game.Stage.Cache.push_back(stage);
        StageContentDTO row;
        row.Id = 900;
        row.StageId = 90;
        row.FieldId = 90;
        row.GimmickId = 6;
        row.PlayerBlockRate = playerBlockRate;
        row.NpcIdList = "1";
        row.WarpNpcBlockCountList = "0";
        row.WarpNpcAdvantage = "0";
        Db().Game.StageContent.Cache.push_back(row);
        SetParameter("field_width_padding", 2.0f);
        SetParameter("field_depth_padding", 4.0f);
        SetParameter("block_width_interval", 1.0f);
        SetParameter("block_depth_interval", 2.0f);
        // Planted after the four grid values, so it replaces one of them, and before BuildStage,
        // which lays the grid from them. An empty key plants nothing.
        if (!key.empty()) SetParameter(key, value);
        BuildStage(90);
    }
    // The list also holds inactive blocks, so a test that wants the blocks in play has to check
    // activeSelf itself.
    std::vector<engine::Ref<Block>> Grid(int field = 0) {
        return BlockManager::I()->FieldBlocks(field, true);
    }
};

TEST_F(BlockTest, AFieldsGridFollowsItsSizePaddingsAndSteps) {
    TestStage(0.0f);
    const auto blocks = Grid();
    ASSERT_EQ(blocks.size(), 64u);  // nx = (10 - 2) / 1 = 8, nz = (20 - 4) / 2 = 8
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    // Depth is measured from the field's own root, which keeps the expected z values independent
    // of where the course places the field.
    const float rootZ = Course().FieldList.front()->transform().position().z;
    for (const auto& b : blocks) {
        const engine::Vec3 p = b->transform().position();
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z - rootZ), maxZ = std::max(maxZ, p.z - rootZ);
    }
    // Half of each padding is left free on either side and blocks sit in the middle of their
    // cells. Across: -5 + 1 + 0.5 = -3.5, and 8 columns one apart end at 3.5. Along: 0 + 2 + 1 =
    // 3, and 8 rows two apart end at 17.
    EXPECT_NEAR(minX, -3.5f, 1e-3f);
    EXPECT_NEAR(maxX, 3.5f, 1e-3f);
    EXPECT_NEAR(minZ, 3.0f, 1e-3f);
    EXPECT_NEAR(maxZ, 17.0f, 1e-3f);
    // The goal field has no blocks.
    EXPECT_TRUE(Grid(1).empty());
}

// Grid values from the master outside their range are read as the shipped ones, logged by key:
// a spacing of 1e-6 aborted the race, 0.05 built 102,400 blocks, ±1e30 overflowed the count.
struct PlantedGrid {
    const char* key;
    float value;
    size_t blocks;  // on the 10 x 20 field with paddings 2 and 4 and steps 1 and 2
};

// GoogleTest finds this by argument type and uses it to name the case in a failure, so it has to
// stay in the same namespace as PlantedGrid.
void PrintTo(const PlantedGrid& c, std::ostream* os) {
    *os << c.key << " = " << c.value;
}

// BlockTest already brings in the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class PlantedGridTest : public BlockTest, public ::testing::WithParamInterface<PlantedGrid> {};

TEST_P(PlantedGridTest, AGridValueOutsideItsRangeIsReadAsTheShippedOne) {
    const PlantedGrid& c = GetParam();
    // Has to exist before the stage is built, because the refusal is logged while the grid values
    // are being read.
    LogCapture log;
    TestStageWith(0.0f, c.key, c.value);
    EXPECT_EQ(Grid().size(), c.blocks);
    EXPECT_NE(log.Take().find(std::string("parameter ") + c.key), std::string::npos);
}

// One key is planted per case and the other three keep the test's values, so only one factor of
// the product can change. The depth step falls back to 2.0, which is also the test's own step,
// hence the plain grid's 64 blocks.
INSTANTIATE_TEST_SUITE_P(
    Master, PlantedGridTest,
    ::testing::Values(PlantedGrid{"block_width_interval", 1e-6f, 5 * 8},  // 1.6: (10 - 2) / 1.6 = 5
                      PlantedGrid{"block_width_interval", 0.05f, 5 * 8},
                      PlantedGrid{"block_depth_interval", 1e-6f, 8 * 8},  // 2.0
                      PlantedGrid{"field_width_padding", 1e30f, 6 * 8},   // 4: (10 - 4) / 1 = 6
                      PlantedGrid{"field_width_padding", std::numeric_limits<float>::infinity(), 6 * 8},
                      PlantedGrid{"field_depth_padding", -1e30f, 8 * 6}));  // 8: (20 - 8) / 2 = 6

TEST_F(BlockTest, OwnersAreDrawnByThePlayersRateOrEvenlyAmongTheRunners) {
    TestStage(0.0f);
    auto blocks = BlockManager::I();
    std::map<int, int> even;
    // 40 x 50 asks for 2000 owners, which is why the counts below are divided by 2000. A rate of 0
    // selects the even split rather than giving the player nothing.
    for (int owner : blocks->CreateBlockRateCharacterIdList(40, 50, 0.0f)) ++even[owner];
    ASSERT_EQ(even.size(), 2u);  // the list "0,1": player and one NPC share evenly
    EXPECT_NEAR(even[0] / 2000.0, 0.5, 0.05);

    std::map<int, int> rated;
    // With a rate of 0.3 the player should get about 600 of the 2000, and ids 1 to 3 about 467
    // each.
    for (int owner : blocks->CreateBlockRateCharacterIdList(40, 50, 0.3f)) ++rated[owner];
    EXPECT_NEAR(rated[0] / 2000.0, 0.3, 0.04);
    // The NPC share goes to ids 1 to 3 whatever the number of NPCs.
    for (int id : {1, 2, 3}) EXPECT_NEAR(rated[id] / 2000.0, 0.7 / 3, 0.04) << id;
    // Exactly the ids 0 to 3 appear, so the neutral owner 4 is never drawn.
    EXPECT_EQ(rated.size(), 4u);
}

TEST_F(BlockTest, ATakenBlockComesBackWhileItsOwnerIsOnTheFieldAndNotAfterwards) {
    SetParameter("block_interval_respawn_time", 2.0f);
    TestStage(0.0f);  // the race does not start: nobody moves
    auto& npc = ModelOf(1);
    auto state = npc.GetState(CharacterStateType::Normal);
    // Gives the first active block of NPC 1, or an empty ref when there is none.
    auto own = [&] {
        for (const auto& b : Grid())
            if (b->CharacterID == 1 && b->gameObject().activeSelf()) return b;
        return engine::Ref<Block>();
    };
    auto block = own();
    ASSERT_TRUE(block);
    // Copied before the block is taken, since the block object may serve elsewhere by the time the
    // place is checked.
    const engine::Vec3 at = block->DefaultPosition;
    // Counts by place and owner instead of by object, because the respawn may use another block
    // from the pool. A result of 2 would mean the place was filled twice.
    auto count = [&] {
        const auto grid = Grid();
        return std::count_if(grid.begin(), grid.end(), [&](const engine::Ref<Block>& b) {
            return b->gameObject().activeSelf() && b->CharacterID == 1 &&
                   glm::length(b->DefaultPosition - at) < 1e-4f;
        });
    };
    state->startRoutine(state->EnterBlock(block));
    // Long enough for the jump onto the runner to finish, but short of the 2 s respawn time, so
    // the place must be empty.
    Frames(30);
    EXPECT_EQ(count(), 0);
    Frames(100);
    EXPECT_EQ(count(), 1);

    // Once the owner has left the field, a taken block stays taken.
    auto other = own();
    const engine::Vec3 at2 = other->DefaultPosition;
    state->startRoutine(state->EnterBlock(other));
    Frames(30);
    // The owner leaves while the respawn is already pending, so the field has to be checked when
    // the wait ends and not only when the block is taken.
    npc.SetFieldLevel(1);
    // Together with the 30 frames above this is 180, well past the 130 after which the first block
    // was back.
    Frames(150);
    for (const auto& b : Grid())
        EXPECT_FALSE(b->CharacterID == 1 && b->gameObject().activeSelf() &&
                     glm::length(b->DefaultPosition - at2) < 1e-4f);
}

TEST_F(BlockTest, ARespawnNeverHappensWhenItsPooledBlockIsRentedAgainFirst) {
    SetParameter("block_interval_respawn_time", 2.0f);
    TestStage(0.0f);
    auto state = ModelOf(1).GetState(CharacterStateType::Normal);
    engine::Ref<Block> block;
    for (const auto& b : Grid())
        if (b->CharacterID == 1 && b->gameObject().activeSelf()) block = b;
    ASSERT_TRUE(block);
    const engine::Vec3 at = block->DefaultPosition;
    state->startRoutine(state->EnterBlock(block));
    Frames(30);  // the jump is over: the block waits in the pool, its respawn pending
    ASSERT_FALSE(block->gameObject().activeSelf());

    // Asking for a single drop rents the block that has just gone back, which the next line
    // confirms by looking at the same ref.
    BlockManager::I()->CreateDropBlock(1, {0.0f, 0.0f, 5.0f});
    ASSERT_TRUE(block->gameObject().activeSelf());  // the same pooled block, now a drop
    EXPECT_EQ(block->CharacterID, 4);
    // Runs past the moment the pending respawn was due. It must not turn the rented drop back into
    // the NPC's block, nor fill the old place with another one.
    Frames(150);
    for (const auto& b : Grid())
        EXPECT_FALSE(b->CharacterID == 1 && b->gameObject().activeSelf() &&
                     glm::length(b->DefaultPosition - at) < 1e-4f);
}

TEST_F(BlockTest, AFallenRunnersBlocksLandAsNeutralDropsAndCanBeTakenOnlyOnceLanded) {
    TestStage(0.0f);
    StartRace();
    auto blocks = BlockManager::I();
    const engine::Vec3 at{0.0f, 0.0f, 5.0f};
    blocks->CreateDropBlock(5, at);
    std::vector<engine::Ref<Block>> drops;
    // Drops hang under the pool's root rather than in a field's grid, so they are found there by
    // being active and owned by 4.
    for (const auto& child : blocks->BlockPool->PoolRoot()->children())
        if (auto b = child->gameObject().getComponent<Block>();
            b && child->gameObject().activeSelf() && b->CharacterID == 4)
            drops.push_back(b);
    ASSERT_EQ(drops.size(), 5u);
    // While a drop is still flying its collider is off, so no runner can pick it up in the air.
    for (const auto& d : drops) EXPECT_FALSE(d->ColliderActive());
    Frames(20);  // 0.325 s
    for (const auto& d : drops) {
        EXPECT_TRUE(d->ColliderActive());
        const engine::Vec3 p = d->transform().position();
        // Each axis is thrown 1 to 2 units to either side, with 0.5 of slack here. For z around 5
        // this accepts 2.5 to 4.5 and 5.5 to 7.5.
        EXPECT_GE(std::abs(p.x - at.x), 1.0f - 0.5f);
        EXPECT_LE(std::abs(p.x - at.x), 2.0f + 0.5f);
        EXPECT_GE(std::abs(p.z - at.z), 1.0f - 0.5f);
        EXPECT_LE(std::abs(p.z - at.z), 2.0f + 0.5f);
    }
    // A count of zero or less has to return without trouble; nothing further is checked.
    blocks->CreateDropBlock(0, at);
    blocks->CreateDropBlock(-3, at);
}

TEST_F(BlockTest, OnlyThePlayersBlocksPulseToTheRateAndBackEveryDuration) {
    SetParameter("block_scale_enable", 1.0f);
    SetParameter("block_scale_rate", 1.25f);
    SetParameter("block_scale_time", 0.4f);
    SetParameter("block_scale_duration", 1.5f);
    TestStage(0.0f);
    engine::Ref<Block> mine, theirs;
    for (const auto& b : Grid()) {
        if (b->CharacterID == 0) mine = b;
        if (b->CharacterID == 1) theirs = b;
    }
    ASSERT_TRUE(mine && theirs);
    // The first pulse comes one duration after set-up (no grid existed at the very start).
    float peak = 0.0f, other = 0.0f;
    // The 80 frames end before the first 1.5 s duration is over, so the scale must not have moved
    // from 1 yet.
    for (int f = 0; f < 80; ++f) {
        Frames(1);
        peak = std::max(peak, mine->transform().localScale().x);
    }
    EXPECT_FLOAT_EQ(peak, 1.0f);
    // The scale is sampled on each frame because a pulse lasts only 0.4 s and a single look could
    // miss its top. These 40 frames cover the whole pulse, so the player's block must be back at
    // exactly 1 when they end.
    for (int f = 0; f < 40; ++f) {
        Frames(1);
        peak = std::max(peak, mine->transform().localScale().x);
        other = std::max(other, theirs->transform().localScale().x);
    }
    EXPECT_NEAR(peak, 1.25f, 1e-3f);
    EXPECT_FLOAT_EQ(other, 1.0f);
    EXPECT_FLOAT_EQ(mine->transform().localScale().x, 1.0f);
}

TEST_F(BlockTest, AnOwnerWithoutAMaterialGetsABlockAndNoOutOfRangeRead) {
    TestStage(0.0f);
    auto blocks = BlockManager::I();
    // Owner 4, the neutral drop, is the last id with a block material; 5 and -1 lie just outside
    // either end and must give an empty ref.
    EXPECT_TRUE(blocks->BlockMaterial(4));
    EXPECT_FALSE(blocks->BlockMaterial(5));
    EXPECT_FALSE(blocks->TrailMaterial(-1));
    // Owner 9 has no material, yet the block is still created and keeps the id it was asked for.
    auto block = blocks->CreateBlock(9, 0, Course().FieldList.front()->BlockRoot, {0.0f, 0.0f, 5.0f}, false);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->CharacterID, 9);
}

TEST_F(BlockTest, RunnersSeeOnlyTheirOwnBlocksOnALaterFieldWhenTheyArrive) {
    SetParameter("block_scale_enable", 0.0f);
    BuildStage(3);
    StartRace();
    auto& player = ModelOf(0);
    // Sets the field level directly, so the arrival is tested without running the player across
    // the first field.
    player.SetFieldLevel(1);
    const auto blocks = Grid(1);
    // Without this check an empty grid would let the loop below pass with nothing compared.
    ASSERT_FALSE(blocks.empty());
    for (const auto& b : blocks)
        EXPECT_EQ(b->gameObject().activeSelf(), b->CharacterID == 0) << b->CharacterID;
    // The player's own blocks on the field left go back to the pool.
    for (const auto& b : Grid(0)) EXPECT_FALSE(b->gameObject().activeSelf() && b->CharacterID == 0);
}

}  // namespace
