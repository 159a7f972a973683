// The shipped master data, deployment settings and packaged key-value file are complete and
// consistent: every reference names an existing row, every keyword the game reads is there
// once, and the values stay inside the ranges the game can run on.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>

#include "game/base/constants/ParamKey.h"
#include "tools/common/MasterPack.h"
#include "tools/common/MasterSchema.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kRepo = fs::path(VOLTKIN_SOURCE_DIR);

// The parameter keywords the game reads.
const std::vector<std::string> kParameterKeys(std::begin(ParamKey::All), std::end(ParamKey::All));

// Keywords are compared letter for letter. The mail keys here end in "_adress", which the suffix
// test in CheckMaster relies on, while the privacy keys further down end in "_address"; changing a
// spelling means changing the list, the table and the test together.
const std::vector<std::string> kWordKeys = {
    "gate_Item_plus_color_code",
    "gate_Item_minus_color_code",
    "gate_Item_mult_color_code",
    "gate_Item_divided_color_code",
    "cs_mail_adress",
    "cs_mail_subject",
    "cs_mail_body",
    "delete_all_my_data_mail_adress",
    "delete_all_my_data_mail_subject",
    "delete_all_my_data_mail_body",
    "normal_skin_thumb_outline_color_code",
    "special_skin_thumb_outline_color_code",
    "item_thumb_outline_color_code",
    "normal_skin_text_color_code",
    "normal_skin_tab_color_code",
    "special_skin_tab_color_code",
    "item_tab_color_code",
    "ad_timer_color_code",
};

// A closed list, like the word keywords: a row of ab_test outside these six is reported, as is a
// key that is absent or doubled.
const std::vector<std::string> kAbTestKeys = {
    "test_display_chara_name", "test_show_coin_effect_after_flag",
    "test_show_ad_timer",      "test_auto_next_stage",
    "test_show_app_open_ad",   "test_warp_npc_pickup_rate_change",
};

// Privacy parameters the privacy service and the privacy screens read.
const std::vector<std::string> kPrivacyKeys = {
    "gdpr_enable",
    "ccpa_enable",
    "coppa_enable",
    "account_delete_popup_is_show_force",
    "do_not_sell_popup_is_show_force",
    "age_verify_optin_popup_is_show_force",
    "age_verify_optout_popup_is_show_force",
    "account_delete_popup_is_show",
    "do_not_sell_popup_is_show",
    "age_verify_optin_popup_is_show",
    "age_verify_optout_popup_is_show",
    "do_not_sell_enable",
    "do_not_sell_cannot_play",
    "age_verify_min",
    "cs_mail_address",
    "cs_mail_subject",
    "cs_mail_body",
    "delete_all_my_data_mail_address",
    "delete_all_my_data_mail_subject",
    "delete_all_my_data_mail_body",
    "privacy_policy_popup_version",
    "privacy_setting_contact_us_btn_enable",
    "account_delete_pop_title",
    "account_delete_pop_desc",
    "account_delete_pop_back_btn",
    "age_verify_popup_title",
    "age_verify_popup_desc",
    "age_verify_popup_warning",
    "age_verify_popup_btn",
    "do_not_sell_popup_title",
    "do_not_sell_popup_desc",
    "do_not_sell_popup_toggle",
    "do_not_sell_popup_btn",
    "privacy_policy_popup_title",
    "privacy_policy_popup_desc",
    "privacy_policy_popup_btn",
    "privacy_policy_popup_title_update",
    "privacy_policy_popup_desc_update",
    "privacy_policy_popup_btn_update",
};
// The privacy keys whose param_01 must be a whole number written as text. A new numeric key
// belongs in both lists: in kPrivacyKeys so that its absence is noticed, and here so that its form
// is checked.
const std::set<std::string> kPrivacyNumbers = {
    "gdpr_enable",
    "ccpa_enable",
    "coppa_enable",
    "account_delete_popup_is_show_force",
    "do_not_sell_popup_is_show_force",
    "age_verify_optin_popup_is_show_force",
    "age_verify_optout_popup_is_show_force",
    "account_delete_popup_is_show",
    "do_not_sell_popup_is_show",
    "age_verify_optin_popup_is_show",
    "age_verify_optout_popup_is_show",
    "do_not_sell_enable",
    "do_not_sell_cannot_play",
    "age_verify_min",
    "privacy_policy_popup_version",
    "privacy_setting_contact_us_btn_enable",
};

// The backgrounds the stage builder acts on; any other name changes nothing.
const std::set<std::string> kBackgrounds = {"Sky", "Night", "BlueSea", "GreenSea"};

using Row = std::map<std::string, json>;
using Tables = std::map<std::string, std::vector<Row>>;

// Turns tables stored as arrays of arrays into rows keyed by column name. Row 0 supplies the
// names, row 1 is skipped and data starts at row 2, so an array of 5 yields 3 rows. A data row
// must be at least as wide as row 0.
Tables ToRows(const std::map<std::string, json>& arrays) {
    Tables out;
    for (const auto& [name, table] : arrays) {
        // The entry is made before any row is read, so a table without data is an empty vector and
        // a later at() on its name does not throw.
        std::vector<Row>& rows = out[name];
        for (size_t r = 2; r < table.size(); ++r) {
            Row row;
            for (size_t c = 0; c < table[0].size(); ++c) row[table[0][c].get<std::string>()] = table[r][c];
            rows.push_back(std::move(row));
        }
    }
    return out;
}

