/*
 * Expands one macro list twice at compile time, first into named constants and then into an array
 * of the same texts. VOLTKIN_PARAM_KEYS receives another macro as X and applies it to each entry,
 * so what an entry turns into is decided inside ParamKey, not in the list. A new keyword needs one
 * X(...) line, and each line of the list except the last must end in a backslash. Notes inside the
 * list have to be block comments: lines are joined before comments are removed, so a "//" would
 * swallow all entries after it. The macros are undefined after use, which leaves includers with
 * the class alone.
 */
#pragma once
// Keywords of the master table Parameter that the game reads, named as they stand in the table.
// Read them through ParameterService: GetFlag, GetInt or GetParam.
//
// The list below is the one place a keyword is written: each becomes a ParamKey member, and
// ParamKey::All holds every one (the master-data checks compare the table against it).
#include <string_view>

// clang-format off
#define VOLTKIN_PARAM_KEYS(X) \
    /* Services: reviews, full-screen ads, attribution events, random orders. */ \
    X(after_update_can_review_Android) \
    X(can_review_Android) \
    X(clear_count_for_review) \
    X(fullscreen_ad_interval) \
    X(fullscreen_ad_rate) \
    X(fullscreen_ad_show_game_start_time) \
    X(interval_tenjin_clear_event) \
    X(random_auto_ad_interval) \
    X(random_order_coin) \
    X(random_order_item_parameter) \
    X(random_order_normal_skin_parameter) \
    X(random_order_start_ad) \
    X(random_order_start_ad_on_home) \
    X(random_release_mix_stage_order) \
    X(random_stage_queue_count) \
    X(reward_video_ad_result_timeout) \
    /* The race: blocks, camera, gimmicks, transfers, goal, movement, skins on the runner. */ \
    X(block_depth_interval) \
    X(block_interval_respawn_time) \
    X(block_jump_move_time) \
    X(block_jump_power) \
    X(block_scale_duration) \
    X(block_scale_enable) \
    X(block_scale_rate) \
    X(block_scale_time) \
    X(block_width_interval) \
    X(bridge_only_gimmick_move_speed) \
    X(cam_aim_offset_x) \
    X(cam_aim_offset_y) \
    X(cam_aim_offset_z) \
    X(cam_follow_offset_x) \
    X(cam_follow_offset_y) \
    X(cam_follow_offset_z) \
    X(car_gimmick_aftor_jump_duration) \
    X(car_gimmick_aftor_slope_duration) \
    X(car_gimmick_clear_count_l) \
    X(car_gimmick_clear_count_m) \
    X(car_gimmick_clear_count_s) \
    X(car_gimmick_clear_duration_l) \
    X(car_gimmick_clear_duration_m) \
    X(car_gimmick_clear_duration_s) \
    X(character_tail_effect_count) \
    X(character_tail_effect_enable) \
    X(drill_gimmick_consume_distance) \
    X(drill_gimmick_move_speed) \
    X(elevator_gimmick_consume_distance) \
    X(elevator_gimmick_max_move_speed) \
    X(elevator_gimmick_min_move_speed) \
    X(elevator_gimmick_move_speed) \
    X(elevator_gimmick_speed_rate) \
    X(field_depth_padding) \
    X(field_width_padding) \
    X(goal_cam_aim_offset_x) \
    X(goal_cam_aim_offset_y) \
    X(goal_cam_aim_offset_z) \
    X(goal_cam_follow_offset_x) \
    X(goal_cam_follow_offset_y) \
    X(goal_cam_follow_offset_z) \
    X(gondora_speed) \
    X(is_gate_block_respawn) \
    X(is_gate_hide_block) \
    X(is_gate_npc_hit) \
    X(limit_block_count) \
    X(limit_scale_block_count) \
    X(motorcycle_gimmick_consume_distance) \
    X(motorcycle_gimmick_move_speed) \
    X(move_speed) \
    X(move_speedup_rate) \
    X(move_speedup_time) \
    X(mowing_gimmick_consume_distance) \
    X(mowing_gimmick_move_speed) \
    X(normal_goal_ball_speed) \
    X(normal_goal_consume_count) \
    X(normal_goal_gim_cam_aim_offset_x) \
    X(normal_goal_gim_cam_aim_offset_y) \
    X(normal_goal_gim_cam_aim_offset_z) \
    X(normal_goal_gim_cam_follow_offset_x) \
    X(normal_goal_gim_cam_follow_offset_y) \
    X(normal_goal_gim_cam_follow_offset_z) \
    X(normal_goal_rate_interval) \
    X(normal_goal_speed) \
    X(normal_goal_speed_effect_enable_count) \
    X(npc_acceleration) \
    X(npc_angular_speed) \
    X(rotate_speed) \
    X(ship_gimmick_consume_distance) \
    X(ship_gimmick_max_move_speed) \
    X(ship_gimmick_min_move_speed) \
    X(ship_gimmick_move_speed) \
    X(ship_gimmick_speed_rate) \
    X(should_move_by_navmesh) \
    X(show_tutorial_arrow_stage) \
    X(skin_change_count_2) \
    X(skin_change_count_3) \
    X(skin_change_count_4) \
    X(skin_default_scale) \
    X(skin_scale_diff) \
    X(slope_jump_duration) \
    X(slope_jump_power) \
    X(slope_jump_slope_speed) \
    X(trampoline_jump_duration) \
    X(trolley_first_duration) \
    X(trolley_jump_duration) \
    X(trolley_jump_power) \
    X(trolley_last_duration) \
    X(trolley_middle_duration) \
    /* Race and screens. */ \
    X(boost_start_block_count) \
    /* Screens and flow: coins, defaults, automatic ads and popups, session rewards. */ \
    X(clear_bonus_rate) \
    X(clear_get_bonus_coin_mult) \
    X(clear_get_normal_coin_mult) \
    X(default_skin_id) \
    X(default_sound_enable) \
    X(default_vibe_enable) \
    X(gameover_get_normal_coin_mult) \
    X(get_skin_coin) \
    X(get_treasure_box_item) \
    X(home_auto_ad_interval) \
    X(home_leave_ad_interval) \
    X(ingame_leave_ad_interval) \
    X(interval_auto_skin_reward_time) \
    X(session_reward_coin) \
    X(session_reward_coin_mult) \
    X(session_reward_interval) \
    X(show_after_lose_ad) \
    X(show_after_win_ad) \
    X(show_auto_first_home) \
    X(show_auto_lose_ad) \
    X(show_auto_lose_return_home) \
    X(show_auto_return_session_reward_popup) \
    X(show_auto_session_reward_popup) \
    X(show_auto_session_reward_timer_complete) \
    X(show_auto_skin_popup) \
    X(show_auto_win_ad) \
    X(show_auto_win_return_home) \
    X(show_before_lose_ad) \
    X(show_before_win_ad) \
    X(show_first_normal_skin_popup) \
    X(show_ingame_progress) \
    X(show_ingame_return_home_btn) \
    X(show_ingame_stage_text) \
    X(show_interval_ads_over_preparation_stage) \
    X(show_item_popup_by_item_param) \
    X(show_normal_skin_popup_by_gift_param) \
    X(show_session_reward)
