/*
 * Checks the generator against independently computed values and its ranges, streams and helpers
 * by drawing from them. Local generators get fixed seeds, so the statistical checks give the same
 * result on each run. The stream test works on the process-wide master seed instead, which it sets
 * again to restart the streams and leaves at 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <regex>
#include <set>
#include <vector>

#include "engine/core/Random.h"

using namespace engine;

TEST(Random, SeedingFollowsSplitMix64AndFnv1a) {
    // FNV-1a-64 reference vectors.
    EXPECT_EQ(fnv1a64(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(fnv1a64("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(Random::seedFor(7, "layout"), 7ull ^ fnv1a64("layout"));
    // SplitMix64 from 0 gives 0xe220a8397b1dcdaf, 0x6e789e6aa1b965f4: the xoshiro128** state is
    // {0x7b1dcdaf, 0xe220a839, 0xa1b965f4, 0x6e789e6a}; its first output is rotl(s1 * 5, 7) * 9.
    const uint32_t s1 = 0xe220a839u;
    // Works out the first output by hand with 32-bit wraparound; shifting left by 7 and right by
    // 25 together form the rotation by 7.
    const uint32_t m = s1 * 5u;
    const uint32_t expected = ((m << 7) | (m >> 25)) * 9u;
    Random r(0);
    EXPECT_EQ(r.nextU32(), expected);
}

TEST(Random, StreamsAreDeterministicAndIndependent) {
    Random::setMasterSeed(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::stream("layout").rangeInt(0, 1000));
    // Setting the same seed again restarts the named streams, so "layout" yields its 20 values
    // from the beginning.
    Random::setMasterSeed(42);
    std::vector<int> interleaved;
    for (int i = 0; i < 20; ++i) {
        interleaved.push_back(Random::stream("layout").rangeInt(0, 1000));
        (void)Random::stream("fx").value01();  // draws elsewhere never shift "layout"
    }
    EXPECT_EQ(first, interleaved);
    Random::setMasterSeed(43);
    std::vector<int> other;
    for (int i = 0; i < 20; ++i) other.push_back(Random::stream("layout").rangeInt(0, 1000));
    EXPECT_NE(first, other);
    Random::setMasterSeed(1);
}

TEST(Random, RangeIntStaysInItsHalfOpenRange) {
    struct Case {
        int min, max;
    };
    // INT_MIN to INT_MAX spans 2^32 - 1 values, more than an int can hold; that is why the width
    // is computed in 64 bits below.
    const Case cases[] = {{0, 1}, {0, 2}, {-5, 5}, {10, 13}, {INT_MIN, INT_MAX}, {-3, -1}, {0, 7}};
    Random r(99);
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 4000; ++i) {
            const int v = r.rangeInt(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // For narrow ranges each value must turn up: {-5, 5} has 10 values, and 4000 draws miss
        // one of them with negligible probability.
        if (static_cast<int64_t>(c.max) - c.min <= 10) {
            EXPECT_EQ(static_cast<int64_t>(seen.size()), static_cast<int64_t>(c.max) - c.min);
        }
    }
    // An empty or reversed range returns its minimum.
    EXPECT_EQ(r.rangeInt(5, 5), 5);
    EXPECT_EQ(r.rangeInt(5, 2), 5);
}

TEST(Random, RangeIntIsUnbiasedForAnAwkwardRange) {
    // 3 does not divide 2^32: a plain modulo would favour 0 slightly; with 300k draws each bucket
    // must stay within a few standard deviations (~258) of 100k.
    Random r(5);
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 300000; ++i) ++counts[r.rangeInt(0, 3)];
    // The tolerance of 1500 is nearly six standard deviations, wide enough for chance but not for
    // a clear bias.
    for (int c : counts) EXPECT_NEAR(c, 100000, 1500);
}

// Float ranges are closed, so the upper checks use "less or equal", unlike the half-open integer
// range.
TEST(Random, FloatsIncludeBothEndsAndShufflePermutes) {
    Random r(3);
    for (int i = 0; i < 1000; ++i) {
        const float v = r.rangeFloat(2.0f, 3.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 3.0f);
        const float u = r.value01();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    std::vector<int> v(50);
    std::iota(v.begin(), v.end(), 0);
    auto w = v;
    r.shuffle(w);
    // Sorting the shuffled copy must give back the original, which proves that no element was lost
    // or doubled.
    EXPECT_NE(v, w);
    std::sort(w.begin(), w.end());
    EXPECT_EQ(v, w);
    // pick returns an index and not the element: nothing for an empty vector, 0 for the single
    // element 7.
    EXPECT_FALSE(r.pick(std::vector<int>{}).has_value());
    EXPECT_EQ(r.pick(std::vector<int>{7}), std::optional<size_t>(0));
}

TEST(Random, UuidV4HasVersionAndVariantBits) {
    // The third group must begin with 4, the version; the fourth with 8, 9, a or b, whose top two
    // bits are binary 10, the variant.
    const std::regex shape("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    const std::string a = Random::uuidV4();
    EXPECT_TRUE(std::regex_match(a, shape)) << a;
    EXPECT_NE(a, Random::uuidV4());
}
