/*
 * Keeps a map of named generators and draws integers, floats, indexes and UUIDs from them. nextU32
 * is the one step that advances a generator, so each draw made through it moves the later results
 * of that stream. setMasterSeed belongs before the first draws, since it destroys the generators
 * that stream() hands out by reference. The OS functions bypass all this unless the system source
 * fails.
 */
#include "engine/core/Random.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace engine {
namespace {
// Read when a stream is created, not on later draws.
uint64_t g_master = 1;
std::map<std::string, std::unique_ptr<Random>, std::less<>>& streams() {
    static std::map<std::string, std::unique_ptr<Random>, std::less<>> s;
    return s;
}
// Advances x through the reference, so two calls in a row give different words.
uint64_t splitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint32_t rotl(uint32_t x, int k) {
    // k must be 1 to 31; with 0 the right shift would be by 32, which is undefined.
    return (x << k) | (x >> (32 - k));
}
}  // namespace

uint64_t fnv1a64(std::string_view s) {
    uint64_t h = 0xcbf29ce484222325ull;
    // Plain char may be signed, and a byte from 0x80 up would then sign-extend and change the
    // hash.
    for (unsigned char c : s) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

uint32_t fnv1a32(std::string_view s) {
    uint32_t h = 0x811c9dc5u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 0x01000193u;
    }
    return h;
}

Random::Random(uint64_t seed) {
    uint64_t x = seed;
    const uint64_t a = splitMix64(x);
    const uint64_t b = splitMix64(x);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;  // the all-zero state is a fixed point
}

uint64_t Random::seedFor(uint64_t masterSeed, std::string_view name) {
    return masterSeed ^ fnv1a64(name);
}

Random& Random::stream(std::string_view name) {
    auto& m = streams();
    auto it = m.find(name);
    // The seed depends on the master seed and the name alone, so the order in which streams are
    // first used does not matter.
    if (it == m.end())
        it = m.emplace(std::string(name), std::make_unique<Random>(seedFor(g_master, name))).first;
    return *it->second;
}

void Random::setMasterSeed(uint64_t seed) {
    g_master = seed;
    streams().clear();
}

uint64_t Random::masterSeed() {
    return g_master;
}

uint32_t Random::nextU32() {
    // The result and t both need s_[1] as it was before the mixing below.
    const uint32_t result = rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

int Random::rangeInt(int min, int max) {
    if (max <= min) return min;
    // Subtracted in 64 bits because the full int span, 4294967295, overflows int but fits
    // uint32_t.
    const uint32_t range = static_cast<uint32_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Reject the low values that would make some results more likely than others.
    const uint32_t threshold = static_cast<uint32_t>(-range) % range;
    uint32_t x;
    // For range 10 the threshold is 2^32 mod 10 = 6: draws 0 to 5 are rejected, and the 4294967290
    // left divide evenly by 10.
    do {
        x = nextU32();
    } while (x < threshold);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(x % range));
}

float Random::value01() {
    return static_cast<float>(static_cast<double>(nextU32()) / 4294967295.0);
}

float Random::rangeFloat(float a, float b) {
    const double u = static_cast<double>(nextU32()) / 4294967295.0;
    const double v = static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * u;
    // Rounding to float could step past an end; min and max also allow a > b.
    return std::clamp(static_cast<float>(v), std::min(a, b), std::max(a, b));
}

std::optional<size_t> Random::pick(size_t size) {
    if (size == 0) return std::nullopt;
    if (size > static_cast<size_t>(INT32_MAX)) size = static_cast<size_t>(INT32_MAX);
    return static_cast<size_t>(rangeInt(0, static_cast<int>(size)));
}

namespace {

std::string formatUuid(uint8_t (&b)[16]) {
    // Version and variant bits overwrite the caller's bytes: 0xAB becomes 0x4B in b[6], 0xFF
    // becomes 0xBF in b[8].
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);
    const std::string h = text::hex(b);
    std::string out;
    out.reserve(36);
    for (size_t i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.append(h, 2 * i, 2);
    }
    return out;
}

}  // namespace

std::string Random::uuidV4() {
    Random& r = stream("uuid");
    uint8_t b[16];
    for (int i = 0; i < 16; i += 4) {
        const uint32_t v = r.nextU32();
        // Shifts take the low byte first, so the UUID does not depend on the machine's byte order.
        for (int k = 0; k < 4; ++k) b[i + k] = static_cast<uint8_t>(v >> (8 * k));
    }
    return formatUuid(b);
}

bool Random::osBytes(std::span<uint8_t> out) {
    size_t got = 0;
    while (got < out.size()) {
        // getrandom may return fewer bytes than asked, so the loop continues from got.
        const ssize_t r = getrandom(out.data() + got, out.size() - got, 0);
        if (r < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        got += static_cast<size_t>(r);
    }
    return true;
}

std::string Random::osUuidV4() {
    uint8_t b[16];
    if (!osBytes(b)) {
        log::error("random: no OS random source; the id comes from the seeded stream");
        return uuidV4();
    }
    return formatUuid(b);
}

}  // namespace engine
