/*
 * Checks that loads through the game's resource wrapper resolve under the BuildIn folder and give
 * an empty handle when nothing matches. Before each test the fixture puts two prefabs and a text
 * asset in the engine's shared registry, and it clears the registry afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/TextAsset.h"
#include "game/base/resource/QFResource.h"

namespace {

class QFResourceLoad : public testing::Test {
protected:
    void SetUp() override {
        // The same prefab path exists with and without the BuildIn prefix, so a load that forgot
        // the prefix would still succeed and only the object comparison would show it.
        engine::PrefabRegistry::add("BuildIn/Prefabs/Popup/CmnPopup", [](engine::GameObject&) {});
        engine::PrefabRegistry::add("Prefabs/Popup/CmnPopup", [](engine::GameObject&) {});
        engine::Resources::addValue("BuildIn/Data/Note",
                                    std::make_shared<engine::TextAsset>(engine::TextAsset{"hi"}));
    }
    void TearDown() override { engine::Resources::clearRegistrations(); }
};

TEST_F(QFResourceLoad, LooksUnderBuildIn) {
    auto popup = QFResource::LoadPrefab("Prefabs/Popup/CmnPopup", LoadType::BuildIn);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup, engine::Resources::load<engine::Prefab>("BuildIn/Prefabs/Popup/CmnPopup"));
    EXPECT_NE(popup, engine::Resources::load<engine::Prefab>("Prefabs/Popup/CmnPopup"));
    // The load type changes nothing.
    EXPECT_EQ(QFResource::Load<engine::Prefab>("Prefabs/Popup/CmnPopup", LoadType::AssetBundle), popup);
    auto note = QFResource::LoadTextAsset("Data/Note", LoadType::Encrypt);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text, "hi");
}

TEST_F(QFResourceLoad, MissingOrEscapingPathsAreEmpty) {
    EXPECT_FALSE(QFResource::LoadPrefab("Prefabs/Popup/Nothing"));
    // Joined to BuildIn and normalised, this path would reach the prefab registered outside the
    // folder, so it must be refused.
    EXPECT_FALSE(QFResource::LoadPrefab("../Prefabs/Popup/CmnPopup"));
    EXPECT_FALSE(QFResource::LoadPrefab("/Prefabs/Popup/CmnPopup"));
    EXPECT_FALSE(QFResource::LoadPrefab(""));
    EXPECT_FALSE(QFResource::LoadTextAsset("Prefabs/Popup/CmnPopup"));  // wrong type
}

}  // namespace