// Returns one part more than there are commas, keeping empty parts: "1,,2" gives "1", "" and "2",
// and an empty string gives one empty part. Callers can therefore compare the size with an
// expected count, and it is at least 1.
std::vector<std::string> SplitComma(const std::string& s) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t comma = s.find(',', start);
        parts.push_back(s.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

// Accepts an optional minus and digits over the whole string: "-3" gives -3, while "", "+3", " 3"
// and "3.0" give no value. The match comes first because std::stoi alone would read "3x" as 3.
// Digits beyond the range of int make std::stoi throw.
std::optional<int> ToInt(const std::string& s) {
    static const std::regex number("-?[0-9]+");
    if (!std::regex_match(s, number)) return std::nullopt;
    return std::stoi(s);
}

// Gathers the ids that references are looked up in. A row without an id column throws from at(),
// and so does an id that is not a number, from get().
std::set<long long> Ids(const std::vector<Row>& rows) {
    std::set<long long> ids;
    for (const Row& r : rows) ids.insert(r.at("id").get<long long>());
    return ids;
}

// Every fault of one environment's tables, one line each.
std::vector<std::string> CheckMaster(const Tables& t, const json& deployment) {
    // Faults are collected rather than stopping at the first, so one run shows the whole list.
    // That covers wrong values; a missing table or column throws from at() instead, which is why
    // the caller checks the number of tables first.
    std::vector<std::string> errors;
    const auto fail = [&](const std::string& where, const std::string& msg) {
        errors.push_back(where + ": " + msg);
    };
    // dump() prints the id whatever its JSON type, so the row can be named even when its id is
    // text.
    const auto rowName = [](const char* table, const Row& r) {
        return std::string(table) + " id " + r.at("id").dump();
    };

    // Keyword tables: each key once, nothing unknown.
    const auto keywordsOnce = [&](const char* table, const char* column, const std::vector<std::string>& keys,
                                  bool onlyThese) {
        // The lookup by operator[] in the next loop adds an absent key with count 0, which is
        // reported as "appears 0 times". Keys added that way come from the list itself, so the
        // search for unknown keywords below does not report them again.
        std::map<std::string, int> count;
        for (const Row& r : t.at(table)) ++count[r.at(column).get<std::string>()];
        for (const std::string& k : keys)
            if (count[k] != 1) fail(table, "\"" + k + "\" appears " + std::to_string(count[k]) + " times");
        if (onlyThese)
            for (const auto& [k, n] : count)
                if (std::find(keys.begin(), keys.end(), k) == keys.end())
                    fail(table, "\"" + k + "\" is read by nothing");
    };
    keywordsOnce("parameter", "keyword", kParameterKeys, true);
    keywordsOnce("word", "keyword", kWordKeys, true);
    keywordsOnce("ab_test", "keyword", kAbTestKeys, true);
    // Rows with other keywords are allowed in this table; the listed ones must still be there
    // exactly once.
    keywordsOnce("privacy_setting_param", "keyword", kPrivacyKeys, false);

    // Numbers by keyword for the range checks below. Reading a missing keyword with operator[]
    // gives 0 instead of throwing; the keyword check above has already reported it. For a doubled
    // keyword the later row's number is used.
    std::map<std::string, double> param;
    for (const Row& r : t.at("parameter"))
        param[r.at("keyword").get<std::string>()] = r.at("number").get<double>();
    // Zero and negative numbers fail, and a fraction such as 0.1 passes. A missing keyword reads
    // as 0, so it is reported here as well as by the keyword check.
    const auto positive = [&](const std::vector<std::string>& keys) {
        for (const std::string& k : keys)
            if (!(param[k] > 0)) fail("parameter", "\"" + k + "\" must be above 0");
    };
    // Divisors, speeds and durations that make a machine, a transfer or the goal run at all.
    positive({"block_depth_interval",
              "block_width_interval",
              "drill_gimmick_consume_distance",
              "mowing_gimmick_consume_distance",
              "motorcycle_gimmick_consume_distance",
              "elevator_gimmick_consume_distance",
              "ship_gimmick_consume_distance",
              "elevator_gimmick_min_move_speed",
              "ship_gimmick_min_move_speed",
              "car_gimmick_clear_count_s",
              "car_gimmick_clear_count_m",
              "car_gimmick_clear_count_l",
              "car_gimmick_clear_duration_s",
              "car_gimmick_clear_duration_m",
              "car_gimmick_clear_duration_l",
              "normal_goal_speed",
              "gondora_speed",
              "slope_jump_slope_speed",
              "move_speed",
              "move_speedup_rate",
              "limit_block_count",
              "drill_gimmick_move_speed",
              "mowing_gimmick_move_speed",
              "motorcycle_gimmick_move_speed",
              "elevator_gimmick_move_speed",
              "ship_gimmick_move_speed",
              "bridge_only_gimmick_move_speed",
              "rotate_speed",
              "skin_default_scale",
              "trampoline_jump_duration"});
    // Stricter than being positive: 0.5 is above 0 but is refused here.
    if (param["normal_goal_consume_count"] < 1)
        fail("parameter", "\"normal_goal_consume_count\" must be 1 or more");
    // Equal speeds fail too. The minimum was required to be above 0, so a pair that passes both
    // checks has two positive speeds.
    if (param["elevator_gimmick_max_move_speed"] <= param["elevator_gimmick_min_move_speed"])
        fail("parameter", "the elevator's maximum speed must be above its minimum");
    if (param["ship_gimmick_max_move_speed"] <= param["ship_gimmick_min_move_speed"])
        fail("parameter", "the ship's maximum speed must be above its minimum");
    // Intervals of 5 s or less arm a countdown every frame.
    for (const char* k : {"home_auto_ad_interval", "home_leave_ad_interval", "ingame_leave_ad_interval",
                          "random_auto_ad_interval"})
        if (!(param[k] > 5)) fail("parameter", std::string("\"") + k + "\" must be above 5 seconds");
    // Both ends are allowed: 0 and 1 are valid rates.
    if (param["fullscreen_ad_rate"] < 0 || param["fullscreen_ad_rate"] > 1)
        fail("parameter", "\"fullscreen_ad_rate\" is a probability");
    // The growth is strict, so thresholds of 10, 10 and 20 fail on the first pair.
    if (!(param["skin_change_count_2"] < param["skin_change_count_3"] &&
          param["skin_change_count_3"] < param["skin_change_count_4"]))
        fail("parameter", "the body-model thresholds must grow");
    // A start equal to the limit is allowed; with a limit of 50, a start of 50 passes and 51
    // fails.
    if (param["boost_start_block_count"] > param["limit_block_count"])
        fail("parameter", "a boost start above the block limit");
    // The table's numbers are held as doubles, and 0 and 1 are exact in that type, so comparing
    // them directly is reliable. 0.5 or 2 is reported.
    for (const char* k :
         {"block_scale_enable", "character_tail_effect_enable", "is_gate_block_respawn", "is_gate_hide_block",
          "is_gate_npc_hit", "should_move_by_navmesh", "default_sound_enable", "default_vibe_enable",
          "show_session_reward", "show_ingame_progress"})
        if (param[k] != 0 && param[k] != 1)
            fail("parameter", std::string("flag \"") + k + "\" must be 0 or 1");

    // Takes six hexadecimal digits, or eight, after the hash: "#FFAA00" and "#FFAA0080" pass,
    // "#FFF" does not. The same pattern serves the word table and the color table.
    static const std::regex colour("#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?");
    // The suffix of the keyword decides which form its text must have, so a new colour or mail
    // keyword is checked without further code once it follows the naming. Texts under other
    // keywords are not examined.
    for (const Row& r : t.at("word")) {
        const std::string k = r.at("keyword").get<std::string>();
        const std::string v = r.at("text").get<std::string>();
        if (k.ends_with("_color_code") && !std::regex_match(v, colour))
            fail(rowName("word", r), "not an HTML colour code");
        if (k.ends_with("_adress") && v.find('@') == std::string::npos)
            fail(rowName("word", r), "not a mail address");
    }
    for (const Row& r : t.at("color"))
        if (!std::regex_match(r.at("code").get<std::string>(), colour))
            fail(rowName("color", r), "not an HTML colour code");

    // Names that select templates are resolved through the resource registry.
    static const std::regex identifier("[A-Za-z][A-Za-z0-9_]*");
    for (const char* table : {"field", "gimmick", "after_gimmick", "goal_gimmick", "weather", "bg", "skin"}) {
        // One set for each table, so a name may appear in two different tables but not twice in
        // the same one.
        std::set<std::string> names;
        for (const Row& r : t.at(table)) {
            const std::string n = r.at("name").get<std::string>();
            if (!std::regex_match(n, identifier))
                fail(rowName(table, r), "\"" + n + "\" is not a plain identifier");
            // insert() reports whether the name was new; the second row with a name is the one
            // reported.
            if (!names.insert(n).second) fail(rowName(table, r), "\"" + n + "\" names two rows");
        }
        if (t.at(table).empty()) fail(table, "no rows (a missing id falls back to the first row)");
    }
    // The names are fixed in kBackgrounds because an unknown one would leave the stage unchanged
    // without any sign of it. A new background needs an entry there.
    for (const Row& r : t.at("bg"))
        if (!kBackgrounds.count(r.at("name").get<std::string>()))
            fail(rowName("bg", r), "a background the stage builder ignores");

    // Built once, as the loops below look ids up for row after row. In the columns where 0 means
    // none, the lookup itself lets 0 through; 0 is not added to these sets.
    const std::set<long long> stageIds = Ids(t.at("stage")), fieldIds = Ids(t.at("field")),
                              gimmickIds = Ids(t.at("gimmick")), afterIds = Ids(t.at("after_gimmick")),
                              weatherIds = Ids(t.at("weather")), colorIds = Ids(t.at("color")),
                              npcIds = Ids(t.at("npc")), bgIds = Ids(t.at("bg")),
                              goalIds = Ids(t.at("goal_gimmick"));
    // Lets the content checks get from a gimmick id to its name, whose prefix tells a car slope
    // from the other machines.
    std::map<long long, std::string> gimmickName;
    for (const Row& r : t.at("gimmick"))
        gimmickName[r.at("id").get<long long>()] = r.at("name").get<std::string>();
    // Compares JSON values with integers, so the numbers 0 and 1 pass, and the text "1" and the
    // boolean true do not.
    const auto isFlag = [](const json& v) { return v == 0 || v == 1; };

    // Stage orders: 1..N, each naming a stage.
    const std::vector<Row>& orders = t.at("stage_order");
    std::map<long long, long long> firstOrderOfStage;
    // The id must equal the position plus one, so both gaps and swapped rows are found: with ids
    // 1, 2, 4 the third row is reported, because 3 was expected.
    for (size_t i = 0; i < orders.size(); ++i) {
        const Row& o = orders[i];
        const std::string where = rowName("stage_order", o);
        if (o.at("id") != static_cast<long long>(i + 1))
            fail(where, "stage orders must be numbered 1, 2, 3 ... in table order");
        const long long sid = o.at("stage_id").get<long long>();
        if (!stageIds.count(sid)) fail(where, "stage " + std::to_string(sid) + " does not exist");
        // emplace keeps the entry that is already there, so a stage used by orders 3 and 12 is
        // recorded with 3. With orders in ascending sequence, as checked above, that is the
        // stage's earliest use.
        firstOrderOfStage.emplace(sid, o.at("id").get<long long>());
        if (!(o.at("auto_ad_interval").get<double>() > 5))
            fail(where, "auto_ad_interval must be above 5 seconds");
        if (o.at("coin").get<long long>() <= 0) fail(where, "a stage pays coins");
        for (const char* c :
             {"is_show_ads", "is_show_start_ads", "is_show_start_ads_on_home", "is_npc_enter_goal"})
            if (!isFlag(o.at(c))) fail(where, std::string(c) + " must be 0 or 1");
    }
    if (orders.empty()) fail("stage_order", "no rows");

    // The endless random draw needs more stages than the recent-stage queue holds.
    size_t pool = 0;
    // Counts stages whose first order lies beyond the release threshold. With a threshold of 5 and
    // first orders 3, 6 and 9, the pool is 2. A stage used by several orders counts once, because
    // the map has one entry for it.
    for (const auto& [sid, order] : firstOrderOfStage)
        if (param["random_release_mix_stage_order"] < static_cast<double>(order)) ++pool;
    // With a queue of 3, a pool of 4 still fails and 5 is the smallest that passes.
    if (static_cast<double>(pool) <= param["random_stage_queue_count"] + 1)
        fail("stage_order", "the random pool holds " + std::to_string(pool) +
                                " stages, not more than random_stage_queue_count + 1");

    // Groups content rows by stage in table order, so an index into a group is the field's place
    // in the race. The pointers refer to rows of t, which is const here and outlives the map.
    std::map<long long, std::vector<const Row*>> contentOfStage;
    for (const Row& r : t.at("stage_content"))
        contentOfStage[r.at("stage_id").get<long long>()].push_back(&r);

    // Filled by the loop over stages and read by the loop over their content, so the stage loop
    // has to run first.
    std::map<long long, size_t> npcCountOfStage;
    for (const Row& s : t.at("stage")) {
        const std::string where = rowName("stage", s);
        const long long sid = s.at("id").get<long long>();
        if (!bgIds.count(s.at("bg_id").get<long long>())) fail(where, "background does not exist");
        const long long goal = s.at("goal_gimmick_id").get<long long>();
        if (goal != 0 && !goalIds.count(goal)) fail(where, "goal gimmick does not exist");
        // A list of "0,3,5" is the player and two NPCs. An empty list splits into one empty part
        // and gives three lines: not a number, too few runners and no player.
        const std::vector<std::string> lanes = SplitComma(s.at("npc_id_list").get<std::string>());
        size_t players = 0;
        for (const std::string& lane : lanes) {
            const std::optional<int> id = ToInt(lane);
            if (!id)
                fail(where, "runner \"" + lane + "\" is not a number");
            else if (*id == 0)
                ++players;
            else if (!npcIds.count(*id))
                fail(where, "npc " + lane + " does not exist");
        }
        if (lanes.size() < 2 || lanes.size() > 4) fail(where, "a race has 2 to 4 runners");
        if (players != 1) fail(where, "the runner list must hold the player (0) exactly once");
        // Runners other than the player, whether or not their ids were valid. SplitComma returns
        // at least one part, so the subtraction cannot wrap below zero.
        npcCountOfStage[sid] = lanes.size() - 1;
        if (lanes.size() - 1 > t.at("npc_name").size()) fail(where, "more NPCs than NPC names");
        if (!firstOrderOfStage.count(sid)) fail(where, "no stage order uses this stage");
        // The lookup adds an empty group for a stage without content. That does no harm to the
        // loops over content, which then find no rows to check for it.
        if (contentOfStage[sid].size() < 2) fail(where, "a stage needs at least two fields before the goal");
    }

    for (const auto& [sid, rows] : contentOfStage) {
        if (!stageIds.count(sid)) {
            fail("stage_content", "rows for stage " + std::to_string(sid) + ", which does not exist");
            // The remaining checks compare against the NPC count of the stage, which is not known
            // for a stage that does not exist.
            continue;
        }
        const size_t npcs = npcCountOfStage[sid];
        for (size_t k = 0; k < rows.size(); ++k) {
            const Row& r = *rows[k];
            const std::string where = rowName("stage_content", r);
            if (!fieldIds.count(r.at("field_id").get<long long>())) fail(where, "field does not exist");
            const long long g = r.at("gimmick_id").get<long long>();
            if (!gimmickIds.count(g)) fail(where, "gimmick does not exist");
            // Here, and for the weather and the colour below, 0 means none and is accepted; any
            // other value must be an existing id. The field and the gimmick have no such
            // exception.
            const long long a = r.at("after_gimmick_id").get<long long>();
            if (a != 0 && !afterIds.count(a)) fail(where, "after-gimmick does not exist");
            // The car slope hands its runner straight to the next field.
            if (a != 0 && gimmickName[g].rfind("CarSlope", 0) == 0)
                fail(where, "a car slope cannot have an after-gimmick");
            const long long w = r.at("weather_id").get<long long>();
            if (w != 0 && !weatherIds.count(w)) fail(where, "weather does not exist");
            const long long c = r.at("field_color_id").get<long long>();
            if (c != 0 && !colorIds.count(c)) fail(where, "colour does not exist");

            const std::vector<std::string> ids = SplitComma(r.at("npc_id_list").get<std::string>());
            // The player has no entry in this list: a stage with runners "0,3,5" needs two ids in
            // each of its content rows.
            if (ids.size() != npcs)
                fail(where,
                     "npc_id_list needs one Npc row per NPC of the stage (" + std::to_string(npcs) + ")");
            for (const std::string& id : ids)
                if (!ToInt(id) || !npcIds.count(*ToInt(id))) fail(where, "npc \"" + id + "\" does not exist");
            // Both lists run parallel to the stage's NPCs, so they must have the same length as
            // npc_id_list. Entries are whole numbers from 0 up; "-1", "2.5" and an empty entry are
            // reported.
            for (const char* list : {"warp_npc_block_count_list", "warp_npc_advantage"}) {
                const std::vector<std::string> items = SplitComma(r.at(list).get<std::string>());
                if (items.size() != npcs) fail(where, std::string(list) + " needs one entry per NPC");
                for (const std::string& item : items)
                    if (!ToInt(item) || *ToInt(item) < 0)
                        fail(where, std::string(list) + " holds \"" + item + "\"");
            }
            const double rate = r.at("player_block_rate").get<double>();
            if (rate < 0 || rate > 1) fail(where, "player_block_rate is a share from 0 to 1");
            const json& sc = r.at("is_show_shortcut");
            if (sc != 0 && sc != 1 && sc != 2) fail(where, "is_show_shortcut is 0, 1 (left) or 2 (right)");
            // The last content row of a stage is the one followed by the goal. Adding 1 to k,
            // rather than subtracting from the size, keeps the unsigned arithmetic from wrapping.
            if (k + 1 == rows.size() && sc != 0) fail(where, "no short cut leads into the goal field");
            for (const char* f : {"is_show_ads_flag", "is_show_speedup", "is_show_needle"})
                if (!isFlag(r.at(f))) fail(where, std::string(f) + " must be 0 or 1");
            for (const char* f : {"plus_gate_value", "minus_gate_value", "divided_gate_value"})
                if (r.at(f).get<long long>() < 0) fail(where, std::string(f) + " is negative");
        }
    }

    // A car slope takes all it needs at once: an NPC that can never hold that many blocks at
    // the moment it heads for the machine would fail there for ever. The NPCs on a field run
    // with the tuning of the player's field, this one or the one before.
    std::map<long long, const Row*> npcById;
    // Pointers into t again, so the limits of an NPC can be read by id without copying its row.
    for (const Row& n : t.at("npc")) npcById[n.at("id").get<long long>()] = &n;
    // The runner list of the stage is what applies before the first field, where there is no
    // earlier content row to take the NPCs from.
    std::map<long long, std::string> stageLanes;
    for (const Row& s : t.at("stage"))
        stageLanes[s.at("id").get<long long>()] = s.at("npc_id_list").get<std::string>();
    for (const auto& [sid, rows] : contentOfStage) {
        for (size_t k = 0; k < rows.size(); ++k) {
            const std::string name = gimmickName[rows[k]->at("gimmick_id").get<long long>()];
            if (name.rfind("CarSlope", 0) != 0) continue;
            // The last letter of the gimmick's name selects the parameter: a name ending in "L"
            // reads "car_gimmick_clear_count_l". The cast to unsigned char is needed because
            // tolower is undefined for negative values. The name is not empty here, since it
            // starts with "CarSlope".
            const std::string size(1,
                                   static_cast<char>(std::tolower(static_cast<unsigned char>(name.back()))));
            const double need = param["car_gimmick_clear_count_" + size];
            // A name ending in some other letter leads to a keyword that does not exist, which
            // reads as 0 and is reported here.
            if (!(need > 0)) fail(rowName("stage_content", *rows[k]), "no clear count for gimmick " + name);
            std::vector<std::string> lists{rows[k]->at("npc_id_list").get<std::string>()};
            // For the first field the earlier list is the stage's own runner list, and for later
            // fields it is that of the row before. A stage that does not exist has no runner list
            // and yields an empty string, whose single part is skipped below.
            lists.push_back(k > 0 ? rows[k - 1]->at("npc_id_list").get<std::string>() : stageLanes[sid]);
            for (const std::string& list : lists)
                for (const std::string& id : SplitComma(list)) {
                    const auto it = ToInt(id) ? npcById.find(*ToInt(id)) : npcById.end();
                    // Entries that are not numbers, ids without an npc row and the player's 0 are
                    // passed over, as there are no limits to compare. The first test must come
                    // first: it rules out an empty ToInt before the value is read.
                    if (it == npcById.end() || *ToInt(id) == 0) continue;
                    const Row& n = *it->second;
                    // The two limits differ by one: for a need of 20, research_max_block_count
                    // must be at least 21 and limit_block_count at least 20.
                    if (n.at("research_max_block_count").get<double>() - 1 < need ||
                        n.at("limit_block_count").get<double>() < need)
                        fail(rowName("stage_content", *rows[k]), "npc " + id + " can never carry the " +
                                                                     std::to_string(static_cast<int>(need)) +
                                                                     " blocks of " + name);
                }
        }
    }

    // The counts must fit together: research_min below research_max, research_max no higher than
    // the limit, and research_near between 1 and research_far. Minimum 5, maximum 20 and limit 20
    // pass, because the limit may equal the maximum while the minimum may not.
    for (const Row& n : t.at("npc")) {
        const std::string where = rowName("npc", n);
        const auto v = [&](const char* c) { return n.at(c).get<double>(); };
        if (!(v("research_max_block_count") > v("research_min_block_count")))
            fail(where, "research_max must be above research_min");
        if (v("research_near_block_count") < 1) fail(where, "research_near must be 1 or more");
        if (v("research_far_block_count") < v("research_near_block_count"))
            fail(where, "research_far below research_near");
        if (v("limit_block_count") < v("research_max_block_count"))
            fail(where, "cannot carry the blocks it looks for");
        if (v("pick_up_rate") < 0 || v("pick_up_rate") > 1) fail(where, "pick_up_rate is a probability");
        if (v("chase_probability") < 0 || v("chase_probability") > 1)
            fail(where, "chase_probability is a probability");
        if (!(v("move_speed") > 0) || !(v("change_direction_speed") > 0))
            fail(where, "speeds must be above 0");
        // A limit of exactly 1 passes.
        if (v("next_gimmick_move_limit") < 1)
            fail(where, "next_gimmick_move_limit below 1 keeps the NPC off every gimmick");
    }
    std::set<std::string> npcNames;
    for (const Row& n : t.at("npc_name")) {
        const std::string name = n.at("npc_name").get<std::string>();
        // The test for an empty name comes first, so an empty name is never put in the set and a
        // second empty one is reported for the same reason as the first.
        if (name.empty() || !npcNames.insert(name).second)
            fail(rowName("npc_name", n), "names must be set and distinct");
    }

    std::map<long long, std::set<long long>> skinsOfType;
    for (const Row& s : t.at("skin"))
        skinsOfType[s.at("skin_type").get<long long>()].insert(s.at("id").get<long long>());
    // The lookup creates an empty set for a type without rows, so a missing type becomes an error
    // line and not an exception.
    for (long long type : {1, 2, 3})
        if (skinsOfType[type].empty()) fail("skin", "no skin of type " + std::to_string(type));
    // The parameter is a double and the ids are integers, hence the cast. Type 1 is the normal
    // skins; a default taken from another type fails even though its id exists.
    if (!skinsOfType[1].count(static_cast<long long>(param["default_skin_id"])))
        fail("skin", "default_skin_id is not a normal skin");
    for (const Row& s : t.at("skin"))
        if (s.at("skin_type") == 3 && s.at("coin").get<long long>() <= 0)
            fail(rowName("skin", s), "a special skin has a price");

    // Needs exactly one underscore with something on both sides: "US_CA" passes, while "DE" and
    // "A_B_C" fail. Empty params split into one empty entry, which fails as well.
    static const std::regex regionEntry("[^,_]+_[^,_]+");
    std::set<std::string> groups;
    for (const Row& r : t.at("region")) {
        groups.insert(r.at("keyword").get<std::string>());
        for (const std::string& e : SplitComma(r.at("params").get<std::string>()))
            if (!std::regex_match(e, regionEntry))
                fail(rowName("region", r), "entry \"" + e + "\" is not COUNTRY_REGION");
    }
    // These three groups have to be present; further groups are allowed, and their entries went
    // through the same form check above.
    for (const char* g : {"gdpr", "ccpa", "coppa"})
        if (!groups.count(g)) fail("region", std::string("group \"") + g + "\" is missing");

    for (const Row& p : t.at("privacy_setting_param")) {
        const std::string k = p.at("keyword").get<std::string>();
        // Values in this table are text even when they stand for numbers, hence ToInt: "16"
        // passes, "16.0" and an empty text do not.
        if (kPrivacyNumbers.count(k) && !ToInt(p.at("param_01").get<std::string>()))
            fail(rowName("privacy_setting_param", p), "not a whole number");
        if (k.ends_with("_mail_address") &&
            p.at("param_01").get<std::string>().find('@') == std::string::npos)
            fail(rowName("privacy_setting_param", p), "not a mail address");
    }
    // Requires the lower-case secure scheme, at least one character after it and no spaces. The
    // store link in version_info is held to the same pattern.
    static const std::regex https("https://[^ ]+");
    for (const Row& l : t.at("gdpr_partner_link"))
        if (l.at("title").get<std::string>().empty() ||
            !std::regex_match(l.at("url").get<std::string>(), https))
            fail(rowName("gdpr_partner_link", l), "needs a title and a secure address");

    for (const Row& p : t.at("push"))
        if (p.at("time").get<long long>() <= 0 || p.at("title").get<std::string>().empty() ||
            p.at("desc").get<std::string>().empty())
            fail(rowName("push", p), "needs a time ahead, a title and a text");
    if (t.at("push").empty()) fail("push", "no notification");
    // Nine is the least that will do; extra rows are accepted, and the loop below checks their
    // amounts too.
    if (t.at("box_coin").size() < 9)
        fail("box_coin", "the treasure popup needs an amount for each of its 9 boxes");
    for (const Row& b : t.at("box_coin"))
        if (b.at("coin").get<long long>() <= 0) fail(rowName("box_coin", b), "an empty box");
    for (const Row& e : t.at("tenjin_event"))
        if (e.at("order_id").get<long long>() < 1) fail(rowName("tenjin_event", e), "not a stage number");

    static const std::regex hex16("[0-9a-f]{16}");
    // Stays false when the keyword has no row, so an absent id and a malformed one give the same
    // error. If the keyword had several rows, the last would decide.
    bool appOpen = false;
    for (const Row& s : t.at("sdk_ids"))
        if (s.at("keyword") == "max_app_open_id")
            appOpen = std::regex_match(s.at("android").get<std::string>(), hex16);
    if (!appOpen) fail("sdk_ids", "max_app_open_id needs an ad-unit id of 16 hexadecimal digits");

    // Three groups of digits with two dots: "1.2.3" passes, "1.2" and "1.2.3b" do not.
    static const std::regex version("[0-9]+\\.[0-9]+\\.[0-9]+");
    // The loop below does not depend on this count, so when there are two rows the form of both is
    // still checked.
    if (t.at("version_info").size() != 1) fail("version_info", "exactly one row");
    for (const Row& v : t.at("version_info")) {
        for (const char* c : {"min_version_ios", "min_version_android"})
            if (!std::regex_match(v.at(c).get<std::string>(), version))
                fail("version_info", std::string(c) + " is not MAJOR.MINOR.PATCH");
        if (!std::regex_match(v.at("force_update_link_android").get<std::string>(), https))
            fail("version_info", "store link is not secure");
        if (!isFlag(v.at("every_time_update"))) fail("version_info", "every_time_update must be 0 or 1");
    }
    bool released = false;
    for (const Row& r : t.at("released_master")) {
        if (!std::regex_match(r.at("app_version").get<std::string>(), version))
            fail(rowName("released_master", r), "app_version is not MAJOR.MINOR.PATCH");
        // The version must match as exact text; one matching row is enough. The deployment object
        // is const, so it must contain appVersion: operator[] cannot add a missing key there.
        released = released || r.at("app_version") == deployment["appVersion"];
        if (r.at("android_master_version").get<long long>() < 1)
            fail(rowName("released_master", r), "a master version starts at 1");
    }
    if (!released)
        fail("released_master", "no row for the configured app version " + deployment["appVersion"].dump());
    return errors;
}

// Changes the number of the rows with this keyword. An unknown keyword changes nothing, so a
// misspelt key in a case below would show up as a fault that was not reported.
void SetParam(Tables& t, const std::string& key, double value) {
    for (Row& r : t["parameter"])
        if (r["keyword"] == key) r["number"] = value;
}

// With exceptions turned off, a missing or malformed file gives a discarded value rather than a
// throw. Such a value is not an object, which the tests of single files assert first.
json ReadJson(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return json::parse(in, nullptr, false);
}

std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    // The break goes before each line, so an empty list adds nothing to a failure message and a
    // filled one starts below its heading.
    for (const std::string& l : lines) s += "\n  " + l;
    return s;
}

