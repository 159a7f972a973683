// Stage progression: the order and stage of each stage number, the run state kept across reloads
// of the in-game scene, the orders made up past the end of the table and their random stages.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/core/WallClock.h"
#include "game/base/constants/ParamKey.h"
#include "game/services/PlayerServiceFixture.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/StageService.h"

namespace {

using core_services_test::ServicesTest;

StageDTO MakeStage(int id) {
    StageDTO s;
    s.Id = id;
    s.BgId = id * 10;
    s.NpcIdList = "1,2";
    return s;
}

StageOrderDTO MakeOrder(int id, int stageId) {
    StageOrderDTO o;
    o.Id = id;
    o.StageId = stageId;
    o.Coin = 100 + id;
    o.IsShowAds = 0;
    return o;
}

std::vector<int> Ids(const std::deque<int>& q) {
    return {q.begin(), q.end()};
}

class StageServiceTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        gm_->PlayerService = std::make_shared<PlayerService>();
        gm_->ParameterService = std::make_shared<ParameterService>();
        gm_->AnalyticsService = std::make_shared<AnalyticsService>();
        gm_->StageService = std::make_shared<StageService>();
        Service::Player()->Init();
    }

    // A table of `orders` orders over stages 1..orders (order i uses stage i), stage i having
    // id i; the stages from order `mix` + 1 on are in the random pool.
    void Table(int orders, float mix, float queueCount) {
        auto& game = Db().Game;
        game.Stage.Cache.clear();
        game.StageOrder.Cache.clear();
        for (int i = 1; i <= orders; ++i) {
            game.Stage.Cache.push_back(MakeStage(i));
            game.StageOrder.Cache.push_back(MakeOrder(i, i));
        }
        SetParam(ParamKey::random_release_mix_stage_order, mix);
        SetParam(ParamKey::random_stage_queue_count, queueCount);
    }

    // The in-game scene's start, as the flow takes its stage.
    static StageDTO TakeStage() {
        auto stage = Service::Stage();
        const StageOrderDTO order =
            stage->GetStageOrderDTOByPlayerStageNum(Service::Player()->CurrentStageNum());
        if (!stage->NowStageDTO) {
            stage->NowStageDTO = stage->GetUnlockStageDTOByOrder(order);
            if (stage->NowStageDTO) stage->SetStageQueue(*stage->NowStageDTO);
        }
        return stage->NowStageDTO.value_or(StageDTO{});
    }
    // What a clear does to the stage progression.
    static void Clear() {
        Service::Stage()->ResetNowStage();
        Service::Player()->InCreaseCurrentStageNum();
    }
    static void Lose() { Service::Stage()->GameOverCount++; }
};

TEST_F(StageServiceTest, OrderRowsAndTheirStages) {
    auto& game = Db().Game;
    game.Stage.Cache = {MakeStage(3), MakeStage(5)};
    game.StageOrder.Cache = {MakeOrder(1, 5), MakeOrder(2, 3), MakeOrder(3, 9)};
    StageService& s = *Service::Stage();

    const StageOrderDTO first = s.GetStageOrderDTOByPlayerStageNum(1);
    EXPECT_EQ(first, MakeOrder(1, 5));
    EXPECT_EQ(s.GetUnlockStageDTOByOrder(first), MakeStage(5));
    EXPECT_EQ(s.GetUnlockStageDTO(3), MakeStage(3));
    EXPECT_EQ(s.GetUnlockStageDTO(4), std::nullopt);
    EXPECT_EQ(s.Stages().size(), 2u);
    EXPECT_EQ(s.StageOrders().size(), 3u);
}

