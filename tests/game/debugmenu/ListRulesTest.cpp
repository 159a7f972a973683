// The debug lists as a developer uses them: which keys open what, what closes a list, the rows'
// titles and kinds as shipped, and the whole-number field's rules.
#include <cstdint>
#include <string>
#include <vector>

#include "DebugMenuFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/ui/text/UiFonts.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Toggle.h"
#include "game/debugmenu/list/DebugChangeValueItem.h"
#include "game/debugmenu/list/DebugInputFIeldItem.h"
#include "game/debugmenu/list/DebugToggleItem.h"
#include "game/services/progress/PlayerService.h"

namespace {

using DebugMenu::DebugPresenter;

// Opens the debug lists through number keys, clicks and menu rows, and compares what is on screen
// with written-out expectations. Each row is reduced to a title and a kind, and the lists are
// visited both against a fixed table and in a walk that checks glyphs and widths. A number key
// opens a menu only while no list is open, so the tests close one list with Space before going to
// the next. The later tests cover that rule itself, overlapping lists, the parsing of the coin
// field and hot keys while a field has focus.
enum class Kind { Button, ToggleOn, ToggleOff, Number, PlusMinus };

struct ExpectedRow {
    std::string title;  // a row whose title carries a live value is matched on this prefix
    Kind kind;
    bool prefix = false;
};

// Told by the row's class, and for a toggle also by its present state. A row of any other class
// falls through to Button, so Button means "none of the special rows".
Kind KindOf(const engine::Ref<DebugMenu::DebugItem>& row) {
    if (auto t = row.as<DebugMenu::DebugToggleItem>())
        return t->_toggle->isOn() ? Kind::ToggleOn : Kind::ToggleOff;
    if (row.as<DebugMenu::DebugInputFIeldItem>()) return Kind::Number;
    if (row.as<DebugMenu::DebugChangeValueItem>()) return Kind::PlusMinus;
    return Kind::Button;
}

// UTF-8 code points of a title.
std::vector<uint32_t> CodePoints(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: 0xE5 lies below 0xF0 and so starts three bytes. A
        // continuation byte in lead position would be taken as a two-byte start, so the input has
        // to be well-formed UTF-8.
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The mask drops the length bits of the lead byte. For 広 (E5 BA 83) n is 3, the mask is
        // 0x0F and leaves 5; the two following bytes add 0x3A and 0x03, which makes 0x5E83.
        uint32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return out;
}

class DebugListTest : public DebugMenuFixture {
protected:
    // The list has to be open already. A failed count check returns from here before a row is
    // indexed, but the calling test goes on.
    void ExpectRows(const std::vector<ExpectedRow>& expected, const std::string& where) {
        const auto rows = Rows(OpenList());
        ASSERT_EQ(rows.size(), expected.size()) << where;
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::string& title = rows[i]->_title->text();
            if (expected[i].prefix)
                EXPECT_TRUE(title.starts_with(expected[i].title)) << where << " row " << i << ": " << title;
            else
                EXPECT_EQ(title, expected[i].title) << where << " row " << i;
            EXPECT_EQ(KindOf(rows[i]), expected[i].kind) << where << " row " << i << ": " << title;
        }
    }
    // Every menu's list, opened by its key (the manual clock through its row), each handed to
    // `check` while it is open.
    void ForEveryList(
        const std::function<void(const std::vector<engine::Ref<DebugMenu::DebugItem>>&)>& check) {
        Click(menu_->_btn);
        check(Rows(OpenList()));
        Press(DebugPresenter::Space);
        // Steps through the menu constants as integers, so they have to stay consecutive, with
        // AdMenu lowest and TimeMenu highest.
        for (int menu = AdMenu; menu <= TimeMenu; ++menu) {
            OpenMenu(menu);
            check(Rows(OpenList()));
            Press(DebugPresenter::Space);
        }
        UseRow(TimeMenu, "手動設定");
        check(Rows(OpenList()));
    }
};

