/*
 * Pins down when component hooks run relative to each other, to the frame phases and to the calls
 * that create, activate or destroy objects. Probe components append tagged entries to one shared
 * log, the tests step whole frames, and the log is then compared with an exact expected sequence.
 * Since the log is shared, a test clears it after its set-up frames when it cares just about what
 * follows. The last tests cover searches through the world and through the hierarchy, where the
 * order of the results matters as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/TestApp.h"

using namespace engine;

namespace {
// Shared by the probes and the frame hooks of these tests, so entries from both sources interleave
// in true call order.
std::vector<std::string> g_log;

// Records every hook as "<tag>.<hook>".
class Probe : public Component {
public:
    explicit Probe(std::string tag) : tag_(std::move(tag)) {}
    std::string tag_;
    int updates = 0;
    // Optional callback, run inside awake() after the entry is logged; it lets a test act on the
    // object in the middle of its creation.
    std::function<void(Probe&)> onAwake;

protected:
    void awake() override {
        g_log.push_back(tag_ + ".awake");
        if (onAwake) onAwake(*this);
    }
    void onEnable() override { g_log.push_back(tag_ + ".enable"); }
    void start() override { g_log.push_back(tag_ + ".start"); }
    void update() override {
        ++updates;
        g_log.push_back(tag_ + ".update");
    }
    void lateUpdate() override { g_log.push_back(tag_ + ".late"); }
    void onDisable() override { g_log.push_back(tag_ + ".disable"); }
    void onDestroy() override { g_log.push_back(tag_ + ".destroy"); }
};

// Empties the log after the base set-up, so a test begins without entries left by an earlier test
// or by the set-up itself.
class Lifecycle : public TestApp {
protected:
    void SetUp() override {
        TestApp::SetUp();
        g_log.clear();
    }
};
}  // namespace

// Hooks one logger into each listed phase, then compares a single frame with the full sequence.
// The component's own update and lateUpdate entries come just before the hooks of the phase with
// the same name.
TEST_F(Lifecycle, FramePhasesRunInTheFixedOrder) {
    auto go = GameObject::create("a");
    go->addComponent<Probe>("c");
    frames(1);  // start and first update done
    g_log.clear();
    std::vector<HookId> ids;
    const std::pair<Phase, const char*> phases[] = {
        {Phase::Begin, "Begin"},           {Phase::Start, "Start"},
        {Phase::Physics, "Physics"},       {Phase::UiEvents, "UiEvents"},
        {Phase::Update, "Update"},         {Phase::TaskWaits, "TaskWaits"},
        {Phase::Timers, "Timers"},         {Phase::Tweens, "Tweens"},
        {Phase::Navigation, "Navigation"}, {Phase::Animation, "Animation"},
        {Phase::LateUpdate, "LateUpdate"}, {Phase::Render, "Render"},
        {Phase::EndOfFrame, "EndOfFrame"}};
    // The init-capture turns the pointer into a string owned by the hook. The ids are collected
    // because hooks are removed by id.
    for (auto [phase, name] : phases)
        ids.push_back(addFrameHook(phase, 0, [n = std::string(name)] { g_log.push_back(n); }));
    // A posted function runs ahead of the Begin hooks of the next frame.
    postToMainThread([] { g_log.push_back("queue"); });
    // Requested before the frame, yet the component still gets its update and lateUpdate; disable
    // and destroy follow after Render and ahead of the EndOfFrame hooks.
    destroy(go);
    frames(1);
    for (HookId id : ids) removeFrameHook(id);
    const std::vector<std::string> expected = {
        "queue",  "Begin",      "Start",  "Physics",   "UiEvents",   "c.update",
        "Update", "TaskWaits",  "Timers", "Tweens",    "Navigation", "Animation",
        "c.late", "LateUpdate", "Render", "c.disable", "c.destroy",  "EndOfFrame"};
    EXPECT_EQ(g_log, expected);
}

// Systems hooked into the Start phase see the components that start in the same frame as
// already started: the core's start() calls come first.
TEST_F(Lifecycle, StartRunsBeforeTheStartPhaseHooksOfItsFirstFrame) {
    // Even with -1000 the hook cannot get ahead of start(), as "c.start" is logged before
    // "StartHook".
    const HookId early = addFrameHook(Phase::Start, -1000, [] { g_log.push_back("StartHook"); });
    auto go = GameObject::create("a");
    go->addComponent<Probe>("c");
    frames(1);
    removeFrameHook(early);
    const std::vector<std::string> expected = {"c.awake",   "c.enable", "c.start",
                                               "StartHook", "c.update", "c.late"};
    EXPECT_EQ(g_log, expected);
}

// Separates three orders that a simpler tree would not tell apart. The builder adds root1, child,
// grand and then root2, so creation order differs from the pre-order of the objects.
TEST_F(Lifecycle, InstantiateAwakesInPreOrderInsideTheCallAndStartsNextFrame) {
    PrefabRegistry::add("Test/Tree", [](GameObject& root) {
        root.addComponent<Probe>("root1");
        auto child = GameObject::create("child", &root.transform());
        child->addComponent<Probe>("child");
        GameObject::create("grandchild", child)->addComponent<Probe>("grand");
        root.addComponent<Probe>("root2");
    });
    auto prefab = Resources::load<Prefab>("Test/Tree");
    ASSERT_TRUE(prefab);
    auto go = instantiate(prefab);
    ASSERT_TRUE(go);
    EXPECT_EQ(go->name(), "Tree(Clone)");
    // root2 is added last but awakes before the child, so the hooks cannot have run as the builder
    // added the components: they run after it, object by object from the root down. Each component
    // gets awake and enable as a pair before the next one is touched.
    const std::vector<std::string> inside = {"root1.awake", "root1.enable", "root2.awake", "root2.enable",
                                             "child.awake", "child.enable", "grand.awake", "grand.enable"};
    EXPECT_EQ(g_log, inside);
    g_log.clear();
    frames(1);
    // start in creation order, all before the first update
    const std::vector<std::string> frame1 = {"root1.start",  "child.start",  "grand.start",  "root2.start",
                                             "root1.update", "root2.update", "child.update", "grand.update",
                                             "root1.late",   "root2.late",   "child.late",   "grand.late"};
    EXPECT_EQ(g_log, frame1);
    Resources::clearRegistrations();
}

// Spawning happens in the update step, after the frame's start calls, so the new component has to
// wait a frame for its start and its first update.
TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsInTheNextFrame) {
    struct Spawner : Component {
        Ref<GameObject> spawned;
        void update() override {
            // Limits the spawner to one object; without the check the second frame would add
            // another probe and more log entries.
            if (!spawned) {
                spawned = GameObject::create("late");
                spawned->addComponent<Probe>("late");
            }
        }
    };
    GameObject::create("s")->addComponent<Spawner>();
    frames(1);  // Spawner starts, updates and spawns
    // awake and enable already ran inside addComponent, during the spawner's update.
    EXPECT_EQ(g_log, (std::vector<std::string>{"late.awake", "late.enable"}));
    g_log.clear();
    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"late.start", "late.update", "late.late"}));
}

// A component added to an inactive object stays silent until the object is switched on. Later
// switching off stops its updates.
TEST_F(Lifecycle, InactiveObjectsAwakeAtFirstActivationAndSkipUpdates) {
    auto go = GameObject::create("a");
    go->setActive(false);
    auto probe = go->addComponent<Probe>("p");
    frames(2);
    EXPECT_TRUE(g_log.empty());
    // Both hooks run inside this call, with no frame in between.
    go->setActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.awake", "p.enable"}));
    // One frame is enough for start and the first update, so the counter reads 1.
    frames(1);
    EXPECT_EQ(probe->updates, 1);
    go->setActive(false);
    // Three more frames add neither an update nor a log entry: the disable hook from
    // setActive(false) is still the last one.
    frames(3);
    EXPECT_EQ(probe->updates, 1);
    EXPECT_EQ(g_log.back(), "p.disable");
}

// Covers the two ways to stop updates: switching off an ancestor object, and disabling just the
// component.
TEST_F(Lifecycle, SetActiveRunsHooksInPreOrderAndDisabledComponentsGetNoUpdate) {
    auto root = GameObject::create("root");
    root->addComponent<Probe>("r");
    auto child = GameObject::create("child", root);
    auto cp = child->addComponent<Probe>("c");
    frames(1);
    g_log.clear();
    root->setActive(false);
    // The child keeps its own flag and merely inherits the inactive state, so switching the root
    // on again is enough to bring it back.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    root->setActive(true);
    // The parent goes first in both directions. There is no second awake, as that hook belongs to
    // the first activation.
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.disable", "c.disable", "r.enable", "c.enable"}));
    cp->setEnabled(false);
    const int before = cp->updates;
    frames(2);
    EXPECT_EQ(cp->updates, before);
}

// Traces a destroy request made in the middle of a frame: the objects live through the rest of
// that frame, then the lifetime ends, then the hooks run, and afterwards the references read as
// empty.
TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfFrameAndThenRefsReadEmpty) {
    struct Killer : Component {
        Ref<GameObject> victim;
        bool victimAliveAfterRequest = false;
        void update() override {
            if (!victim) return;
            destroy(victim);
            destroy(victim);  // twice is a no-op
            // Still true, since a request does not empty the reference; that happens when the
            // object is really removed.
            victimAliveAfterRequest = bool(victim);
        }
    };
    auto root = GameObject::create("victim");
    root->addComponent<Probe>("v");
    auto child = GameObject::create("kid", root);
    child->addComponent<Probe>("k");
    Lifetime lt = root->lifetime();
    bool lifetimeEndedBeforeDisable = false;
    // Records the newest log entry at the moment the lifetime ends. "k.late" there proves that the
    // late updates were over and that no disable hook had run yet.
    lt.onEnd([&] { lifetimeEndedBeforeDisable = g_log.back() == "k.late"; });
    // The killer is created after the victim, so the victim's update still runs this frame.
    auto killer = GameObject::create("killer")->addComponent<Killer>();
    killer->victim = root;
    frames(1);
    EXPECT_TRUE(killer->victimAliveAfterRequest);
    EXPECT_TRUE(lifetimeEndedBeforeDisable);
    EXPECT_FALSE(root);
    EXPECT_FALSE(child);
    EXPECT_TRUE(lt.ended());
    // The last four entries show that the victim gets both disable and destroy before its child
    // gets either.
    const std::vector<std::string> tail(g_log.end() - 4, g_log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"v.disable", "v.destroy", "k.disable", "k.destroy"}));
    // Victim and kid are gone; the killer's object is the one left.
    EXPECT_EQ(World::objectCount(), 1u);
}

// 29 frames fall short of 0.5 and the 30th reaches it, which fits a step of 1/60: 29/60 is about
// 0.483 and 30/60 is 0.5.
TEST_F(Lifecycle, DelayedDestroyCountsScaledTime) {
    auto go = GameObject::create("x");
    destroy(go, 0.5);
    frames(29);
    EXPECT_TRUE(go);
    // At scale 0 a hundred frames add nothing to the delay, however much real time they stand for.
    Time::setTimeScale(0);
    frames(100);
    EXPECT_TRUE(go);
    Time::setTimeScale(1);
    frames(1);  // scaled time reaches 0.5 again
    EXPECT_FALSE(go);
}

// The request comes from inside awake(). The enable hook still follows, but neither start nor
// update does, and the object goes through the normal disable and destroy at the end of the frame.
TEST_F(Lifecycle, DestroyRequestedInAwakeNeverStarts) {
    PrefabRegistry::add("Test/Doomed", [](GameObject& root) {
        auto p = root.addComponent<Probe>("d");
        p->onAwake = [](Probe& self) { destroy(self.gameObject().ref()); };
    });
    auto go = instantiate(Resources::load<Prefab>("Test/Doomed"));
    EXPECT_TRUE(go);  // still alive until the end of the frame
    // Two frames, so that a start or update that was merely late would show up in the log.
    frames(2);
    EXPECT_FALSE(go);
    EXPECT_EQ(g_log, (std::vector<std::string>{"d.awake", "d.enable", "d.disable", "d.destroy"}));
    Resources::clearRegistrations();
}

// The search takes the first probe that is both enabled and on an active object, beginning with
// the persistent scene.
TEST_F(Lifecycle, FindFirstActiveSearchesPersistentSceneFirstAndSkipsInactiveOrDisabled) {
    auto a = GameObject::create("a");
    auto pa = a->addComponent<Probe>("a");
    auto b = GameObject::create("b");
    auto pb = b->addComponent<Probe>("b");
    auto c = GameObject::create("c");
    auto pc = c->addComponent<Probe>("c");
    EXPECT_EQ(World::findFirstActive<Probe>(), Ref<Probe>(pa));
    // Moves c to the persistent scene, so it overtakes a and b although it was created last.
    dontDestroyOnLoad(c);
    EXPECT_EQ(World::findFirstActive<Probe>(), Ref<Probe>(pc));
    // With c inactive and pa disabled, b's probe is the one match left, for the single search as
    // well as for findAll.
    c->setActive(false);
    pa->setEnabled(false);
    EXPECT_EQ(World::findFirstActive<Probe>(), Ref<Probe>(pb));
    EXPECT_EQ(World::findAll<Probe>().size(), 1u);
    b->setActive(false);
    EXPECT_FALSE(World::findFirstActive<Probe>());
}

// The tree is root with mid and the inactive hidden below it, and leaf below mid. All but mid
// carry a marker, which shows where each look-up begins and what it skips.
TEST_F(Lifecycle, ComponentLookUpsFollowTheHierarchy) {
    struct Marker : Component {};
    auto root = GameObject::create("root");
    auto mid = GameObject::create("mid", root);
    auto leaf = GameObject::create("leaf", mid);
    auto hidden = GameObject::create("hidden", root);
    auto rootMarker = root->addComponent<Marker>();
    auto hiddenMarker = hidden->addComponent<Marker>();
    auto leafMarker = leaf->addComponent<Marker>();
    hidden->setActive(false);
    // The upward search begins at the object itself, so leaf finds its own marker; mid has none
    // and goes on to the root.
    EXPECT_EQ(leaf->getComponentInParent<Marker>(), Ref<Marker>(leafMarker));
    EXPECT_EQ(mid->getComponentInParent<Marker>(), Ref<Marker>(rootMarker));
    EXPECT_EQ(mid->getComponentInChildren<Marker>(), Ref<Marker>(leafMarker));
    // Inactive objects are left out by default: root and leaf give 2, and passing true adds hidden
    // for 3.
    EXPECT_EQ(root->getComponentsInChildren<Marker>().size(), 2u);
    EXPECT_EQ(root->getComponentsInChildren<Marker>(true).size(), 3u);
    // Results follow the hierarchy, not the order of adding: the hidden marker was added before
    // the leaf's, yet leaf comes second because its branch precedes hidden.
    EXPECT_EQ(root->getComponentsInChildren<Marker>(true)[1], Ref<Marker>(leafMarker));
    EXPECT_FALSE(mid->getComponent<Marker>());
    // The path is relative to the searched transform, with one child name per segment.
    EXPECT_EQ(root->transform().find("mid/leaf"), Ref<Transform>(&leaf->transform()));
    EXPECT_FALSE(root->transform().find("mid/nope"));
    (void)hiddenMarker;
}