// clang-format on

class ParamKey {
public:
// #name turns the entry's spelling into a string literal, so X(move_speed) becomes a member
// move_speed whose value is "move_speed". One spelling is thus both the C++ identifier and the
// text looked up in the table: changing a letter of an entry changes the lookup as well, and has
// to go together with the table. A keyword must also be a valid identifier, so one with a hyphen
// or a leading digit cannot be listed. The semicolon is part of this macro because the list puts
// nothing between its entries.
#define VOLTKIN_PARAM_KEY_MEMBER(name) static constexpr std::string_view name = #name;
    // The macro is passed by its bare name; without parentheses after it, it is not expanded until
    // the list applies it to an entry. An entry listed twice would declare the same member twice
    // and fail to compile, which also keeps All free of duplicates. An entry called All would
    // clash with the array below. The members can be used in any order, but a new entry in the
    // middle of the list shifts the array index of those after it, so refer to keywords by name
    // and not by position.
    VOLTKIN_PARAM_KEYS(VOLTKIN_PARAM_KEY_MEMBER)
#undef VOLTKIN_PARAM_KEY_MEMBER

    // Every keyword, in the order of the list.
    static constexpr std::string_view All[] = {
#define VOLTKIN_PARAM_KEY_ITEM(name) #name,
        VOLTKIN_PARAM_KEYS(VOLTKIN_PARAM_KEY_ITEM)
#undef VOLTKIN_PARAM_KEY_ITEM
    };
};

#undef VOLTKIN_PARAM_KEYS