TEST_F(DebugListTest, EveryMenuShowsItsRowsInOrderWithTheirTitlesAndKinds) {
    Click(menu_->_btn);
    ExpectRows({{"広告", Kind::Button},
                {"Firebase Crashlytics", Kind::Button},
                {"インゲーム", Kind::Button},
                {"プレイヤー情報", Kind::Button},
                {"マスタ", Kind::Button},
                {"時刻設定", Kind::Button}},
               "main");
    Press(DebugPresenter::Space);

    // Two of the master list's titles show these values, so they are set before that list is
    // opened.
    Info().MasterEnv = "stg";
    Info().GameVersion = 42;
    std::vector<ExpectedRow> master = {{"マスタ環境: stg", Kind::Button},
                                       {"マスタバージョン: 42", Kind::Button}};
    for (const char* env : {"dev", "testA", "testB", "testC", "testD", "testE", "testF", "testG", "testH",
                            "testI", "testJ", "testK", "testL", "testM", "testN", "testO", "stg", "prd"})
        master.push_back({std::string(env) + "マスタを読み込む", Kind::Button});

    // The time row's prefix stops before the last digit of the seconds, so readings from 00:00:00
    // to 00:00:09 match while the date, hour and minute stay fixed. The toggles' kinds also fix
    // their starting state: both banners on, the ad debug mode off.
    const std::vector<std::pair<int, std::vector<ExpectedRow>>> menus = {
        {AdMenu,
         {{"ヘッダーバナーの表示・非表示", Kind::ToggleOn},
          {"フッターバナーを表示・非表示", Kind::ToggleOn},
          {"インステ広告を表示する", Kind::Button},
          {"動画リワード広告を表示する", Kind::Button},
          {"AppOpenAd広告を表示する", Kind::Button},
          {"広告のデバックモード(表示しない)", Kind::ToggleOff}}},
        {CrashlyticsMenu, {{"テストクラッシュを送信する", Kind::Button}}},
        {InGameMenu,
         {{"クリア", Kind::Button},
          {"ゲームオーバー", Kind::Button},
          {"プレイヤーを最後のフィールドに移動させる", Kind::Button},
          {"NPCを最後のフィールドに移動させる", Kind::Button},
          {"スキン最大にする", Kind::Button},
          {"強制終了", Kind::Button}}},
        {PlayerMenu,
         {{"前のステージに移動", Kind::Button},
          {"リトライ", Kind::Button},
          {"次のステージに移動", Kind::Button},
          {"所持コイン数の変更", Kind::Number},
          {"現在のステージの変更", Kind::Number}}},
        {MasterMenu, master},
        {TimeMenu,
         {{"設定時刻: 2025/01/01 00:00:0", Kind::Button, true},
          {"サーバー時刻と同期", Kind::Button},
          {"手動設定", Kind::Button}}},
    };
    for (const auto& [menu, rows] : menus) {
        OpenMenu(menu);
        ExpectRows(rows, "menu " + std::to_string(menu));
        Press(DebugPresenter::Space);
    }

    UseRow(TimeMenu, "手動設定");
    // Only the seconds are matched on a prefix, as the clock may have moved on since the start;
    // the minute still has to be 0.
    ExpectRows({{"年: 2025", Kind::PlusMinus},
                {"月: 1", Kind::PlusMinus},
                {"日: 1", Kind::PlusMinus},
                {"時: 0", Kind::PlusMinus},
                {"分: 0", Kind::PlusMinus},
                {"秒: ", Kind::PlusMinus, true}},
               "manual clock");
}

TEST_F(DebugListTest, EveryTitleIsDrawnWithRealGlyphsOnOneLineInsideItsRow) {
    const auto* missing = engine::UiFonts::glyph(false, 0xE000);  // a private-use code point: the fallback
    ForEveryList([&](const std::vector<engine::Ref<DebugMenu::DebugItem>>& rows) {
        for (const auto& row : rows) {
            const auto& title = *row->_title;
            for (const uint32_t cp : CodePoints(title.text())) {
                if (cp == ' ') continue;
                // A code point the font lacks gets the same fallback glyph as the private-use one,
                // so an equal pointer shows that a character of the title cannot be drawn.
                EXPECT_NE(engine::UiFonts::glyph(false, cp), missing)
                    << title.text() << " U+" << std::hex << cp;
            }
            EXPECT_EQ(title.layout().lineCount(), 1) << title.text();
            const auto rect = title.gameObject().getComponent<engine::RectTransform>()->rect();
            // One line alone does not prove a fit: an unwrapped text can still be wider than its
            // rectangle, so the preferred width is compared as well.
            EXPECT_LE(title.preferredSize().x, rect.width) << title.text();
        }
    });
}

TEST_F(DebugListTest, NumberKeysOpenTheMenusInOrderOnlyWhileNoListIsOpen) {
    // Key 1 is the first menu.
    Press(DebugPresenter::Alpha1);
    ASSERT_EQ(OpenLists().size(), 1u);
    EXPECT_EQ(Titles(OpenList()).front(), "ヘッダーバナーの表示・非表示");

    // With a list open no number key opens anything, and the open list stays as it is.
    for (engine::Key k = DebugPresenter::Alpha1; k <= DebugPresenter::Alpha1 + 9; ++k) Press(k);
    ASSERT_EQ(OpenLists().size(), 1u);
    EXPECT_EQ(Titles(OpenList()).front(), "ヘッダーバナーの表示・非表示");

    // Space closes it; key 6 is the sixth menu.
    Press(DebugPresenter::Space);
    EXPECT_TRUE(OpenLists().empty());
    Press(DebugPresenter::Alpha1 + 5);
    EXPECT_EQ(Titles(OpenList()).back(), "手動設定");
}

