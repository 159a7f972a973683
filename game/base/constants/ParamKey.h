#pragma once
// Keywords of the master table Parameter that the game reads, named as they stand in the table.
// Read them through ParameterService: GetFlag, GetInt or GetParam.
#include <string_view>

class ParamKey {
public:
    // Services: reviews, full-screen ads, attribution events, random orders.
    static constexpr std::string_view after_update_can_review_Android = "after_update_can_review_Android";
    static constexpr std::string_view can_review_Android = "can_review_Android";
    static constexpr std::string_view clear_count_for_review = "clear_count_for_review";
    static constexpr std::string_view fullscreen_ad_interval = "fullscreen_ad_interval";
    static constexpr std::string_view fullscreen_ad_rate = "fullscreen_ad_rate";
    static constexpr std::string_view fullscreen_ad_show_game_start_time =
        "fullscreen_ad_show_game_start_time";
    static constexpr std::string_view interval_tenjin_clear_event = "interval_tenjin_clear_event";
    static constexpr std::string_view random_auto_ad_interval = "random_auto_ad_interval";
    static constexpr std::string_view random_order_coin = "random_order_coin";
    static constexpr std::string_view random_order_item_parameter = "random_order_item_parameter";
    static constexpr std::string_view random_order_normal_skin_parameter =
        "random_order_normal_skin_parameter";
    static constexpr std::string_view random_order_start_ad = "random_order_start_ad";
    static constexpr std::string_view random_order_start_ad_on_home = "random_order_start_ad_on_home";
    static constexpr std::string_view random_release_mix_stage_order = "random_release_mix_stage_order";
    static constexpr std::string_view random_stage_queue_count = "random_stage_queue_count";
    static constexpr std::string_view reward_video_ad_result_timeout = "reward_video_ad_result_timeout";

