// What a player reads in the race window: every runner in its blocks' colour with all four lanes
// in view at the start, names, gate values and cube rates whole and outlined, the joystick under
// the finger, and a camera that keeps the runner in view through the gondola, the helicopter and
// the last second after a win.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "RaceWindow.h"
#include "WindowedTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/gfx/Material.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/VirtualJoystick.h"
#include "game/race/block/BlockManager.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/goal/NormalGoalGimmick.h"
#include "game/race/goal/RateCube.h"
#include "game/race/item/gate/GateItem.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/manager/InGameManager.h"
#include "game/race/stage/Field.h"
#include "game/race/stage/StageManager.h"
#include "game/race/view/CharacterView.h"
#include "game/race/view/NameCanvas.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using rendertest::showsOwnHue;

// The labels' rim is near black; nothing else on the course is.
bool rim(Vec4 c) {
    return std::max({c.r, c.g, c.b}) < 0.3f;
}
bool white(Vec4 c) {
    return std::min({c.r, c.g, c.b}) > 0.85f;
}

class RaceLooksTest : public rendertest::RaceWindowTest {
protected:
    // The screen rectangle (x0, y0, x1, y1) a glyph of `text` covers, when all of it is on screen.
    std::optional<Vec4> glyphOnScreen(const engine::Texture& shot, const engine::Text& text,
                                      const engine::TextLayout::Glyph& g) const {
        const engine::Mat4 m = text.transform().localToWorld();
        Vec4 box{1e9f, 1e9f, -1e9f, -1e9f};
        for (Vec2 corner : {Vec2(g.x0, g.y0), Vec2(g.x1, g.y0), Vec2(g.x0, g.y1), Vec2(g.x1, g.y1)}) {
            const auto s = screenPoint(shot, Vec3(m * Vec4(text.boxToLocal(corner), 0.0f, 1.0f)));
            if (!s) return {};
            box = {std::min(box.x, s->x), std::min(box.y, s->y), std::max(box.z, s->x),
                   std::max(box.w, s->y)};
        }
        return box;
    }
    // Pixels of `shot` inside the part of `box` from `from` to `to` of its height (0 its bottom).
    template <class Pred>
    static int count(const engine::Texture& shot, Vec4 box, float from, float to, Pred pred) {
        int n = 0;
        const float h = box.w - box.y;
        for (int y = static_cast<int>(box.y + h * from); y <= static_cast<int>(box.y + h * to); ++y)
            for (int x = static_cast<int>(box.x); x <= static_cast<int>(box.z); ++x)
                if (pred(shot.pixel(x, y))) ++n;
        return n;
    }
    static bool digit(const engine::TextLayout::Glyph& g) { return g.codepoint >= '0' && g.codepoint <= '9'; }

    engine::Ref<CharacterPresenter> player() const { return CharacterManager::I()->GetPlayerPresenter(); }
    InGameState raceState() const { return InGameManager::I()->CurrentInGameState.value(); }
    static void stopAllParticles() {
        for (auto& ps : engine::World::findAll<engine::ParticleSystem>()) ps->stop(true);
    }
};

class RaceStartTest : public RaceLooksTest, public ::testing::WithParamInterface<int> {};