TEST_F(StageServiceTest, OrderPastTheTableIsMadeUpFromTheParameters) {
    Table(3, 1, 3);
    SetParam(ParamKey::random_order_coin, 75.9f);
    SetParam(ParamKey::random_order_normal_skin_parameter, 12.5f);
    SetParam(ParamKey::random_order_item_parameter, 7);
    SetParam(ParamKey::random_order_start_ad, 1);
    SetParam(ParamKey::random_order_start_ad_on_home, 1.7f);
    SetParam(ParamKey::random_auto_ad_interval, 42.5f);
    Info().CurrentStageNum = 9;

    const StageOrderDTO made = Service::Stage()->GetStageOrderDTOByPlayerStageNum(9);
    StageOrderDTO expected;
    expected.Id = 9;
    expected.StageId = 1;
    expected.Coin = 75;
    expected.NormalSkinParameter = 12;
    expected.ItemParameter = 7;
    expected.IsShowAds = 1;
    expected.IsShowStartAds = 1;
    expected.IsShowStartAdsOnHome = 1;
    expected.AutoAdInterval = 42.5f;
    expected.IsNpcEnterGoal = 0;
    EXPECT_EQ(made, expected);
    EXPECT_EQ(Db().Game.StageOrder.Cache.size(), 3u);  // never stored

    // Missing parameters read 0.
    Db().Game.Parameter.Cache.clear();
    const StageOrderDTO bare = Service::Stage()->GetStageOrderDTOByPlayerStageNum(9);
    EXPECT_EQ(bare.Coin, 0);
    EXPECT_EQ(bare.AutoAdInterval, 0.0f);
    EXPECT_EQ(bare.IsShowAds, 1);
}

TEST_F(StageServiceTest, RunStateOutlivesSceneReloadsAndALostStageIsReplayed) {
    // Four orders over stages 1..4, all in the random pool; the queue keeps the last stage only.
    Table(4, 0, 0);
    Info().CurrentStageNum = 3;
    std::vector<int> raced;
    engine::SceneRegistry::add("InGame", [&](engine::Scene&) {
        engine::GameObject::create("Stage");
        Service::Stage()->BonusRate = 1.0f;
        raced.push_back(TakeStage().Id);
    });
    auto reload = [&] {
        engine::Scenes::load("InGame");
        app_->runFrames(1);
    };
    auto* service = Service::Stage().get();

    reload();  // order 3: stage 3
    Service::Stage()->IsFirstStageAfterLaunch = false;
    Lose();
    reload();  // lost: the same stage again, no new draw
    Lose();
    reload();
    EXPECT_EQ(Ids(Service::Stage()->StageQueue()), (std::vector<int>{3}));
    Clear();
    reload();  // order 4: stage 4
    Clear();
    reload();  // past the table: a stage drawn from 1..3 (4 was just raced)
    const int drawn = raced.back();
    Lose();
    reload();
    Lose();
    reload();

    EXPECT_EQ(Service::Stage().get(), service);
    EXPECT_EQ(raced, (std::vector<int>{3, 3, 3, 4, drawn, drawn, drawn}));
    EXPECT_GE(drawn, 1);
    EXPECT_LE(drawn, 3);
    EXPECT_EQ(Service::Stage()->GameOverCount, 2);
    EXPECT_FALSE(Service::Stage()->IsFirstStageAfterLaunch);
    // Retries leave the queue alone.
    EXPECT_EQ(Ids(Service::Stage()->StageQueue()), (std::vector<int>{drawn}));
}

TEST_F(StageServiceTest, StagesPastTheTableAreDrawnFromThePoolOutsideTheRecentQueue) {
    // Orders 1..10; stages introduced after order 4 (5..10) are in the pool; the queue holds 3 + 1.
    Table(10, 4, 3);
    Info().CurrentStageNum = 11;
    std::vector<int> drawn;
    for (int race = 0; race < 40; ++race) {
        const StageDTO stage = TakeStage();
        SCOPED_TRACE("race " + std::to_string(race));
        EXPECT_GE(stage.Id, 5);
        EXPECT_LE(stage.Id, 10);
        // Not among the four stages raced before it.
        for (size_t back = 1; back <= 4 && back <= drawn.size(); ++back) {
            EXPECT_NE(drawn[drawn.size() - back], stage.Id);
        }
        drawn.push_back(stage.Id);
        Clear();
    }
    EXPECT_GT(std::set<int>(drawn.begin(), drawn.end()).size(), 2u);

    // The same seed draws the same stages.
    engine::Random::setMasterSeed(engine::Random::masterSeed());
    gm_->StageService = std::make_shared<StageService>();
    Info().CurrentStageNum = 11;
    std::vector<int> again;
    for (int race = 0; race < 40; ++race) {
        again.push_back(TakeStage().Id);
        Clear();
    }
    EXPECT_EQ(again, drawn);
}

