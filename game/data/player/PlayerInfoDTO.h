/*
 * Maps the player's settings, progress and consent flags to one wide table row. The struct holds
 * the values in memory, and Columns links each member to its column name, type and default
 * literal. Code that walks Columns, such as QueryBuilder::CreateDataList, therefore needs no
 * knowledge of the single fields. A new field needs a member, a column entry and a larger array
 * size.
 */
#pragma once
// The player profile: one row, id 1. Its first-launch values are the column defaults of the seed
// row.
#include <array>
#include <cstdint>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/PlayerBaseDTO.h"

struct PlayerInfoDTO : PlayerBaseDTO {
    int Id = 0;
    // Empty in a fresh struct but '0.0.0' as column default; the inner single quotes belong to the
    // SQL literal.
    std::string OldAppVersion;
    int GameVersion = 0;
    // Both volumes are floats in Real columns; FieldText writes them in their shortest round-trip
    // form.
    float SeVolume = 0;
    float BgmVolume = 0;
    // The flags of this record sit in Integer columns with default 0, which matches the false they
    // start with here.
    bool EnableReview = false;
    bool EnableNoti = false;
    bool EnableSound = false;
    bool EnableVibe = false;
    int Key = 0;
    int Coin = 0;
    bool IsFirstReview = false;
    int ClearCountForReview = 0;
    bool IsTutorial = false;
    bool IsPushOnAppealed = false;
    // The column default is the literal 0 and not an empty text, so an empty name cannot be taken
    // as the sign of a row filled from defaults. MasterEnv and UserId have the same default.
    std::string PlayerName;
    bool IsAgreeServiceTerms = false;
    // Held in 64 bits because a time value may not fit an int; the column type is Integer, as for
    // the int fields.
    int64_t LastFullScreenAdWatchedAt = 0;
    std::string MasterEnv;
    int CurrentStageNum = 0;
    int PlayerSkinId = 0;
    int PlayerNormalSkinParamCount = 0;
    int PlayerItemId = 0;
    int PlayerItemParamCount = 0;
    int64_t GameStartedAt = 0;
    bool IsShareMyData = false;
    bool IsLaunchFirst = false;
    int LastSendStartOrderId = 0;
    int SkinAppealCount = 0;
    std::string UserId;
    int64_t FirstBootTime = 0;

    // Compares member by member, so a field added later is covered without further work. The
    // volumes compare exactly, and a NaN in one would make a record unequal to itself.
    bool operator==(const PlayerInfoDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<PlayerInfoDTO>, 31> Columns;
};

// The order here is the order of the lists CreateDataList gives, so texts and column names match
// by position only while both follow this array.
inline constexpr std::array<game::Column<PlayerInfoDTO>, 31> PlayerInfoDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &PlayerInfoDTO::Id},
    {"old_app_version", AttrType::Text, "'0.0.0'", &PlayerInfoDTO::OldAppVersion},
    {"game_version", AttrType::Integer, "0", &PlayerInfoDTO::GameVersion},
    {"se_volume", AttrType::Real, "0", &PlayerInfoDTO::SeVolume},
    {"bgm_volume", AttrType::Real, "0", &PlayerInfoDTO::BgmVolume},
    {"enable_review", AttrType::Integer, "0", &PlayerInfoDTO::EnableReview},
    {"enable_noti", AttrType::Integer, "0", &PlayerInfoDTO::EnableNoti},
    {"enable_sound", AttrType::Integer, "0", &PlayerInfoDTO::EnableSound},
    {"enable_vibe", AttrType::Integer, "0", &PlayerInfoDTO::EnableVibe},
    {"key", AttrType::Integer, "0", &PlayerInfoDTO::Key},
    {"coin", AttrType::Integer, "0", &PlayerInfoDTO::Coin},
    {"is_first_review", AttrType::Integer, "0", &PlayerInfoDTO::IsFirstReview},
    {"clear_count_for_review", AttrType::Integer, "0", &PlayerInfoDTO::ClearCountForReview},
    {"is_tutorial", AttrType::Integer, "0", &PlayerInfoDTO::IsTutorial},
    {"is_push_on_appealed", AttrType::Integer, "0", &PlayerInfoDTO::IsPushOnAppealed},
    {"player_name", AttrType::Text, "0", &PlayerInfoDTO::PlayerName},
    {"is_agree_service_terms", AttrType::Integer, "0", &PlayerInfoDTO::IsAgreeServiceTerms},
    {"last_full_screen_ad_watched_at", AttrType::Integer, "0", &PlayerInfoDTO::LastFullScreenAdWatchedAt},
    {"master_env", AttrType::Text, "0", &PlayerInfoDTO::MasterEnv},
    {"current_stage_num", AttrType::Integer, "0", &PlayerInfoDTO::CurrentStageNum},
    {"player_skin_id", AttrType::Integer, "0", &PlayerInfoDTO::PlayerSkinId},
    {"player_normal_skin_param_count", AttrType::Integer, "0", &PlayerInfoDTO::PlayerNormalSkinParamCount},
    {"player_item_id", AttrType::Integer, "0", &PlayerInfoDTO::PlayerItemId},
    {"player_item_param_count", AttrType::Integer, "0", &PlayerInfoDTO::PlayerItemParamCount},
    {"game_started_at", AttrType::Integer, "0", &PlayerInfoDTO::GameStartedAt},
    {"is_share_my_data", AttrType::Integer, "0", &PlayerInfoDTO::IsShareMyData},
    {"is_launch_first", AttrType::Integer, "0", &PlayerInfoDTO::IsLaunchFirst},
    {"last_send_start_order_id", AttrType::Integer, "0", &PlayerInfoDTO::LastSendStartOrderId},
    {"skin_appeal_count", AttrType::Integer, "0", &PlayerInfoDTO::SkinAppealCount},
    {"user_id", AttrType::Text, "0", &PlayerInfoDTO::UserId},
    {"first_boot_time", AttrType::Integer, "0", &PlayerInfoDTO::FirstBootTime},
}};
// Guards the names that QueryBuilder splices unquoted into statements.
static_assert(game::ValidColumns(PlayerInfoDTO::Columns));