// Gives each test the deployment settings and a way to load one environment's tables as rows. Both
// are read from the repository anew, so a test that alters its tables does not affect another.
class MasterData : public ::testing::Test {
protected:
    void SetUp() override { deployment_ = ReadJson(kRepo / "assets" / "config" / "deployment.json"); }
    Tables Load(const std::string& env) {
        const tools::MasterSet set = tools::LoadMasterSet(kRepo / "assets" / "master", env);
        // A non-fatal check: load errors are shown with the environment's name, and the tables
        // that were read are still returned for the checks that follow.
        EXPECT_TRUE(set.errors.empty()) << env << Join(set.errors);
        return ToRows(set.tables);
    }
    json deployment_;
};

TEST_F(MasterData, EveryEnvironmentIsCompleteAndConsistent) {
    // The first line fixes how many keywords the game declares, the second shows that none is
    // declared twice. Adding or removing a keyword means changing both numbers and the parameter
    // table in the environments.
    EXPECT_EQ(kParameterKeys.size(), 143u);
    EXPECT_EQ(std::set<std::string>(kParameterKeys.begin(), kParameterKeys.end()).size(), 143u);
    for (const std::string& env : tools::KnownEnvironments()) {
        const Tables t = Load(env);
        // Fatal on purpose: CheckMaster reads tables with at(), which would throw on one that is
        // missing. A new table means a new count here.
        ASSERT_EQ(t.size(), 26u) << env;
        const std::vector<std::string> errors = CheckMaster(t, deployment_);
        EXPECT_TRUE(errors.empty()) << env << Join(errors);
    }
}

