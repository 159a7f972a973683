#include <gtest/gtest.h>

#include <list>
#include <numeric>
#include <optional>
#include <ranges>
#include <vector>

#include "engine/core/Random.h"
#include "game/base/util/LinqExt.h"

namespace {

template <typename Chunks>
std::vector<std::vector<int>> Collect(Chunks&& chunks) {
    std::vector<std::vector<int>> out;
    for (auto chunk : chunks) out.emplace_back(chunk.begin(), chunk.end());
    return out;
}

std::vector<int> Iota(int n) {
    std::vector<int> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

TEST(LinqExtChunks, SplitsIntoRunsOfSizeWithAShortTail) {
    const auto thirteen = Iota(13);
    auto chunks = Collect(LinqExt::Chunks(thirteen, 6));
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0], (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(chunks[1], (std::vector<int>{6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(chunks[2], (std::vector<int>{12}));

    EXPECT_EQ(Collect(LinqExt::Chunks(Iota(12), 6)).size(), 2u);  // no empty tail
    EXPECT_TRUE(Collect(LinqExt::Chunks(std::vector<int>{}, 6)).empty());
    EXPECT_EQ(Collect(LinqExt::Chunks(Iota(3), 10)), (std::vector<std::vector<int>>{{0, 1, 2}}));
    // A size below 1 is taken as 1 rather than looping for ever.
    EXPECT_EQ(Collect(LinqExt::Chunks(Iota(3), 0)), (std::vector<std::vector<int>>{{0}, {1}, {2}}));
}

TEST(LinqExtChunks, ChunksAreViewsOverTheSource) {
    std::vector<int> skins = Iota(8);
    auto pages = LinqExt::Chunks(skins, 6);
    skins[7] = 70;  // seen: nothing is copied before iteration
    auto it = pages.begin();
    ++it;
    auto second = *it;
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[1], 70);
    second[0] = 60;  // and a chunk writes through to the source
    EXPECT_EQ(skins[6], 60);

    std::list<int> linked{1, 2, 3, 4, 5};  // any forward range
    EXPECT_EQ(Collect(LinqExt::Chunks(linked, 2)), (std::vector<std::vector<int>>{{1, 2}, {3, 4}, {5}}));
    static_assert(std::ranges::forward_range<decltype(pages)>);
}

// Records the bounds asked for and answers a fixed index.
struct ScriptedRng {
    int answer = 0;
    int calls = 0;
    int lastMax = -1;
    int rangeInt(int min, int max) {
        ++calls;
        lastMax = max;
        return min + answer;
    }
};

TEST(LinqExtRandomAt, DrawsAnIndexBelowTheCount) {
    std::vector<int> rows{10, 20, 30};
    ScriptedRng rng{2};
    const int* picked = LinqExt::RandomAt(rows, rng);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked, &rows[2]);  // the stored element itself, not a copy
    EXPECT_EQ(rng.lastMax, 3);

    std::vector<int> none;
    EXPECT_EQ(LinqExt::RandomAt(none, rng), nullptr);
    EXPECT_EQ(rng.calls, 1);  // nothing drawn for an empty sequence

    // A computed sequence gives an optional copy.
    auto doubled = rows | std::views::transform([](int v) { return v * 2; });
    ScriptedRng first{0};
    EXPECT_EQ(LinqExt::RandomAt(doubled, first), std::optional<int>(20));
    auto empty = none | std::views::transform([](int v) { return v; });
    EXPECT_EQ(LinqExt::RandomAt(empty, first), std::nullopt);
}

}  // namespace

namespace {

TEST(LinqExtRandomAtStream, SeededStreamIsReproducible) {
    const std::vector<int> npcRows{1, 2, 3, 4, 5, 6, 7};
    auto drawTwenty = [&](uint64_t seed) {
        engine::Random::setMasterSeed(seed);
        std::vector<int> picks;
        for (int i = 0; i < 20; ++i) picks.push_back(*LinqExt::RandomAt(npcRows, "npc.pickup"));
        return picks;
    };
    const auto first = drawTwenty(42);
    EXPECT_EQ(drawTwenty(42), first);
    EXPECT_NE(drawTwenty(43), first);

    // The index is the stream's rangeInt(0, count): the same draws any engine caller would see.
    engine::Random reference(engine::Random::seedFor(42, "npc.pickup"));
    for (int pick : first) EXPECT_EQ(pick, npcRows[static_cast<size_t>(reference.rangeInt(0, 7))]);

    engine::Random::setMasterSeed(42);
    const std::vector<int> one{9};
    EXPECT_EQ(*LinqExt::RandomAt(one, "npc.pickup"), 9);
    EXPECT_EQ(LinqExt::RandomAt(std::vector<int>{}, "npc.pickup"), std::nullopt);
    engine::Random::setMasterSeed(1);
}

}  // namespace
