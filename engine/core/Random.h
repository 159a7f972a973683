#pragma once
// Seeded random streams. Random::stream(name) is one generator per name for the run: xoshiro128**
// seeded by SplitMix64 from (master seed XOR FNV-1a-64(name)). Draws on one stream never shift
// another, and the same seed gives the same draws on every machine (no std distributions).
//
// Suggested names: "layout", "npc.pickup", "npc.ai", "warp", "names", "ui", "ads", "fx", "uuid".
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed);

    // The named stream of this run (created on first use).
    static Random& stream(std::string_view name);
    // A new master seed: every stream starts over.
    static void setMasterSeed(uint64_t seed);
    static uint64_t masterSeed();
    static uint64_t seedFor(uint64_t masterSeed, std::string_view name);

    uint32_t nextU32();
    // [min, max), unbiased; min when max <= min.
    int rangeInt(int min, int max);
    // [a, b] with both ends reachable.
    float rangeFloat(float a, float b);
    // [0, 1] with both ends reachable.
    float value01();
    // An index into a sequence of `size` elements; nullopt when empty.
    std::optional<size_t> pick(size_t size);
    template <class C>
    requires requires(const C& c) { c.size(); }
    std::optional<size_t> pick(const C& items) { return pick(static_cast<size_t>(items.size())); }
    // Fisher-Yates, in place (a vector, array or span).
    template <class C>
    void shuffle(C&& range) {
        std::span items(range);
        for (size_t i = items.size(); i > 1; --i) {
            const size_t j = static_cast<size_t>(rangeInt(0, static_cast<int>(i)));
            std::swap(items[i - 1], items[j]);
        }
    }
    // A random (version 4) UUID from the stream "uuid", lower-case 8-4-4-4-12.
    static std::string uuidV4();
    // Bytes from the operating system's random source, for ids and keys that must differ between
    // installs whatever the seed. False when the OS gives none.
    static bool osBytes(std::span<uint8_t> out);
    // A version 4 UUID from the OS source; from the "uuid" stream (logged) when the OS gives none.
    static std::string osUuidV4();

private:
    uint32_t s_[4];
};

uint64_t fnv1a64(std::string_view s);
uint32_t fnv1a32(std::string_view s);

}  // namespace engine
