#include "game/data/sql/CipherKeyCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sqlite3.h>
#include <cerrno>
#include <charconv>

#include <openssl/evp.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"

namespace {

using DigestFn = const EVP_MD* (*)();

// The other two fields count only when known is true.
struct KdfParams {
    bool known = false;
    int iterations = 0;
    DigestFn digest = nullptr;
};

std::string QueryPragma(sqlite3* db, const char* sql) {
    std::string out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
        if (const unsigned char* t = sqlite3_column_text(st, 0)) out = reinterpret_cast<const char*>(t);
    }
    sqlite3_finalize(st);
    return out;
}

// What this SQLCipher build derives with: rounds and digest of its default settings.
const KdfParams& Params() {
    // A static local runs its initializer once, on first use, so a failed query is remembered for
    // the rest of the run too.
    static const KdfParams params = [] {
        KdfParams p;
        sqlite3* db = nullptr;
        if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
            // SQLite can hand out a handle even when opening fails, and it still has to be closed.
            sqlite3_close(db);
            return p;
        }
        const std::string iter = QueryPragma(db, "PRAGMA cipher_default_kdf_iter;");
        const std::string algo = QueryPragma(db, "PRAGMA cipher_default_kdf_algorithm;");
        sqlite3_close(db);

        int n = 0;
        auto [ptr, ec] = std::from_chars(iter.data(), iter.data() + iter.size(), n);
        // The whole text must be a positive number: "64000" passes, while "64000x", "0" and an
        // empty text leave the parameters unknown.
        if (ec != std::errc() || ptr != iter.data() + iter.size() || n <= 0) return p;
        // Older builds have no algorithm setting and always use SHA-1.
        if (algo.empty() || algo == "PBKDF2_HMAC_SHA1")
            p.digest = EVP_sha1;
        else if (algo == "PBKDF2_HMAC_SHA256")
            p.digest = EVP_sha256;
        else if (algo == "PBKDF2_HMAC_SHA512")
            p.digest = EVP_sha512;
        p.iterations = n;
        // An algorithm name outside the list above leaves digest null, and so the parameters
        // unknown.
        p.known = p.digest != nullptr;
        if (!p.known) engine::log::info("database: key derivation not available; keying with the passphrase");
        return p;
    }();
    return params;
}

}  // namespace

std::optional<CipherKeyCache::Salt> CipherKeyCache::ReadSalt(const std::string& path) {
    // Without blocking: a pipe at the database's name must not stall the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    Salt salt{};
    size_t got = 0;
    while (got < salt.size()) {
        const ssize_t r = ::read(fd, salt.data() + got, salt.size() - got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += static_cast<size_t>(r);
    }
    ::close(fd);
    if (got < salt.size()) return std::nullopt;
    return salt;
}

bool CipherKeyCache::IsRawKey(std::string_view keyText) {
    // The length is 3 + 2 * (32 + 16) = 99: the x, two quotes, 64 key digits and 32 salt digits.
    // The digits themselves are not checked here.
    return keyText.size() == 3 + 2 * (kKeySize + kSaltSize) && keyText.substr(0, 2) == "x'" &&
           keyText.back() == '\'';
}

void CipherKeyCache::Disable() {
    disabled_ = true;
    entries_.clear();
}

bool CipherKeyCache::Derive(std::string_view passphrase, const Salt& salt,
                            std::array<uint8_t, kKeySize>& out) {
    const KdfParams& p = Params();
    if (!p.known) return false;
    // Counted before the call, so a derivation that fails is included.
    ++derivations_;
    return PKCS5_PBKDF2_HMAC(passphrase.data(), static_cast<int>(passphrase.size()), salt.data(),
                             static_cast<int>(salt.size()), p.iterations, p.digest(),
                             static_cast<int>(out.size()), out.data()) == 1;
}

static std::optional<CipherKeyCache::Salt> SaltOfRawKey(std::string_view raw) {
    if (!CipherKeyCache::IsRawKey(raw)) return std::nullopt;
    // The salt digits start at 2 + 64 = 66 and run for 32 characters, up to the closing quote.
    const std::string_view hex = raw.substr(2 + 2 * CipherKeyCache::kKeySize, 2 * CipherKeyCache::kSaltSize);
    CipherKeyCache::Salt salt{};
    for (size_t i = 0; i < salt.size(); ++i) {
        unsigned v = 0;
        const auto [p, ec] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, v, 16);
        // Both digits must be used up: "0f" gives 15, while "4g" stops after the 4 and is refused.
        if (ec != std::errc() || p != hex.data() + 2 * i + 2) return std::nullopt;
        salt[i] = static_cast<uint8_t>(v);
    }
    return salt;
}

bool CipherKeyCache::FitsFile(std::string_view rawKey, const std::string& path) {
    const std::optional<Salt> salt = SaltOfRawKey(rawKey);
    return salt && salt == ReadSalt(path);
}

std::string CipherKeyCache::KeyFor(const std::string& path, std::string_view passphrase) {
    if (disabled_) return std::string(passphrase);
    const std::optional<Salt> fileSalt = ReadSalt(path);
    for (const Entry& e : entries_) {
        // A new file keeps its pending salt.
        if (e.path == path && e.passphrase == passphrase && (!fileSalt || *fileSalt == e.salt))
            return e.keyText;
    }

    Salt salt{};
    if (fileSalt) {
        salt = *fileSalt;
    } else if (!engine::Random::osBytes(salt)) {
        return std::string(passphrase);
    }
    std::array<uint8_t, kKeySize> key{};
    if (!Derive(passphrase, salt, key)) {
        if (Params().known) engine::log::warn("database: key derivation failed; keying with the passphrase");
        return std::string(passphrase);
    }
    Entry e;
    e.keyText = "x'";
    e.keyText += engine::text::hex(key);
    e.keyText += engine::text::hex(salt);
    e.keyText += '\'';
    key.fill(0);
    e.path = path;
    e.passphrase = std::string(passphrase);
    e.salt = salt;
    std::erase_if(entries_,
                  [&](const Entry& old) { return old.path == path && old.passphrase == passphrase; });
    if (entries_.size() >= kMaxEntries) entries_.erase(entries_.begin());
    entries_.push_back(std::move(e));
    return entries_.back().keyText;
}