// Collects the distinct template names that the stage content uses and compares their number with
// the rows offered. The comparison works because CheckMaster keeps names unique within a table; a
// template added without a stage that uses it fails here.
TEST_F(MasterData, ThereIsEnoughToPlay) {
    const Tables t = Load("prd");
    EXPECT_GE(t.at("stage").size(), 10u);
    EXPECT_GE(t.at("stage_order").size(), 10u);
    std::set<std::string> gimmicks, afters;
    std::map<long long, std::string> gName, aName;
    for (const Row& r : t.at("gimmick")) gName[r.at("id").get<long long>()] = r.at("name").get<std::string>();
    for (const Row& r : t.at("after_gimmick"))
        aName[r.at("id").get<long long>()] = r.at("name").get<std::string>();
    for (const Row& r : t.at("stage_content")) {
        gimmicks.insert(gName[r.at("gimmick_id").get<long long>()]);
        // Rows with 0 have no after-gimmick. Without the test they would add an empty name to the
        // set and raise the count by one.
        if (r.at("after_gimmick_id") != 0) afters.insert(aName[r.at("after_gimmick_id").get<long long>()]);
    }
    // Every template the tables offer is raced somewhere.
    EXPECT_EQ(gimmicks.size(), t.at("gimmick").size());
    EXPECT_EQ(afters.size(), t.at("after_gimmick").size());
}

