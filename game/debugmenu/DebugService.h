#pragma once
// The debug menu's few settings. The ad debug mode, the forced master update and the master
// environment live in the debug preferences (Prefs); the manual clock lives in the key-value save
// store beside the game's own flags.
//
// Nothing outside the menu reads any of them: ads still show, the restart uses the environment the
// normal start-up chooses, and the game clock (QFTimeUtil::GetNow) is never offset.
#include <cstdint>
#include <string>
#include <string_view>

namespace DebugMenu {

class DebugService {
public:
    DebugService() = delete;

    static constexpr std::string_view IsDebugRemoveAdModeKey = "IsDebugRemoveAdMode";
    static constexpr std::string_view IsForceUpdateMasterKey = "IsForceUpdateMaster";
    static constexpr std::string_view MasterEnvKey = "MasterEnv";
    static constexpr std::string_view IsManualDateTimeKey = "isManualDateTime";
    static constexpr std::string_view ManualDiffTimeKey = "manualDiffTime";

    static bool IsDebugRemoveAdMode();
    static void SetIsDebugRemoveAdMode(bool value);
    static bool IsForceUpdateMaster();
    static void SetIsForceUpdateMaster(bool value);
    // "dev" until set.
    static std::string MasterEnv();
    static void SetMasterEnv(std::string_view env);

    // False, stored on the first read, until set.
    static bool IsManualDateTime();
    static void SetManualDateTime(bool isManual, int64_t manualDiffTIme);
    // Seconds; 0 when absent.
    static int64_t GetManualDiffTime();
};

}  // namespace DebugMenu
