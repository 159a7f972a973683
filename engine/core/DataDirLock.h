#pragma once
// Holds a data folder for this process, so that two copies of a program never share one: an
// advisory lock (flock) on "<folder>/.lock", taken before anything else in the folder is read or
// written. It is released when the last holder in this process goes, and by the system when the
// process dies, so a killed run leaves no stale lock. The descriptor is not inherited by child
// processes. Apps of one process on the same folder share one hold.
#include <filesystem>
#include <memory>

namespace engine {

class DataDirLock {
public:
    enum class State {
        Unlocked,  // nothing tried, or the lock file could not be opened or locked (logged)
        Held,
        InUse,  // another process holds the folder
    };

    static constexpr const char* kFileName = ".lock";

    DataDirLock() = default;
    // Tries once, without waiting.
    explicit DataDirLock(const std::filesystem::path& folder);

    State state() const { return state_; }

    struct Hold;

private:
    std::shared_ptr<Hold> hold_;
    State state_ = State::Unlocked;
};

}  // namespace engine