// The checks above catch the faults they are there for.
TEST_F(MasterData, ChecksCatchBrokenReferences) {
    const Tables good = Load("prd");
    // The shipped tables must start without errors, or a fault already in them could supply the
    // text a case looks for.
    ASSERT_TRUE(CheckMaster(good, deployment_).empty());
    // spoil plants one fault in a copy of the good tables, and mentions is a piece of the error
    // text expected for it. Rewording a message in CheckMaster may therefore need the same change
    // here.
    struct Case {
        const char* what;
        std::function<void(Tables&)> spoil;
        const char* mentions;
    };
    // The cases lean on the shipped rows. Ids 99 and 77 must stay unused, the second content row
    // must be the last of its stage, and the first content row must belong to a stage that does
    // not have exactly one NPC. A queue of 50 is too large only while the pool holds at most 51
    // stages.
    const Case cases[] = {
        {"order names no stage", [](Tables& t) { t["stage_order"][0]["stage_id"] = 99; },
         "stage 99 does not exist"},
        {"content names no gimmick", [](Tables& t) { t["stage_content"][0]["gimmick_id"] = 99; },
         "gimmick does not exist"},
        {"content names no field", [](Tables& t) { t["stage_content"][0]["field_id"] = 99; },
         "field does not exist"},
        {"content names no transfer", [](Tables& t) { t["stage_content"][0]["after_gimmick_id"] = 99; },
         "after-gimmick does not exist"},
        {"stage names no npc", [](Tables& t) { t["stage"][0]["npc_id_list"] = "0,77"; },
         "npc 77 does not exist"},
        {"field retunes too few npcs", [](Tables& t) { t["stage_content"][0]["npc_id_list"] = "1"; },
         "one Npc row per NPC"},
        {"parameter twice", [](Tables& t) { t["parameter"].push_back(t["parameter"][0]); },
         "appears 2 times"},
        {"parameter missing", [](Tables& t) { t["parameter"].erase(t["parameter"].begin()); },
         "appears 0 times"},
        {"template name with a slash", [](Tables& t) { t["field"][0]["name"] = "Fields/Small"; },
         "not a plain identifier"},
        {"skin name with a space", [](Tables& t) { t["skin"][0]["name"] = "Gold Cat"; },
         "not a plain identifier"},
        {"region entry without region", [](Tables& t) { t["region"][0]["params"] = "DE"; },
         "not COUNTRY_REGION"},
        {"too small a random pool", [](Tables& t) { SetParam(t, "random_stage_queue_count", 50); },
         "random pool"},
        {"short cut into the goal", [](Tables& t) { t["stage_content"][1]["is_show_shortcut"] = 1; },
         "into the goal field"},
        {"interval of 5 s", [](Tables& t) { t["stage_order"][0]["auto_ad_interval"] = 5; },
         "above 5 seconds"},
        {"too few boxes", [](Tables& t) { t["box_coin"].pop_back(); }, "9 boxes"},
        {"car slope beyond the npcs", [](Tables& t) { SetParam(t, "car_gimmick_clear_count_l", 99); },
         "can never carry"},
        {"machine that never arrives", [](Tables& t) { SetParam(t, "ship_gimmick_min_move_speed", 0); },
         "must be above 0"},
    };
    for (const Case& c : cases) {
        // A new copy for each case, so faults do not add up from one case to the next.
        Tables t = good;
        c.spoil(t);
        const std::vector<std::string> errors = CheckMaster(t, deployment_);
        bool found = false;
        // One matching line is enough, because a single fault may be reported in several places: a
        // changed stage id, for instance, can also leave a stage that no order uses.
        for (const std::string& e : errors) found = found || e.find(c.mentions) != std::string::npos;
        EXPECT_TRUE(found) << c.what << Join(errors);
    }
}

