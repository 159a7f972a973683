/*
 * Checks the layer table (name and number look-ups, masks, refused definitions) and the call that
 * puts a whole object subtree on one layer. Both tests touch process-wide state, so they restore
 * it: the first resets the table and switches the log back on, the second resets the world before
 * and after its work.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/WorldImpl.h"

using namespace engine;

TEST(Layers, NamesMasksAndRefusedDefinitions) {
    log::setEnabled(false);
    Layers::reset();
    EXPECT_EQ(Layers::nameToLayer("Default"), 0);
    EXPECT_EQ(Layers::nameToLayer("Preview"), Layers::Preview);
    EXPECT_EQ(Layers::nameToLayer("Water"), -1);
    EXPECT_EQ(Layers::nameToLayer(""), -1);
    EXPECT_TRUE(Layers::define(8, "Water"));
    EXPECT_EQ(Layers::layerToName(8), "Water");
    // A name without a layer adds no bit: 1 + 256 = 257, with nothing for "Nope".
    EXPECT_EQ(Layers::mask({"Default", "Water", "Nope"}), 1u | (1u << 8));
    EXPECT_EQ(Layers::bit(32), 0u);
    EXPECT_EQ(Layers::bit(-1), 0u);
    // Refused in turn: numbers outside 0..31, renaming layers 0 and 1, an empty name, and a name
    // that layer 8 already holds.
    for (auto [layer, name] : std::vector<std::pair<int, std::string>>{
             {32, "Far"}, {-1, "Neg"}, {0, "NotDefault"}, {1, "NotPreview"}, {9, ""}, {9, "Water"}})
        EXPECT_FALSE(Layers::define(layer, name)) << layer << name;
    EXPECT_EQ(Layers::layerToName(1), "Preview");
    Layers::reset();
    EXPECT_EQ(Layers::nameToLayer("Water"), -1);
    log::setEnabled(true);
}

TEST(Layers, SetRecursivelyReachesEveryDescendant) {
    WorldImpl::get().reset();
    auto root = GameObject::create("Skin");
    auto child = GameObject::create("Body", root);
    auto grandChild = GameObject::create("Head", child);
    auto other = GameObject::create("Other");
    Layers::setRecursively(*root, Layers::Preview);
    EXPECT_EQ(root->layer(), Layers::Preview);
    EXPECT_EQ(grandChild->layer(), Layers::Preview);
    EXPECT_EQ(other->layer(), Layers::Default);
    WorldImpl::get().reset();
}
