/*
 * Holds compile-time text only. It neither reads the remote configuration nor checks that a value
 * is one of these names, so both are up to the code that uses them.
 */
#pragma once
// Master-data environments and the remote-configuration key that names one.
#include <string_view>

class GlobalMasterEnv {
public:
    // The name a setting is looked up by, not an environment, so it is no valid choice beside the
    // names below.
    static constexpr std::string_view Key = "masterEnv";
    static constexpr std::string_view Dev = "dev";
    static constexpr std::string_view Stg = "stg";
    static constexpr std::string_view Prd = "prd";
    // The test names differ only in their last letter, and string_view compares case: "testa" does
    // not equal "testA".
    static constexpr std::string_view TestA = "testA";
    static constexpr std::string_view TestB = "testB";
    static constexpr std::string_view TestC = "testC";
    static constexpr std::string_view TestD = "testD";
    static constexpr std::string_view TestE = "testE";
    static constexpr std::string_view TestF = "testF";
    static constexpr std::string_view TestG = "testG";
    static constexpr std::string_view TestH = "testH";
    static constexpr std::string_view TestI = "testI";
    static constexpr std::string_view TestJ = "testJ";
    static constexpr std::string_view TestK = "testK";
    static constexpr std::string_view TestL = "testL";
    static constexpr std::string_view TestM = "testM";
    static constexpr std::string_view TestN = "testN";
    static constexpr std::string_view TestO = "testO";
    // "prd" + Ctrl from the remote configuration means "prd".
    static constexpr std::string_view Ctrl = "Ctrl";
    static constexpr std::string_view Old = "old";
    static constexpr std::string_view New = "new";
};