TEST(DeploymentSettings, EveryValueHasItsForm) {
    const json d = ReadJson(kRepo / "assets" / "config" / "deployment.json");
    // Must hold before the lookups below, as operator[] with a key throws on a value that is not
    // an object.
    ASSERT_TRUE(d.is_object());
    const auto matches = [&](const char* key, const char* pattern) {
        // Looking up a missing key adds a null to this local copy, and get_ptr then returns null
        // for it as for other values that are not strings. Both are reported with the value found
        // instead of throwing.
        const auto* s = d[key].get_ptr<const std::string*>();
        EXPECT_TRUE(s && std::regex_match(*s, std::regex(pattern))) << key << " = " << d[key].dump();
    };
    // The content root is a scheme, a host and one closing slash, with no path after it. The geo
    // root below may leave the slash out.
    matches("contentRoot", "https?://[^/]+/");
    matches("geoRoot", "https?://[^/]+/?");
    matches("maxSdkKey", "[A-Za-z0-9_-]{86}");
    matches("maxBannerId", "[0-9a-f]{16}");
    matches("maxInterstitialId", "[0-9a-f]{16}");
    matches("maxRewardId", "[0-9a-f]{16}");
    matches("tenjinApiKey", "[A-Z0-9]{32}");
    matches("termsUrl", "https://[^/]+/(.*/)?terms\\.html");
    matches("privacyPolicyUrl", "https://[^/]+/(.*/)?privacy\\.html");
    // At least two parts joined by dots, each starting with a lower-case letter: "a.b1" passes,
    // "app" and "a.1b" fail.
    matches("appId", "[a-z][a-z0-9_]*(\\.[a-z][a-z0-9_]*)+");
    matches("appVersion", "[0-9]+\\.[0-9]+\\.[0-9]+");
    // Checked before the value is read, because get<int> would throw on text and cut a fraction
    // such as 1.5 down to 1, which would then pass the range.
    ASSERT_TRUE(d["masterMask"].is_number_integer());
    EXPECT_GE(d["masterMask"].get<int>(), 1);
    EXPECT_LE(d["masterMask"].get<int>(), 255);
    EXPECT_FALSE(d.contains("DBKey")) << "the database key is never stored in the repository";
}

TEST(PackagedKeyValueFile, IsAnObjectWithoutKeys) {
    const json kv = ReadJson(kRepo / "assets" / "Data" / "Data.bytes");
    // Needed for the loop below to mean anything: contains() is false for a value that is not an
    // object, so a missing file would otherwise pass.
    ASSERT_TRUE(kv.is_object());
    // Each device makes its own database key; nothing secret ships in the package.
    for (const char* tag : {"DBKey", "ServerTimeKey", "ServerTimeIV"}) EXPECT_FALSE(kv.contains(tag)) << tag;
}

}  // namespace
