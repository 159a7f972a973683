#pragma once
// The version master: minimum app versions and the released masters. Downloaded on every run.
#include <nlohmann/json.hpp>

#include "game/data/master/version/ReleasedMasterDAO.h"
#include "game/data/master/version/VersionInfoDAO.h"
#include "game/data/model/MasterModel.h"

class VersionMasterModel : public MasterModel {
public:
    MasterType _masterType() const override { return MasterType::Version; }

    VersionInfoDAO VersionInfo;
    ReleasedMasterDAO ReleasedMaster;

    bool CacheFromDB() override;
    bool CacheFromJson(const nlohmann::json& json) override;
    int SaveAllCache() override;

    // Calls f on every table access object, in table order.
    template <typename F>
    void ForEachTable(F&& f) {
        f(VersionInfo);
        f(ReleasedMaster);
    }
};
