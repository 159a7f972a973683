#pragma once
// SQLCipher derives the page key from the passphrase and the file's salt with PBKDF2 (tens of
// thousands of rounds, ~40 ms) at every keying. Since every database operation opens and keys
// the file anew, this class derives the key once per (file, passphrase, salt) and hands out
// SQLCipher's raw-key form "x'<key><salt>'" instead, which skips the derivation and yields the
// very same file: it still opens with the passphrase. The raw key can be kept between runs
// (beside the passphrase, as secret as it); it fits only a file with the same salt.
//
// The derivation uses the PBKDF2 of the crypto library that SQLCipher itself is linked with,
// found at run time. Where it is not there, or a derived key ever fails where the passphrase
// works, the cache steps aside and the passphrase is handed out as it is.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CipherKeyCache {
public:
    static constexpr size_t kSaltSize = 16;
    static constexpr size_t kKeySize = 32;
    using Salt = std::array<uint8_t, kSaltSize>;

    // The text to hand to sqlite3_key for the file at path when it is keyed with passphrase: the
    // raw-key form when it can be derived, else the passphrase. A new (empty) file gets a fresh
    // random salt, kept until the file carries it. Each (file, passphrase, salt) is derived once.
    std::string KeyFor(const std::string& path, std::string_view passphrase);

    // True when keyText is a raw key this cache made (as opposed to the passphrase).
    static bool IsRawKey(std::string_view keyText);
    // True when rawKey is a raw key made for the salt the file at path carries now.
    static bool FitsFile(std::string_view rawKey, const std::string& path);

    // A derived key has opened a file: derivations are known to match SQLCipher's, so a derived
    // key that fails later means a wrong passphrase, not a wrong derivation.
    void MarkVerified() { verified_ = true; }
    bool Verified() const { return verified_; }

    // Stop handing out raw keys for the rest of the run.
    void Disable();
    bool Enabled() const { return !disabled_; }

    // The salt at the head of an SQLCipher file; nullopt when the file is missing, shorter, or
    // not a regular file.
    static std::optional<Salt> ReadSalt(const std::string& path);

    // Number of key derivations run so far (for measurements).
    int Derivations() const { return derivations_; }

private:
    struct Entry {
        std::string path;
        std::string passphrase;
        Salt salt{};
        std::string keyText;
    };
    bool Derive(std::string_view passphrase, const Salt& salt, std::array<uint8_t, kKeySize>& out);

    // Both key copies may be tried on every open, so more than one passphrase is kept.
    static constexpr size_t kMaxEntries = 4;
    std::vector<Entry> entries_;  // most recently made last
    bool disabled_ = false;
    bool verified_ = false;
    int derivations_ = 0;
};