    // The race: blocks, camera, gimmicks, transfers, goal, movement, skins on the runner.
    static constexpr std::string_view block_depth_interval = "block_depth_interval";
    static constexpr std::string_view block_interval_respawn_time = "block_interval_respawn_time";
    static constexpr std::string_view block_jump_move_time = "block_jump_move_time";
    static constexpr std::string_view block_jump_power = "block_jump_power";
    static constexpr std::string_view block_scale_duration = "block_scale_duration";
    static constexpr std::string_view block_scale_enable = "block_scale_enable";
    static constexpr std::string_view block_scale_rate = "block_scale_rate";
    static constexpr std::string_view block_scale_time = "block_scale_time";
    static constexpr std::string_view block_width_interval = "block_width_interval";
    static constexpr std::string_view bridge_only_gimmick_move_speed = "bridge_only_gimmick_move_speed";
    static constexpr std::string_view cam_aim_offset_x = "cam_aim_offset_x";
    static constexpr std::string_view cam_aim_offset_y = "cam_aim_offset_y";
    static constexpr std::string_view cam_aim_offset_z = "cam_aim_offset_z";
    static constexpr std::string_view cam_follow_offset_x = "cam_follow_offset_x";
    static constexpr std::string_view cam_follow_offset_y = "cam_follow_offset_y";
    static constexpr std::string_view cam_follow_offset_z = "cam_follow_offset_z";
    static constexpr std::string_view car_gimmick_aftor_jump_duration = "car_gimmick_aftor_jump_duration";
    static constexpr std::string_view car_gimmick_aftor_slope_duration = "car_gimmick_aftor_slope_duration";
    static constexpr std::string_view car_gimmick_clear_count_l = "car_gimmick_clear_count_l";
    static constexpr std::string_view car_gimmick_clear_count_m = "car_gimmick_clear_count_m";
    static constexpr std::string_view car_gimmick_clear_count_s = "car_gimmick_clear_count_s";
    static constexpr std::string_view car_gimmick_clear_duration_l = "car_gimmick_clear_duration_l";
    static constexpr std::string_view car_gimmick_clear_duration_m = "car_gimmick_clear_duration_m";
    static constexpr std::string_view car_gimmick_clear_duration_s = "car_gimmick_clear_duration_s";
    static constexpr std::string_view character_tail_effect_count = "character_tail_effect_count";
    static constexpr std::string_view character_tail_effect_enable = "character_tail_effect_enable";
    static constexpr std::string_view drill_gimmick_consume_distance = "drill_gimmick_consume_distance";
    static constexpr std::string_view drill_gimmick_move_speed = "drill_gimmick_move_speed";
    static constexpr std::string_view elevator_gimmick_consume_distance = "elevator_gimmick_consume_distance";
    static constexpr std::string_view elevator_gimmick_max_move_speed = "elevator_gimmick_max_move_speed";
    static constexpr std::string_view elevator_gimmick_min_move_speed = "elevator_gimmick_min_move_speed";
    static constexpr std::string_view elevator_gimmick_move_speed = "elevator_gimmick_move_speed";
    static constexpr std::string_view elevator_gimmick_speed_rate = "elevator_gimmick_speed_rate";
    static constexpr std::string_view field_depth_padding = "field_depth_padding";
    static constexpr std::string_view field_width_padding = "field_width_padding";
    static constexpr std::string_view goal_cam_aim_offset_x = "goal_cam_aim_offset_x";
    static constexpr std::string_view goal_cam_aim_offset_y = "goal_cam_aim_offset_y";
    static constexpr std::string_view goal_cam_aim_offset_z = "goal_cam_aim_offset_z";
    static constexpr std::string_view goal_cam_follow_offset_x = "goal_cam_follow_offset_x";
    static constexpr std::string_view goal_cam_follow_offset_y = "goal_cam_follow_offset_y";
    static constexpr std::string_view goal_cam_follow_offset_z = "goal_cam_follow_offset_z";
    static constexpr std::string_view gondora_speed = "gondora_speed";
    static constexpr std::string_view is_gate_block_respawn = "is_gate_block_respawn";
    static constexpr std::string_view is_gate_hide_block = "is_gate_hide_block";
    static constexpr std::string_view is_gate_npc_hit = "is_gate_npc_hit";
    static constexpr std::string_view limit_block_count = "limit_block_count";
    static constexpr std::string_view limit_scale_block_count = "limit_scale_block_count";
    static constexpr std::string_view motorcycle_gimmick_consume_distance =
        "motorcycle_gimmick_consume_distance";
    static constexpr std::string_view motorcycle_gimmick_move_speed = "motorcycle_gimmick_move_speed";
    static constexpr std::string_view move_speed = "move_speed";
    static constexpr std::string_view move_speedup_rate = "move_speedup_rate";
    static constexpr std::string_view move_speedup_time = "move_speedup_time";
    static constexpr std::string_view mowing_gimmick_consume_distance = "mowing_gimmick_consume_distance";
    static constexpr std::string_view mowing_gimmick_move_speed = "mowing_gimmick_move_speed";
    static constexpr std::string_view normal_goal_ball_speed = "normal_goal_ball_speed";
    static constexpr std::string_view normal_goal_consume_count = "normal_goal_consume_count";
    static constexpr std::string_view normal_goal_gim_cam_aim_offset_x = "normal_goal_gim_cam_aim_offset_x";
    static constexpr std::string_view normal_goal_gim_cam_aim_offset_y = "normal_goal_gim_cam_aim_offset_y";
    static constexpr std::string_view normal_goal_gim_cam_aim_offset_z = "normal_goal_gim_cam_aim_offset_z";
    static constexpr std::string_view normal_goal_gim_cam_follow_offset_x =
        "normal_goal_gim_cam_follow_offset_x";
    static constexpr std::string_view normal_goal_gim_cam_follow_offset_y =
        "normal_goal_gim_cam_follow_offset_y";
    static constexpr std::string_view normal_goal_gim_cam_follow_offset_z =
        "normal_goal_gim_cam_follow_offset_z";
    static constexpr std::string_view normal_goal_rate_interval = "normal_goal_rate_interval";
    static constexpr std::string_view normal_goal_speed = "normal_goal_speed";
    static constexpr std::string_view normal_goal_speed_effect_enable_count =
        "normal_goal_speed_effect_enable_count";
    static constexpr std::string_view npc_acceleration = "npc_acceleration";
    static constexpr std::string_view npc_angular_speed = "npc_angular_speed";
    static constexpr std::string_view rotate_speed = "rotate_speed";
    static constexpr std::string_view ship_gimmick_consume_distance = "ship_gimmick_consume_distance";
    static constexpr std::string_view ship_gimmick_max_move_speed = "ship_gimmick_max_move_speed";
    static constexpr std::string_view ship_gimmick_min_move_speed = "ship_gimmick_min_move_speed";
    static constexpr std::string_view ship_gimmick_move_speed = "ship_gimmick_move_speed";
    static constexpr std::string_view ship_gimmick_speed_rate = "ship_gimmick_speed_rate";
    static constexpr std::string_view should_move_by_navmesh = "should_move_by_navmesh";
    static constexpr std::string_view show_tutorial_arrow_stage = "show_tutorial_arrow_stage";
    static constexpr std::string_view skin_change_count_2 = "skin_change_count_2";
    static constexpr std::string_view skin_change_count_3 = "skin_change_count_3";
    static constexpr std::string_view skin_change_count_4 = "skin_change_count_4";
    static constexpr std::string_view skin_default_scale = "skin_default_scale";
    static constexpr std::string_view skin_scale_diff = "skin_scale_diff";
    static constexpr std::string_view slope_jump_duration = "slope_jump_duration";
    static constexpr std::string_view slope_jump_power = "slope_jump_power";
    static constexpr std::string_view slope_jump_slope_speed = "slope_jump_slope_speed";
    static constexpr std::string_view trampoline_jump_duration = "trampoline_jump_duration";
    static constexpr std::string_view trolley_first_duration = "trolley_first_duration";
    static constexpr std::string_view trolley_jump_duration = "trolley_jump_duration";
    static constexpr std::string_view trolley_jump_power = "trolley_jump_power";
    static constexpr std::string_view trolley_last_duration = "trolley_last_duration";
    static constexpr std::string_view trolley_middle_duration = "trolley_middle_duration";