TEST_F(StageServiceTest, RandomPoolMembership) {
    auto& game = Db().Game;
    game.Stage.Cache = {MakeStage(1), MakeStage(2), MakeStage(3), MakeStage(4)};
    // The first order row that uses a stage decides.
    game.StageOrder.Cache = {MakeOrder(1, 1), MakeOrder(2, 3), MakeOrder(3, 2), MakeOrder(4, 3),
                             MakeOrder(5, 1)};
    SetParam(ParamKey::random_release_mix_stage_order, 2);
    StageService& s = *Service::Stage();
    EXPECT_FALSE(s.IsStageOrderIsUnlockRandom(MakeStage(1)));  // first used by order 1
    EXPECT_TRUE(s.IsStageOrderIsUnlockRandom(MakeStage(2)));   // order 3 > 2
    EXPECT_FALSE(s.IsStageOrderIsUnlockRandom(MakeStage(3)));  // order 2 is not after 2
    EXPECT_FALSE(s.IsStageOrderIsUnlockRandom(MakeStage(4)));  // no order uses it
    SetParam(ParamKey::random_release_mix_stage_order, 1.5f);
    EXPECT_TRUE(s.IsStageOrderIsUnlockRandom(MakeStage(3)));
}

TEST_F(StageServiceTest, RecentStageQueueLength) {
    struct Case {
        std::optional<float> count;
        std::vector<int> after;  // after queuing stages 1..5
    };
    const Case cases[] = {
        {3.0f, {2, 3, 4, 5}}, {std::nullopt, {5}},  // missing: the last stage only
        {0.0f, {5}},          {-2.0f, {5}},        {10.0f, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count ? std::to_string(*c.count) : "missing");
        Db().Game.Parameter.Cache.clear();
        if (c.count) SetParam(ParamKey::random_stage_queue_count, *c.count);
        StageService s;
        for (int id = 1; id <= 5; ++id) s.SetStageQueue(MakeStage(id));
        EXPECT_EQ(Ids(s.StageQueue()), c.after);
        EXPECT_TRUE(s.IsStageQueueContains(MakeStage(5)));
        EXPECT_EQ(s.IsStageQueueContains(MakeStage(1)), c.after.front() == 1);
    }
}

TEST_F(StageServiceTest, EmptyDrawFallsBackInsteadOfLeavingNoStage) {
    StageService& s = *Service::Stage();
    // Pool 5 and 6 only, both raced recently (queue of up to 3 + 1).
    Table(6, 4, 3);
    for (int id : {6, 5}) s.SetStageQueue(MakeStage(id));
    EXPECT_EQ(s.RandomUnlockStageDTO(), std::nullopt);
    Info().CurrentStageNum = 99;  // a made-up order takes the player's stage number
    const StageOrderDTO past = s.GetStageOrderDTOByPlayerStageNum(99);
    // A draw from the pool with the queue ignored: both pool stages come up, nothing else.
    std::set<int> drawn;
    for (int i = 0; i < 40; ++i) {
        const auto stage = s.GetUnlockStageDTOByOrder(past);
        ASSERT_TRUE(stage);
        drawn.insert(stage->Id);
    }
    EXPECT_EQ(drawn, (std::set<int>{5, 6}));
    EXPECT_EQ(Ids(s.StageQueue()), (std::vector<int>{6, 5})) << "the look-up itself queues nothing";

    // No stage in the pool at all: stage 1, whatever its place in the table.
    SetParam(ParamKey::random_release_mix_stage_order, 100);
    std::rotate(Db().Game.Stage.Cache.begin(), Db().Game.Stage.Cache.begin() + 2,
                Db().Game.Stage.Cache.end());
    EXPECT_EQ(s.GetUnlockStageDTOByOrder(past), MakeStage(1));
    // An order whose stage is missing falls back the same way.
    EXPECT_EQ(s.GetUnlockStageDTOByOrder(MakeOrder(2, 77)), MakeStage(1));
    // Without a stage 1: the table's first stage.
    Db().Game.Stage.Cache.erase(
        std::find(Db().Game.Stage.Cache.begin(), Db().Game.Stage.Cache.end(), MakeStage(1)));
    EXPECT_EQ(s.GetUnlockStageDTOByOrder(past), MakeStage(3));

    // No stages: nothing, cleanly.
    Db().Game.Stage.Cache.clear();
    EXPECT_EQ(s.GetUnlockStageDTOByOrder(past), std::nullopt);
    EXPECT_EQ(s.GetUnlockStageDTOByOrder(MakeOrder(1, 1)), std::nullopt);
    EXPECT_EQ(s.RandomUnlockStageDTO(), std::nullopt);
}

