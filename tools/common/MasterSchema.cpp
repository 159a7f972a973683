#include "tools/common/MasterSchema.h"

#include <array>

namespace tools {
namespace {

constexpr ColumnType I = ColumnType::Int;
constexpr ColumnType F = ColumnType::Float;
constexpr ColumnType S = ColumnType::String;

constexpr std::array<ColumnDef, 6> kVersionInfo{{{"id", I},
                                                 {"min_version_ios", S},
                                                 {"min_version_android", S},
                                                 {"force_update_link_ios", S},
                                                 {"force_update_link_android", S},
                                                 {"every_time_update", I}}};
constexpr std::array<ColumnDef, 4> kReleasedMaster{
    {{"id", I}, {"app_version", S}, {"ios_master_version", I}, {"android_master_version", I}}};

constexpr std::array<ColumnDef, 3> kWord{{{"id", I}, {"keyword", S}, {"text", S}}};
constexpr std::array<ColumnDef, 3> kParameter{{{"id", I}, {"keyword", S}, {"number", F}}};
constexpr std::array<ColumnDef, 3> kAbTest{{{"id", I}, {"keyword", S}, {"is_test", I}}};
constexpr std::array<ColumnDef, 4> kSdkIds{{{"id", I}, {"keyword", S}, {"ios", S}, {"android", S}}};
constexpr std::array<ColumnDef, 2> kTenjinEvent{{{"id", I}, {"order_id", I}}};
constexpr std::array<ColumnDef, 4> kPush{{{"id", I}, {"time", I}, {"title", S}, {"desc", S}}};
constexpr std::array<ColumnDef, 5> kIapProduct{
    {{"id", I}, {"iap_id", I}, {"product_id", S}, {"product_id_debug", S}, {"amount", I}}};
constexpr std::array<ColumnDef, 10> kStageOrder{{{"id", I},
                                                 {"stage_id", I},
                                                 {"coin", I},
                                                 {"normal_skin_parameter", I},
                                                 {"item_parameter", I},
                                                 {"is_show_ads", I},
                                                 {"is_show_start_ads", I},
                                                 {"is_show_start_ads_on_home", I},
                                                 {"auto_ad_interval", F},
                                                 {"is_npc_enter_goal", I}}};
constexpr std::array<ColumnDef, 4> kStage{{{"id", I}, {"bg_id", I}, {"npc_id_list", S}, {"goal_gimmick_id", I}}};
constexpr std::array<ColumnDef, 19> kStageContent{{{"id", I},
                                                   {"stage_id", I},
                                                   {"field_id", I},
                                                   {"gimmick_id", I},
                                                   {"after_gimmick_id", I},
                                                   {"is_show_ads_flag", I},
                                                   {"is_show_speedup", I},
                                                   {"is_show_shortcut", I},
                                                   {"is_show_needle", I},
                                                   {"plus_gate_value", I},
                                                   {"minus_gate_value", I},
                                                   {"mult_gate_rate", F},
                                                   {"divided_gate_value", I},
                                                   {"field_color_id", I},
                                                   {"npc_id_list", S},
                                                   {"warp_npc_block_count_list", S},
                                                   {"warp_npc_advantage", S},
                                                   {"player_block_rate", F},
                                                   {"weather_id", I}}};
constexpr std::array<ColumnDef, 2> kNamed{{{"id", I}, {"name", S}}};
constexpr std::array<ColumnDef, 2> kColor{{{"id", I}, {"code", S}}};
constexpr std::array<ColumnDef, 11> kNpc{{{"id", I},
                                          {"research_min_block_count", I},
                                          {"research_max_block_count", I},
                                          {"limit_block_count", I},
                                          {"research_near_block_count", I},
                                          {"research_far_block_count", I},
                                          {"pick_up_rate", F},
                                          {"move_speed", F},
                                          {"change_direction_speed", F},
                                          {"chase_probability", F},
                                          {"next_gimmick_move_limit", I}}};
constexpr std::array<ColumnDef, 2> kNpcName{{{"id", I}, {"npc_name", S}}};
constexpr std::array<ColumnDef, 6> kSkin{{{"id", I},
                                           {"name", S},
                                           {"skin_type", I},
                                           {"sort_order", I},
                                           {"release_order", I},
                                           {"coin", I}}};
constexpr std::array<ColumnDef, 2> kBoxCoin{{{"id", I}, {"coin", I}}};
constexpr std::array<ColumnDef, 3> kGdprPartnerLink{{{"id", I}, {"title", S}, {"url", S}}};
constexpr std::array<ColumnDef, 3> kPrivacySettingParam{{{"id", I}, {"keyword", S}, {"param_01", S}}};
constexpr std::array<ColumnDef, 3> kRegion{{{"id", I}, {"keyword", S}, {"params", S}}};

constexpr MasterKind V = MasterKind::Version;
constexpr MasterKind G = MasterKind::Game;

constexpr std::array<TableDef, 26> kTables{{
    {"version_info", V, kVersionInfo},
    {"released_master", V, kReleasedMaster},
    {"word", G, kWord},
    {"parameter", G, kParameter},
    {"ab_test", G, kAbTest},
    {"sdk_ids", G, kSdkIds},
    {"tenjin_event", G, kTenjinEvent},
    {"push", G, kPush},
    {"iap_product", G, kIapProduct},
    {"stage_order", G, kStageOrder},
    {"stage", G, kStage},
    {"stage_content", G, kStageContent},
    {"field", G, kNamed},
    {"color", G, kColor},
    {"gimmick", G, kNamed},
    {"after_gimmick", G, kNamed},
    {"weather", G, kNamed},
    {"goal_gimmick", G, kNamed},
    {"npc", G, kNpc},
    {"npc_name", G, kNpcName},
    {"bg", G, kNamed},
    {"skin", G, kSkin},
    {"box_coin", G, kBoxCoin},
    {"gdpr_partner_link", G, kGdprPartnerLink},
    {"privacy_setting_param", G, kPrivacySettingParam},
    {"region", G, kRegion},
}};

}  // namespace

std::span<const TableDef> MasterTables() { return kTables; }

const TableDef* FindTable(std::string_view name) {
    for (const TableDef& t : kTables)
        if (t.name == name) return &t;
    return nullptr;
}

std::string_view TypeName(ColumnType type) {
    switch (type) {
        case ColumnType::Int: return "int";
        case ColumnType::Float: return "float";
        case ColumnType::String: return "string";
    }
    return "string";
}

std::string_view MasterName(MasterKind kind) { return kind == MasterKind::Version ? "version" : "game"; }

}  // namespace tools