    // Race and screens.
    static constexpr std::string_view boost_start_block_count = "boost_start_block_count";

    // Screens and flow: coins, defaults, automatic ads and popups, session rewards.
    static constexpr std::string_view clear_bonus_rate = "clear_bonus_rate";
    static constexpr std::string_view clear_get_bonus_coin_mult = "clear_get_bonus_coin_mult";
    static constexpr std::string_view clear_get_normal_coin_mult = "clear_get_normal_coin_mult";
    static constexpr std::string_view default_skin_id = "default_skin_id";
    static constexpr std::string_view default_sound_enable = "default_sound_enable";
    static constexpr std::string_view default_vibe_enable = "default_vibe_enable";
    static constexpr std::string_view gameover_get_normal_coin_mult = "gameover_get_normal_coin_mult";
    static constexpr std::string_view get_skin_coin = "get_skin_coin";
    static constexpr std::string_view get_treasure_box_item = "get_treasure_box_item";
    static constexpr std::string_view home_auto_ad_interval = "home_auto_ad_interval";
    static constexpr std::string_view home_leave_ad_interval = "home_leave_ad_interval";
    static constexpr std::string_view ingame_leave_ad_interval = "ingame_leave_ad_interval";
    static constexpr std::string_view interval_auto_skin_reward_time = "interval_auto_skin_reward_time";
    static constexpr std::string_view session_reward_coin = "session_reward_coin";
    static constexpr std::string_view session_reward_coin_mult = "session_reward_coin_mult";
    static constexpr std::string_view session_reward_interval = "session_reward_interval";
    static constexpr std::string_view show_after_lose_ad = "show_after_lose_ad";
    static constexpr std::string_view show_after_win_ad = "show_after_win_ad";
    static constexpr std::string_view show_auto_first_home = "show_auto_first_home";
    static constexpr std::string_view show_auto_lose_ad = "show_auto_lose_ad";
    static constexpr std::string_view show_auto_lose_return_home = "show_auto_lose_return_home";
    static constexpr std::string_view show_auto_return_session_reward_popup =
        "show_auto_return_session_reward_popup";
    static constexpr std::string_view show_auto_session_reward_popup = "show_auto_session_reward_popup";
    static constexpr std::string_view show_auto_session_reward_timer_complete =
        "show_auto_session_reward_timer_complete";
    static constexpr std::string_view show_auto_skin_popup = "show_auto_skin_popup";
    static constexpr std::string_view show_auto_win_ad = "show_auto_win_ad";
    static constexpr std::string_view show_auto_win_return_home = "show_auto_win_return_home";
    static constexpr std::string_view show_before_lose_ad = "show_before_lose_ad";
    static constexpr std::string_view show_before_win_ad = "show_before_win_ad";
    static constexpr std::string_view show_first_normal_skin_popup = "show_first_normal_skin_popup";
    static constexpr std::string_view show_ingame_progress = "show_ingame_progress";
    static constexpr std::string_view show_ingame_return_home_btn = "show_ingame_return_home_btn";
    static constexpr std::string_view show_ingame_stage_text = "show_ingame_stage_text";
    static constexpr std::string_view show_interval_ads_over_preparation_stage =
        "show_interval_ads_over_preparation_stage";
    static constexpr std::string_view show_item_popup_by_item_param = "show_item_popup_by_item_param";
    static constexpr std::string_view show_normal_skin_popup_by_gift_param =
        "show_normal_skin_popup_by_gift_param";
    static constexpr std::string_view show_session_reward = "show_session_reward";
};