TEST_F(StageServiceTest, LookUpsByIdFallBackToTheFirstRow) {
    auto& game = Db().Game;
    StageService& s = *Service::Stage();
    EXPECT_EQ(s.GetFieldDto(1), std::nullopt);
    EXPECT_EQ(s.GetGimmickDto(1), std::nullopt);
    EXPECT_EQ(s.GetAfterGimmickDto(1), std::nullopt);
    EXPECT_EQ(s.GetWeatherDto(1), std::nullopt);

    game.Field.Cache = {{{}, 4, "F4"}, {{}, 2, "F2"}};
    game.Gimmick.Cache = {{{}, 8, "G8"}, {{}, 9, "G9"}};
    game.AfterGimmick.Cache = {{{}, 1, "A1"}, {{}, 3, "A3"}};
    game.Weather.Cache = {{{}, 5, "W5"}};
    EXPECT_EQ(s.GetFieldDto(2)->Name, "F2");
    EXPECT_EQ(s.GetFieldDto(3)->Name, "F4");
    EXPECT_EQ(s.GetGimmickDto(9)->Name, "G9");
    EXPECT_EQ(s.GetGimmickDto(-1)->Name, "G8");
    EXPECT_EQ(s.GetAfterGimmickDto(3)->Name, "A3");
    EXPECT_EQ(s.GetAfterGimmickDto(0)->Name, "A1");
    EXPECT_EQ(s.GetWeatherDto(7)->Name, "W5");
}

TEST_F(StageServiceTest, PlayTimeIsFlooredToTwentySeconds) {
    Info().CurrentStageNum = 7;
    struct Case {
        int64_t seconds;
        std::string event;
    };
    const Case cases[] = {{19, "PlayTime0007:0s"},  {20, "PlayTime0007:20s"}, {59, "PlayTime0007:40s"},
                          {60, "PlayTime0007:60s"}, {0, "PlayTime0007:0s"},   {-25, "PlayTime0007:-20s"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        engine::WallClock::setVirtualNow(1750000000);
        Service::Stage()->SetStartTime();
        engine::WallClock::setVirtualNow(1750000000 + c.seconds);
        platform::sdk::recorder().clear();
        Service::Stage()->SetPlayTime();
        const auto* sent = platform::sdk::recorder().last("gameAnalytics.newDesignEvent");
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->args["id"], c.event);
    }
    // Only the low 32 bits of the times count: a start just below a 2^32 boundary still gives the
    // seconds between.
    engine::WallClock::setVirtualNow(4294967296LL - 30);
    Service::Stage()->SetStartTime();
    engine::WallClock::setVirtualNow(4294967296LL + 15);
    Service::Stage()->SetPlayTime();
    EXPECT_EQ(platform::sdk::recorder().last("gameAnalytics.newDesignEvent")->args["id"], "PlayTime0007:40s");
}

TEST_F(StageServiceTest, ResetNowStageAndDefaults) {
    StageService s;
    EXPECT_TRUE(s.IsFirstStageAfterLaunch);
    EXPECT_FALSE(s.NowStageDTO);
    EXPECT_FALSE(s.SessionRewardCloseAction);
    s.NowStageDTO = MakeStage(2);
    s.GameOverCount = 3;
    s.RetryCount = 2;
    s.SetStageQueue(MakeStage(2));
    s.ResetNowStage();
    EXPECT_FALSE(s.NowStageDTO);
    EXPECT_EQ(s.GameOverCount, 0);
    EXPECT_EQ(s.RetryCount, 0);
    EXPECT_EQ(s.StageQueue().size(), 1u);
}

}  // namespace