TEST_F(DebugListTest, KeysPastTheMenuCountAndOtherKeysOpenNothing) {
    struct Case {
        size_t menus;
        std::vector<engine::Key> opening, silent;
    };
    // Each case tries the last key that has a menu and the first that has none: with four menus
    // '4' opens and '5' does not. '/' and ':' are the characters just outside the digits.
    const std::vector<Case> cases = {
        {6, {'1', '6'}, {'7', '8', '9', ':', '0', '/', ';', 'a'}},
        {4, {'1', '4'}, {'5', '6', '7', '8', '9', ':'}},
    };
    // A full copy, because the loop overwrites Menus, and a container must not be assigned from a
    // range of its own elements.
    const auto all = menu_->Menus;
    for (const Case& c : cases) {
        menu_->Menus.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(c.menus));
        // The silent keys come first, while no list is open; with one open they would do nothing
        // in any case and the check would prove nothing.
        for (const engine::Key k : c.silent) {
            Press(k);
            EXPECT_TRUE(OpenLists().empty()) << c.menus << " menus, key " << static_cast<char>(k);
        }
        for (const engine::Key k : c.opening) {
            Press(k);
            EXPECT_EQ(OpenLists().size(), 1u) << c.menus << " menus, key " << static_cast<char>(k);
            Press(DebugPresenter::Space);
        }
    }
}

TEST_F(DebugListTest, TheCornerButtonOpensAListAlsoOverAnotherAndSpaceClosesTheFirst) {
    Press(DebugPresenter::Alpha1 + 1);  // the crash menu
    Click(menu_->_btn);
    auto lists = OpenLists();
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(Titles(lists[0]).front(), "テストクラッシュを送信する");
    EXPECT_EQ(Titles(lists[1]).front(), "広告");

    Press(DebugPresenter::Space);
    lists = OpenLists();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(Titles(lists[0]).front(), "広告");

    // The close button, and a menu row (which opens its menu in place of the list).
    Click(lists[0]->_closeBtn);
    EXPECT_TRUE(OpenLists().empty());
    Click(menu_->_btn);
    Click(Row("プレイヤー情報")->_btn);
    ASSERT_EQ(OpenLists().size(), 1u);
    EXPECT_EQ(Titles(OpenList()).front(), "前のステージに移動");
    Press(DebugPresenter::Space);
    EXPECT_TRUE(OpenLists().empty());
}

TEST_F(DebugListTest, TheNumberRowTakesOnlyWholeNumbersInThe32BitRangeAndStaysOpenOtherwise) {
    struct Case {
        const char* text;
        bool taken;
        int64_t coinsAfter;  // from 200
    };
    // The number is added to 200: -500 gives -300, and " 42 " with its spaces gives 242.
    // 2147483648 and -2147483649 lie one step outside the 32-bit range. "0" leaves the coins
    // alone, so only the closed list tells that it was taken.
    const std::vector<Case> cases = {
        {"", false, 200},           {"abc", false, 200},         {"12x", false, 200}, {"1.5", false, 200},
        {"2147483648", false, 200}, {"-2147483649", false, 200}, {"+-3", false, 200}, {"-", false, 200},
        {"-500", true, -300},       {" 42 ", true, 242},         {"+7", true, 207},   {"0", true, 200},
    };
    for (const Case& c : cases) {
        Info().Coin = 200;
        OpenMenu(PlayerMenu);
        auto row = RowAs<DebugMenu::DebugInputFIeldItem>("所持コイン数の変更");
        ASSERT_TRUE(row);
        row->_input->setText(c.text);
        Click(row->_btn);
        EXPECT_EQ(OpenLists().empty(), c.taken) << "\"" << c.text << "\"";
        EXPECT_EQ(Info().Coin, c.coinsAfter) << "\"" << c.text << "\"";
        // An accepted number has already closed the list; a refused one leaves it open, and it
        // would block the next menu key.
        if (!c.taken) Press(DebugPresenter::Space);
    }
}

TEST_F(DebugListTest, HotKeysAreIgnoredWhileATextFieldHasTheKeyboard) {
    int builds = 0;
    engine::SceneRegistry::add("Stand", [&builds](engine::Scene&) { ++builds; });
    engine::Scenes::load("Stand");
    app_->step();
    ASSERT_EQ(builds, 1);

    OpenMenu(PlayerMenu);
    auto row = RowAs<DebugMenu::DebugInputFIeldItem>("所持コイン数の変更");
    ASSERT_TRUE(row);
    row->_input->focus();
    ASSERT_TRUE(engine::Input::textInputFocused());
    for (engine::Key k : {DebugPresenter::Space, DebugPresenter::R, DebugPresenter::Alpha1}) Press(k);
    // Space would close the list and R would build the scene again, so one open list with its old
    // first row and an unchanged count show that both were ignored.
    EXPECT_EQ(OpenLists().size(), 1u);
    EXPECT_EQ(Titles(OpenList()).front(), "前のステージに移動");
    EXPECT_EQ(builds, 1);

    // Once the field lets go, the same keys work again.
    row->_input->loseFocus();
    Press(DebugPresenter::Space);
    EXPECT_TRUE(OpenLists().empty());
    Press(DebugPresenter::R);
    EXPECT_EQ(builds, 2);
}

}  // namespace
