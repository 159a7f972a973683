/*
 * Taps on a text with three links and checks which addresses are passed on to be opened. The
 * fixture lays the text out, turns a link's box into a screen point and sends a tap there; the
 * outcome is read from the record of opened addresses. That record is cleared when the harness
 * starts, so its size counts the openings of one test.
 */
#include <gtest/gtest.h>

#include <string>

#include "PopupHarness.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/events/UiTestApi.h"
#include "engine/ui/text/Text.h"
#include "game/framework/screen/HyperlinkUI.h"

namespace {

class HyperlinkUITest : public ::testing::Test {
protected:
    void SetUp() override {
        h_.Start();
        auto canvas = engine::GameObject::create("Canvas");
        canvas->addComponent<engine::Canvas>();
        auto go = engine::ui::createObject("Desc", canvas->transform().ref());
        go->getComponent<engine::RectTransform>()->setSizeDelta({600, 300});
        // Links are numbered in the order they appear: 0 is https, 1 is javascript and 2 is
        // mailto.
        text_ = go->addComponent<engine::Text>(
            "Read the <link=\"https://example.com/terms\">terms of use</link> or "
            "<link=\"javascript:alert(1)\">this</link>, or write to "
            "<link=\"mailto:help@example.com\">us</link>.");
        text_->fontSize = 30.0f;
        go->addComponent<HyperlinkUI>();
        // The link boxes come from the layout, so it has to run before LinkPoint reads them.
        engine::UiSystem::layoutAll();
    }
    void TearDown() override { h_.Stop(); }

    // The screen point at the middle of the link's first box.
    engine::Vec2 LinkPoint(int link) const {
        for (const auto& b : text_->layout().linkBoxes())
            if (b.link == link) {
                // Converts twice, from text box space to the object's local space and then to the
                // screen, where taps are given.
                auto local = text_->boxToLocal({(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2});
                return text_->rectTransform()->localToScreen(local).value();
            }
        ADD_FAILURE() << "no box for link " << link;
        return {};
    }
    void Tap(engine::Vec2 p) {
        engine::ui::tapAt(p);
        // A frame runs after the tap, so its effect is in place when the test looks at the record.
        h_.app().step();
    }

    FrameworkHarness h_;
    engine::Ref<engine::Text> text_;
};

TEST_F(HyperlinkUITest, ATapInsideALinkOpensItAndOneOutsideOpensNothing) {
    const engine::Vec2 terms = LinkPoint(0);
    Tap(terms);
    ASSERT_EQ(platform::Url::record().size(), 1u);
    EXPECT_EQ(platform::Url::record()[0].url, "https://example.com/terms");
    EXPECT_TRUE(platform::Url::record()[0].accepted);

    // Beside the text's links: on the text but outside every link rectangle.
    const auto& box = text_->layout().linkBoxes()[0];
    // 40 units left of the first link's box, at the same height, which falls on the words "Read
    // the".
    auto beside =
        text_->rectTransform()->localToScreen(text_->boxToLocal({box.x0 - 40, (box.y0 + box.y1) / 2}));
    Tap(beside.value());
    Tap({5, 5});  // off the text altogether
    EXPECT_EQ(platform::Url::record().size(), 1u);

    Tap(LinkPoint(2));
    ASSERT_EQ(platform::Url::record().size(), 2u);
    EXPECT_EQ(platform::Url::record()[1].url, "mailto:help@example.com");
}

TEST_F(HyperlinkUITest, LinksThatAreNotHttpHttpsOrMailtoAreNotOpened) {
    // The tap hits link 1 squarely, so the empty record is due to its scheme and not to a miss.
    Tap(LinkPoint(1));
    EXPECT_TRUE(platform::Url::record().empty());
}

}  // namespace