TEST_P(RaceStartTest, AllFourLanesAreInViewAndEachRunnerShowsItsBlocksHueAndItsName) {
    startRace(GetParam());
    auto shot = capture("start-stage" + std::to_string(GetParam()));
    ASSERT_TRUE(shot);
    std::vector<Vec4> owners;
    for (auto& m : BlockManager::I()->BlockMaterials) owners.push_back(m->color);
    auto& runners = CharacterManager::I()->CharacterList;
    ASSERT_EQ(runners.size(), 4u);
    for (auto& runner : runners) {
        const int id = runner->Model->CharacterID;
        const std::string who = runner->Model->CharacterName;
        auto view = runner->gameObject().getComponent<CharacterView>();
        ASSERT_TRUE(view && view->_activeHeadTransform);

        // The whole runner and its lane, from the start line to its machine, are in the frame.
        EXPECT_TRUE(screenPoint(*shot, runner->transform().position(), 4.0f)) << who << "'s feet";
        EXPECT_TRUE(screenPoint(*shot, view->_activeHeadTransform->position() + Vec3(0.0f, 0.6f, 0.0f), 4.0f))
            << who << "'s head";
        ASSERT_FALSE(runner->Model->MyGimmickList.empty());
        const engine::Transform& lane = runner->Model->MyGimmickList.front()->transform();
        EXPECT_TRUE(screenPoint(*shot, lane.transformPoint({0.0f, 0.0f, 0.0f}), 4.0f)) << who << "'s lane";

        // Its body in the colour of its blocks, nearer to it than to any other owner's.
        int parts = 0, inHue = 0;
        for (const auto& r : view->bodyRenderers) {
            if (!r || !r->isActiveAndEnabled()) continue;
            const auto px = at(*shot, r->transform().position());
            if (!px) continue;
            ++parts;
            if (showsOwnHue(*px, owners[static_cast<size_t>(id)], owners)) ++inHue;
        }
        EXPECT_GE(inHue, 2) << who << " (owner " << id << "): " << inHue << " of " << parts << " body parts";

        // Its name in letters a player reads, each with its dark rim.
        ASSERT_TRUE(view->_nameCanvas && view->_nameCanvas->_nameText);
        const engine::Text& name = *view->_nameCanvas->_nameText;
        ASSERT_FALSE(name.layout().glyphs().empty());
        for (const auto& g : name.layout().glyphs()) {
            const auto box = glyphOnScreen(*shot, name, g);
            ASSERT_TRUE(box) << who << "'s name runs off the frame";
            if (g.codepoint >= 'a') continue;  // the capitals tell the size
            EXPECT_GE(box->w - box->y, 12.0f) << who << "'s name is too small to read";
            EXPECT_GT(count(*shot, *box, 0.0f, 1.0f, rim), 0) << who << ": no rim around a letter";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, RaceStartTest, ::testing::Values(1, 3, 6),
                         [](const auto& info) { return "stage" + std::to_string(info.param); });

TEST_F(RaceLooksTest, AGatesValueShowsWholeAboveTheFloor) {
    startRace(1);
    auto shot = capture("gate");
    ASSERT_TRUE(shot);
    int digits = 0;
    for (auto& gate : engine::World::findAll<GateItem>()) {
        if (!gate->gameObject().activeInHierarchy() || !gate->_valText) continue;
        for (const auto& g : gate->_valText->layout().glyphs()) {
            if (!digit(g)) continue;
            const auto box = glyphOnScreen(*shot, *gate->_valText, g);
            if (!box) continue;
            ++digits;
            // The foot of the digit as much as its head: nothing of it sinks into the floor.
            EXPECT_GT(count(*shot, *box, 0.0f, 0.3f, rim), 0) << "the bottom of a digit is missing";
            EXPECT_GT(count(*shot, *box, 0.7f, 1.0f, rim), 0) << "the top of a digit is missing";
        }
    }
    EXPECT_GE(digits, 1) << "no gate value on screen at the start";
}

TEST_F(RaceLooksTest, TheMultiplierCubesShowTheirRatesOnTop) {
    startRace(3);
    auto goal = engine::World::findAll<NormalGoalGimmick>();
    ASSERT_EQ(goal.size(), 1u);
    auto& cubes = goal.front()->_rateCubeList;
    ASSERT_GE(cubes.size(), 4u);
    // Above the near end of the row, looking along it, as the helicopter's rider sees it.
    auto cam = engine::Camera::main();
    cam->gameObject().getComponent<engine::CameraBrain>()->setEnabled(false);
    const Vec3 first = cubes.front()->transform().position();
    cam->transform().setPosition(first + Vec3(0.0f, 9.0f, -5.0f));
    cam->transform().lookAt(first + Vec3(0.0f, 0.0f, 6.0f));
    auto shot = capture("rate-cubes");
    ASSERT_TRUE(shot);
    int labelled = 0;
    for (auto& cube : cubes) {
        if (!cube->gameObject().activeInHierarchy() || !cube->_rateText) continue;
        const auto& glyphs = cube->_rateText->layout().glyphs();
        ASSERT_FALSE(glyphs.empty());
        int seen = 0, whole = 0;
        for (const auto& g : glyphs) {
            if (!digit(g)) continue;
            const auto box = glyphOnScreen(*shot, *cube->_rateText, g);
            if (!box || box->w - box->y < 6.0f) continue;
            ++seen;
            if (count(*shot, *box, 0.0f, 1.0f, rim) > 0 && count(*shot, *box, 0.0f, 1.0f, white) > 0) ++whole;
        }
        if (seen == 0) continue;
        ++labelled;
        EXPECT_EQ(whole, seen) << cube->_rateText->text() << ": " << whole << " of " << seen
                               << " digits drawn";
    }
    EXPECT_GE(labelled, 3);
}

TEST_F(RaceLooksTest, TheJoystickShowsUnderTheFingerWhileItIsHeld) {
    startRace(1);
    // The race stands still, so that the frames differ only by the stick.
    engine::Time::setTimeScale(0);
    session().Step();
    const auto finger = rendertest::pushFinger;
    auto stick = InGameManager::I()->_joyStick;
    ASSERT_TRUE(stick && stick->base && stick->knob);
    const Vec2 press(225.0f, 150.0f), drag(70.0f, 0.0f);
    const Vec2 inBase = press + Vec2(-0.6f, 0.0f) * stick->radius;  // inside the base, clear of the knob
    auto before = capture("joystick-before");
    finger(SDL_FINGERDOWN, press);
    session().Step();
    finger(SDL_FINGERMOTION, press + drag);
    session().Step();
    ASSERT_TRUE(stick->held());
    auto held = capture("joystick-held");
    finger(SDL_FINGERUP, press + drag);
    session().Step();
    auto after = capture("joystick-released");
    ASSERT_TRUE(before && held && after);
    auto px = [](const engine::Texture& t, Vec2 p) {
        return t.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };

    // The knob, near white, where the finger is; the base's shade around the press point.
    EXPECT_TRUE(white(px(*held, press + drag))) << "no knob under the finger";
    // The field near the start line is pale too: the knob must stand out from what it covers.
    EXPECT_TRUE(rendertest::differs(px(*held, press + drag), px(*before, press + drag), 0.05f))
        << "the knob is not seen against the field";
    EXPECT_TRUE(rendertest::differs(px(*held, inBase), px(*before, inBase), 0.05f)) << "no base";
    EXPECT_LT(std::max({px(*held, inBase).r, px(*held, inBase).g, px(*held, inBase).b}),
              std::max({px(*before, inBase).r, px(*before, inBase).g, px(*before, inBase).b}))
        << "the base shades what is under it";
    // Let go, both are gone.
    EXPECT_TRUE(rendertest::near(px(*after, press + drag), px(*before, press + drag), 0.02f));
    EXPECT_TRUE(rendertest::near(px(*after, inBase), px(*before, inBase), 0.02f));
    engine::Time::setTimeScale(1);
}

TEST_F(RaceLooksTest, TheRiderShowsUnderTheHelicopterAllTheFlight) {
    startRace(1);
    auto runner = player();
    ASSERT_TRUE(runner);
    auto view = runner->gameObject().getComponent<CharacterView>();
    while (!(raceState() == InGameState::GoalGimmick && view->IsSetPlug()))
        ASSERT_TRUE(session().Step()) << "the race ended before the goal machine";
    stopEffects(true);
    int shots = 0;
    for (int frame = 0; view->IsSetPlug() && raceState() == InGameState::GoalGimmick; ++frame) {
        if (frame % 20 == 10) {
            // The trail, a see-through ribbon in the rider's colour, hangs over it while plugged.
            if (view->_tailEffect) view->_tailEffect->setActive(false);
            auto shot = capture("helicopter-" + std::to_string(frame));
            ASSERT_TRUE(shot);
            ++shots;
            EXPECT_GE(runnerSeen(*shot, *runner).inHue, 1) << "the rider is hidden " << frame << " frames in";
        } else {
            ASSERT_TRUE(session().Step());
        }
    }
    EXPECT_GE(shots, 3);
}

class RaceWinTest : public RaceLooksTest, public ::testing::WithParamInterface<int> {};

// Stages without a goal machine: the goal camera takes over from the race camera at the win. The
// rivals are kept out of the goal, as the teaching stages keep them: the window's measured frames
// make every race another, and the rivals win some.
TEST_P(RaceWinTest, TheCameraStaysOnTheRunnerAfterTheWinAndThroughTheGondola) {
    startRace(GetParam());
    auto runner = player();
    ASSERT_TRUE(runner);
    for (const auto& c : CharacterManager::I()->CharacterList)
        if (c && c->Model && !c->Model->IsPlayer) c->Model->IsNpcEnterGoal = false;
    int gondola = 0;
    while (raceState() == InGameState::Playing) {
        ASSERT_TRUE(session().Step()) << "capped before a result";
        if (runner->Model->CurrentStateType.value() != CharacterStateType::Gondora) continue;
        // A few frames into the ride, the box lifting the rider.
        if (++gondola % 25 != 12) continue;
        stopAllParticles();
        auto shot = capture("gondola-" + std::to_string(gondola));
        ASSERT_TRUE(shot);
        EXPECT_GE(runnerSeen(*shot, *runner).inHue, 1) << "the rider is hidden in the gondola";
    }
    ASSERT_EQ(raceState(), InGameState::Win);
    EXPECT_GT(gondola, 0) << "no gondola on this stage";
    // To the result a second later, when the race stops: the runner stays in the frame.
    auto view = runner->gameObject().getComponent<CharacterView>();
    int shots = 0;
    for (int frame = 0;; ++frame) {
        if (frame % 12 != 0) {
            if (!session().Step()) break;
            continue;
        }
        stopAllParticles();
        auto shot = capture("win-" + std::to_string(frame));
        ASSERT_TRUE(shot);
        ++shots;
        EXPECT_TRUE(screenPoint(*shot, runner->transform().position(), 4.0f))
            << frame << " frames after the win";
        EXPECT_TRUE(screenPoint(*shot, view->_activeHeadTransform->position(), 4.0f))
            << frame << " frames after the win";
        EXPECT_GE(runnerSeen(*shot, *runner).inHue, 1) << frame << " frames after the win";
    }
    EXPECT_GE(shots, 3);
}

INSTANTIATE_TEST_SUITE_P(Stages, RaceWinTest, ::testing::Values(2, 9),
                         [](const auto& info) { return "stage" + std::to_string(info.param); });

}  // namespace
