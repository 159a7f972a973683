#include "PhysicsFixture.h"

using namespace engine;

namespace {

struct Gate : Component {
    int value = 5;
};
struct Block : Component {
    int owner = 2;
};

}  // namespace

// A block (a kinematic trigger moved by direct writes, as a tween moves it) crossing a gate's
// static trigger: both sides hear enter, a stay per step while inside, then exit. The gate reaches
// the block's component and tag through the contact, and the block reaches the gate's root.
TEST_F(PhysicsFixture, BlockCrossingAGateTrigger) {
    auto gateRoot = object("GateItem", {0, 0, 10});
    gateRoot->addComponent<Gate>();
    auto gateTrigger =
        object("Trigger", {0, 0.5f, 10}, gateRoot)->addComponent<BoxCollider>(kVec3Zero, Vec3(4, 1, 0.2f));
    gateTrigger->gameObject().setTag("Item");
    gateTrigger->isTrigger = true;

    auto blockObj = object("Block", {0, 0.25f, 8});
    blockObj->setTag("Block");
    blockObj->addComponent<Block>();
    auto block = blockObj->addComponent<BoxCollider>(kVec3Zero, Vec3(0.5f, 0.5f, 0.5f));
    block->isTrigger = true;
    block->kinematic = true;

    std::vector<std::string> seen;
    int stays = 0;
    gateTrigger->onTriggerEnter()
        .subscribe([&](const Contact& c) {
            ASSERT_TRUE(c.otherCompareTag("Block"));
            ASSERT_TRUE(c.otherComponent<Block>());
            seen.push_back("gate enter owner " + std::to_string(c.otherComponent<Block>()->owner));
        })
        .addTo(subs);
    gateTrigger->onTriggerStay().subscribe([&](const Contact&) { ++stays; }).addTo(subs);
    gateTrigger->onTriggerExit().subscribe([&](const Contact&) { seen.push_back("gate exit"); }).addTo(subs);
    block->onTriggerEnter()
        .subscribe([&](const Contact& c) {
            EXPECT_EQ(c.otherTag(), "Item");
            EXPECT_FALSE(c.otherComponent<Gate>());  // on the trigger's own object: none
            ASSERT_TRUE(c.otherComponentOnParent<Gate>());
            ASSERT_TRUE(c.otherComponentInParent<Gate>());
            ASSERT_TRUE(c.otherComponentOnRoot<Gate>());
            EXPECT_EQ(c.otherRoot(), gateRoot);
            seen.push_back("block enter gate " + std::to_string(c.otherComponentOnRoot<Gate>()->value));
        })
        .addTo(subs);

    // 0.1 per frame along +z: the block (0.5 deep) and the gate (0.2 deep) overlap while the
    // block's centre is within 0.35 of z = 10, i.e. at z = 9.7 .. 10.3 (touching counts).
    for (int i = 0; i <= 40; ++i) {
        blockObj->transform().setPosition({0, 0.25f, 8 + 0.1f * static_cast<float>(i)});
        testsupport::stepFrame();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"gate enter owner 2", "block enter gate 5", "gate exit"}));
    EXPECT_GE(stays, 5);
    EXPECT_LE(stays, 6);

    // No sweeps: a teleport straight across the gate between two steps is never seen.
    seen.clear();
    blockObj->transform().setPosition({0, 0.25f, 9});
    testsupport::stepFrame();
    blockObj->transform().setPosition({0, 0.25f, 11});
    testsupport::stepFrame();
    EXPECT_TRUE(seen.empty());
}

TEST_F(PhysicsFixture, ContactHelpersAreEmptyOnceTheOtherSideIsGone) {
    auto a = movingTrigger("A", kVec3Zero);
    auto b = solidBox("B", kVec3Zero);
    b->gameObject().setTag("Wall");
    Contact kept;
    a->onTriggerEnter().subscribe([&](const Contact& c) { kept = c; }).addTo(subs);
    testsupport::stepFrame();
    ASSERT_EQ(kept.otherTag(), "Wall");
    destroy(b->gameObject().ref());
    testsupport::stepFrame();
    EXPECT_FALSE(kept.other);
    EXPECT_EQ(kept.otherTag(), "");
    EXPECT_FALSE(kept.otherObject());
    EXPECT_FALSE(kept.otherRoot());
    EXPECT_FALSE(kept.otherComponent<BoxCollider>());
}
