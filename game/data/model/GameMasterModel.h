/*
 * Gathers the game master's table access objects in one model, so they are cached and saved as a
 * set. The three overrides handle reading from the database, taking over downloaded JSON and
 * saving, while ForEachTable gives generic code one way to visit the tables. Download, inherited
 * from MasterModel, calls CacheFromJson first and SaveAllCache only if that succeeded.
 */
#pragma once
// The game master: every tuning, text, stage and skin table. Downloaded when its version
// changes, otherwise read from the database.
#include <nlohmann/json.hpp>

#include "game/data/master/character/BoxCoinDAO.h"
#include "game/data/master/character/NpcDAO.h"
#include "game/data/master/character/NpcNameDAO.h"
#include "game/data/master/character/SkinDAO.h"
#include "game/data/master/config/AbTestDAO.h"
#include "game/data/master/config/IapProductDAO.h"
#include "game/data/master/config/ParameterDAO.h"
#include "game/data/master/config/PushDAO.h"
#include "game/data/master/config/SdkIdsDAO.h"
#include "game/data/master/config/TenjinEventDAO.h"
#include "game/data/master/config/WordDAO.h"
#include "game/data/master/gimmick/AfterGimmickDAO.h"
#include "game/data/master/gimmick/GimmickDAO.h"
#include "game/data/master/gimmick/GoalGimmickDAO.h"
#include "game/data/master/privacy/GdprPartnerLinkDAO.h"
#include "game/data/master/privacy/PrivacySettingParamDAO.h"
#include "game/data/master/privacy/RegionDAO.h"
#include "game/data/master/stage/BgDAO.h"
#include "game/data/master/stage/ColorDAO.h"
#include "game/data/master/stage/FieldDAO.h"
#include "game/data/master/stage/StageContentDAO.h"
#include "game/data/master/stage/StageDAO.h"
#include "game/data/master/stage/StageOrderDAO.h"
#include "game/data/master/stage/WeatherDAO.h"
#include "game/data/model/MasterModel.h"

class GameMasterModel : public MasterModel {
public:
    MasterType _masterType() const override { return MasterType::Game; }

    // The tables are held by value, so they live exactly as long as the model. A new table needs
    // its include, a member here and a call in ForEachTable; a member without that call is skipped
    // by every walk.
    WordDAO Word;
    ParameterDAO Parameter;
    AbTestDAO AbTest;
    SdkIdsDAO SdkIds;
    TenjinEventDAO TenjinEvent;
    PushDAO Push;
    IapProductDAO IapProduct;
    StageOrderDAO StageOrder;
    StageDAO Stage;
    StageContentDAO StageContent;
    FieldDAO Field;
    ColorDAO Color;
    GimmickDAO Gimmick;
    AfterGimmickDAO AfterGimmick;
    WeatherDAO Weather;
    GoalGimmickDAO GoalGimmick;
    NpcDAO Npc;
    NpcNameDAO NpcName;
    BgDAO Bg;
    SkinDAO Skin;
    BoxCoinDAO BoxCoin;
    GdprPartnerLinkDAO GdprPartnerLink;
    PrivacySettingParamDAO PrivacySettingParam;
    RegionDAO Region;

    bool CacheFromDB() override;
    bool CacheFromJson(const nlohmann::json& json) override;
    int SaveAllCache() override;

    // Calls f on every table access object, in table order.
    template <typename F>
    void ForEachTable(F&& f) {
        // Each table has its own type, so f must accept them all, for example as a generic lambda.
        // Its return value is discarded and the walk does not stop early, so an f that can fail
        // has to keep its result in captured state.
        f(Word);
        f(Parameter);
        f(AbTest);
        f(SdkIds);
        f(TenjinEvent);
        f(Push);
        f(IapProduct);
        f(StageOrder);
        f(Stage);
        f(StageContent);
        f(Field);
        f(Color);
        f(Gimmick);
        f(AfterGimmick);
        f(Weather);
        f(GoalGimmick);
        f(Npc);
        f(NpcName);
        f(Bg);
        f(Skin);
        f(BoxCoin);
        f(GdprPartnerLink);
        f(PrivacySettingParam);
        f(Region);
    }
};
