/*
 * Checks when scene loads take effect, which of several requests in a frame win, and what survives
 * a switch. Scenes A, B and C are registered with builders that create two named objects each, and
 * those objects write their hooks to a shared event list. A load call just queues a request and
 * returns a handle; stepping a frame applies it, after which the tests read the events, the loaded
 * scenes and the handle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "support/TestApp.h"

using namespace engine;

namespace {
std::vector<std::string> g_events;

struct Named : Component {
    explicit Named(std::string n) : name(std::move(n)) {}
    std::string name;
    void awake() override { g_events.push_back(name + ".awake"); }
    void start() override { g_events.push_back(name + ".start"); }
    void onDestroy() override { g_events.push_back(name + ".destroy"); }
};

class ScenesTest : public TestApp {
protected:
    // Registers the builders after the base set-up. Each builder captures its own copy of the
    // name, since it runs later, when the load is applied.
    void SetUp() override {
        TestApp::SetUp();
        g_events.clear();
        for (const char* name : {"A", "B", "C"}) {
            SceneRegistry::add(name, [n = std::string(name)](Scene&) {
                GameObject::create(n + "1")->addComponent<Named>(n + "1");
                GameObject::create(n + "2")->addComponent<Named>(n + "2");
            });
        }
    }
    void TearDown() override {
        TestApp::TearDown();
        SceneRegistry::clear();
    }
};
}  // namespace

TEST_F(ScenesTest, SingleLoadIsAppliedAtTheEndOfTheFrameAndAwakesBeforeStarts) {
    // The request is only queued here, so the handle is not done until a frame has been stepped.
    auto load = Scenes::load("A");
    EXPECT_FALSE(load.isDone());
    frames(1);  // applied before frame 1, started in frame 1
    EXPECT_TRUE(load.isDone());
    EXPECT_EQ(Scenes::activeName(), "A");
    EXPECT_EQ(g_events, (std::vector<std::string>{"A1.awake", "A2.awake", "A1.start", "A2.start"}));
    g_events.clear();
    // With A running, the switch falls at the end of the stepped frame. A's objects are destroyed
    // before B's awake, and B's start calls are missing from the list because they belong to the
    // following frame.
    Scenes::load("B");
    EXPECT_EQ(Scenes::activeName(), "A");
    frames(1);
    EXPECT_EQ(Scenes::activeName(), "B");
    EXPECT_EQ(g_events, (std::vector<std::string>{"A1.destroy", "A2.destroy", "B1.awake", "B2.awake"}));
}

TEST_F(ScenesTest, OnlyTheFirstSingleRequestOfAFrameIsApplied) {
    struct Case {
        std::vector<std::pair<std::string, LoadSceneMode>> requests;
        std::vector<std::string> loadedAfter;
    };
    // A single load beats additive requests of the same frame, whether they come before or after
    // it, and of two single loads the first wins. With additive requests alone the unnamed initial
    // scene stays and both are appended in request order.
    const Case cases[] = {
        {{{"A", LoadSceneMode::Single}, {"B", LoadSceneMode::Single}}, {"A"}},
        {{{"B", LoadSceneMode::Additive}, {"A", LoadSceneMode::Single}}, {"A"}},
        {{{"A", LoadSceneMode::Single}, {"B", LoadSceneMode::Additive}}, {"A"}},
        {{{"A", LoadSceneMode::Single}}, {"A"}},
        {{{"B", LoadSceneMode::Additive}, {"C", LoadSceneMode::Additive}}, {"", "B", "C"}},
    };
    for (const auto& c : cases) {
        // The cases share one fixture, so world and registry are rebuilt by hand to give each case
        // a fresh start.
        TearDown();
        SetUp();
        std::vector<SceneLoad> loads;
        for (auto& [name, mode] : c.requests) loads.push_back(Scenes::load(name, mode));
        frames(1);
        std::vector<std::string> names;
        for (Scene* s : Scenes::loaded()) names.push_back(s->name());
        EXPECT_EQ(names, c.loadedAfter);
        // Each request ends up either done or dropped, never both and never neither.
        for (auto& l : loads) EXPECT_NE(l.isDone(), l.dropped());
    }
}

TEST_F(ScenesTest, AdditiveKeepsTheActiveSceneAndReloadReplacesAll) {
    Scenes::load("A");
    frames(1);
    Scenes::load("B", LoadSceneMode::Additive);
    frames(1);
    EXPECT_EQ(Scenes::activeName(), "A");
    EXPECT_TRUE(Scenes::isLoaded("B"));
    auto keeper = GameObject::create("keeper");
    dontDestroyOnLoad(keeper);
    // Taken before the reload, because the new A is a different scene under the same name; the old
    // lifetime is what tells them apart.
    Lifetime oldA = Scenes::loaded()[0]->lifetime();
    // Reloading replaces all loaded scenes, so the additive B goes too, while the persistent
    // keeper survives.
    Scenes::reloadActive();
    frames(1);
    EXPECT_TRUE(oldA.ended());
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(Scenes::isLoaded("B"));
    EXPECT_EQ(Scenes::loaded().size(), 1u);
    EXPECT_EQ(World::objectCount(), 3u);  // A1, A2, keeper
}

// A bad name is not reported by the load call itself. The handle reads as dropped after the next
// frame, and the current scene goes on.
TEST_F(ScenesTest, UnknownSceneIsDroppedAndChangesNothing) {
    Scenes::load("A");
    frames(1);
    auto load = Scenes::load("Nope");
    frames(1);
    EXPECT_TRUE(load.dropped());
    EXPECT_FALSE(load.isDone());
    EXPECT_EQ(Scenes::activeName(), "A");
}

TEST_F(ScenesTest, ObjectsCreatedInABuilderBelongToTheNewScene) {
    SceneRegistry::add("Nested", [](Scene& s) {
        auto root = GameObject::create("root");
        GameObject::create("child", root);
        // Checked inside the builder: objects join the scene being built although no scene is
        // passed to create().
        EXPECT_EQ(&root->scene(), &s);
    });
    Scenes::load("Nested");
    frames(1);
    Scene* s = Scenes::loaded()[0];
    // A child is reached through its parent and does not count as a root of the scene.
    ASSERT_EQ(s->rootCount(), 1u);
    EXPECT_EQ(s->rootObjects()[0]->children().size(), 1u);
}
