/*
 * Checks how resource paths are validated and how loads are resolved from registered code entries,
 * files and the cache. File tests write below the assets folder of the fixture's temporary
 * directory and then load by a path without extension. Unloading depends on shared ownership: an
 * entry stays cached as long as a test still holds its pointer.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/TextAsset.h"
#include "support/TestApp.h"

using namespace engine;

namespace {
class ResourcesTest : public TestApp {
protected:
    // Registrations go before the base teardown. One factory captures a local variable of its test
    // by reference, so it must not be called once that test has returned.
    void TearDown() override {
        Resources::clearRegistrations();
        TestApp::TearDown();
    }
};
}  // namespace

TEST(ResourcePaths, OnlySlashSeparatedPlainSegmentsAreValid) {
    struct Case {
        const char* path;
        bool valid;
    };
    // A valid path has non-empty segments and no leading or trailing slash. A dot is refused even
    // in "x.png", so neither an extension nor a step to the parent folder can get in; spaces,
    // backslashes and non-ASCII bytes are refused too.
    const Case cases[] = {
        {"BuildIn/Prefabs/Popup/CmnPopup", true},
        {"Materials/Block/Block3", true},
        {"Fields/field_01-b", true},
        {"A", true},
        {"", false},
        {"/Fields/x", false},
        {"Fields/", false},
        {"Fields//x", false},
        {"../secret", false},
        {"Fields/../x", false},
        {"Fields/x.png", false},
        {"Fields/a b", false},
        {"Fields\\x", false},
        {"Fields/\xC3\xA9", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Resources::isValidPath(c.path), c.valid) << c.path;
}

TEST_F(ResourcesTest, CodeEntriesWinAreCachedAndUnloadedOnlyWhenUnused) {
    std::filesystem::create_directories(tmp_ / "assets" / "Data");
    std::ofstream(tmp_ / "assets" / "Data" / "note.txt") << "from file";
    auto fromFile = Resources::load<TextAsset>("Data/note");
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->text, "from file");
    EXPECT_EQ(Resources::load<TextAsset>("Data/note"), fromFile);  // cached

    int built = 0;
    // Registering a code entry also displaces the file version that is already cached: the next
    // load returns "from code". The counter shows that the factory runs once per cached entry.
    Resources::add<TextAsset>("Data/note", [&] {
        ++built;
        return std::make_shared<TextAsset>(TextAsset{"from code"});
    });
    auto fromCode = Resources::load<TextAsset>("Data/note");
    EXPECT_EQ(fromCode->text, "from code");
    EXPECT_EQ(Resources::load<TextAsset>("Data/note"), fromCode);
    EXPECT_EQ(built, 1);

    // Both pointers must be released first, as unloadUnused keeps whatever is still held.
    fromCode.reset();
    fromFile.reset();
    Resources::unloadUnused();
    EXPECT_EQ(Resources::cachedCount(), 0u);
    // The cache is empty by now, so the factory runs a second time.
    auto again = Resources::load<TextAsset>("Data/note");
    EXPECT_EQ(built, 2);
    Resources::unloadUnused();
    EXPECT_EQ(Resources::cachedCount(), 1u);  // still held by `again`
}

TEST_F(ResourcesTest, InvalidOrMissingPathsLoadAsEmptyEvenWhenAFileWouldMatch) {
    std::filesystem::create_directories(tmp_ / "assets");
    // Placed exactly where "../secret" would lead from the assets folder, so an empty result means
    // the path was refused and not that the file was absent.
    std::ofstream(tmp_ / "secret.txt") << "outside";
    EXPECT_FALSE(Resources::load<TextAsset>("../secret"));
    EXPECT_FALSE(Resources::load<TextAsset>("Nothing/Here"));
    EXPECT_FALSE(PrefabRegistry::add("Bad/../Path", [](GameObject&) {}));
    // An empty prefab instantiates to an empty reference.
    EXPECT_FALSE(instantiate(Resources::load<Prefab>("Missing/Prefab")));
}

TEST_F(ResourcesTest, PrefabsAreLookedUpByExactPathOnly) {
    PrefabRegistry::add("Gimmicks/Drill",
                        [](GameObject& root) { GameObject::create("bit", &root.transform()); });
    EXPECT_TRUE(Resources::load<Prefab>("Gimmicks/Drill"));
    // Neither a different case nor the last segment alone finds the entry.
    EXPECT_FALSE(Resources::load<Prefab>("Gimmicks/drill"));
    EXPECT_FALSE(Resources::load<Prefab>("Drill"));
    auto go = instantiate(Resources::load<Prefab>("Gimmicks/Drill"), Vec3{1, 2, 3}, fromEuler(0, 90, 0));
    ASSERT_TRUE(go);
    EXPECT_EQ(go->transform().childCount(), 1);
    EXPECT_FLOAT_EQ(go->transform().position().z, 3.0f);
}
