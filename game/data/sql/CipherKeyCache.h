#pragma once
// SQLCipher derives the page key from the passphrase and the file's salt with PBKDF2 (tens of
// thousands of rounds, ~40 ms) at every keying. Since every database operation opens and keys
// the file anew, this class derives the key once per (file, passphrase, salt) and hands out
// SQLCipher's raw-key form "x'<key><salt>'" instead, which skips the derivation and yields the
// very same file: it still opens with the passphrase. The raw key can be kept between runs
// (beside the passphrase, as secret as it); it is only used for a file with the same salt.
//
// The derivation uses the PBKDF2 of the crypto library that SQLCipher itself is linked with,
// found at run time. Where it is not there, or a derived key ever fails where the passphrase
// works, the cache steps aside and the passphrase is handed out as it is.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class CipherKeyCache {
public:
    static constexpr size_t kSaltSize = 16;
    static constexpr size_t kKeySize = 32;
    using Salt = std::array<uint8_t, kSaltSize>;

    // The text to hand to sqlite3_key for the file at path: the raw-key form when it can be
    // derived, else the passphrase. A new (empty) file gets a fresh random salt. storedRaw gives
    // a raw key kept from an earlier run (or empty); it is used without deriving when its salt
    // is the file's.
    std::string KeyFor(const std::string& path, std::string_view passphrase,
                       const std::function<std::string()>& storedRaw = {});
    // Forgets the key for the file, so the next KeyFor derives again (a stored raw key failed).
    void Forget() { valid_ = false; }
    // The raw key in use for path when it was derived this run and the file now carries its
    // salt, so it can be kept for later runs; empty otherwise.
    std::string RawKeyToStore(const std::string& path) const;
    void MarkStored() { stored_ = true; }
    // True when the key in use came from storedRaw.
    bool FromStore() const { return valid_ && fromStore_; }

    // True when keyText is a raw key this cache made (as opposed to the passphrase).
    static bool IsRawKey(std::string_view keyText);

    // A derived key has opened a file: derivations are known to match SQLCipher's, so a derived
    // key that fails later means a wrong passphrase, not a wrong derivation.
    void MarkVerified() { verified_ = true; }
    bool Verified() const { return verified_; }

    // Stop handing out raw keys for the rest of the run.
    void Disable();
    bool Enabled() const { return !disabled_; }

    // The salt at the head of an SQLCipher file; nullopt when the file is missing or shorter.
    static std::optional<Salt> ReadSalt(const std::string& path);

    // Number of key derivations run so far (for measurements).
    int Derivations() const { return derivations_; }

private:
    bool Derive(std::string_view passphrase, const Salt& salt, std::array<uint8_t, kKeySize>& out);

    std::string path_;
    std::string passphrase_;
    Salt salt_{};
    std::string keyText_;
    bool valid_ = false;
    bool disabled_ = false;
    bool verified_ = false;
    bool stored_ = false;
    bool fromStore_ = false;
    int derivations_ = 0;
};
