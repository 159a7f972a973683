#pragma once
// Keywords of the master table Word that the game reads, named as they stand in the table.
// Keys ending "_color_code" hold HTML colour codes for QFUtil::GetColorFromCode.
#include <string_view>

class WordKey {
public:
    // Gate colours.
    static constexpr std::string_view gate_Item_plus_color_code = "gate_Item_plus_color_code";
    static constexpr std::string_view gate_Item_minus_color_code = "gate_Item_minus_color_code";
    static constexpr std::string_view gate_Item_mult_color_code = "gate_Item_mult_color_code";
    static constexpr std::string_view gate_Item_divided_color_code = "gate_Item_divided_color_code";

    // Contact and data-deletion mails.
    static constexpr std::string_view cs_mail_adress = "cs_mail_adress";
    static constexpr std::string_view cs_mail_subject = "cs_mail_subject";
    static constexpr std::string_view cs_mail_body = "cs_mail_body";
    static constexpr std::string_view delete_all_my_data_mail_adress = "delete_all_my_data_mail_adress";
    static constexpr std::string_view delete_all_my_data_mail_subject = "delete_all_my_data_mail_subject";
    static constexpr std::string_view delete_all_my_data_mail_body = "delete_all_my_data_mail_body";

    // Skin screen colours.
    static constexpr std::string_view normal_skin_thumb_outline_color_code =
        "normal_skin_thumb_outline_color_code";
    static constexpr std::string_view special_skin_thumb_outline_color_code =
        "special_skin_thumb_outline_color_code";
    static constexpr std::string_view item_thumb_outline_color_code = "item_thumb_outline_color_code";
    static constexpr std::string_view normal_skin_text_color_code = "normal_skin_text_color_code";
    static constexpr std::string_view normal_skin_tab_color_code = "normal_skin_tab_color_code";
    static constexpr std::string_view special_skin_tab_color_code = "special_skin_tab_color_code";
    static constexpr std::string_view item_tab_color_code = "item_tab_color_code";

    // Ad countdown overlay colour.
    static constexpr std::string_view ad_timer_color_code = "ad_timer_color_code";
};
