/*
 * Runs addresses through Url::open and checks both the answer and the entry left in Url's record,
 * then checks how encodeComponent escapes text. The record outlives a single test, so each test
 * that counts entries clears it first.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/url/Url.h"
#include "platform/url/UrlEncode.h"

using platform::Url;

TEST(Url, SchemeTable) {
    struct Case {
        std::string url;
        bool ok;
    };
    // The explicit length 22 covers the 20 visible characters, the NUL and the x. Without it the
    // string would stop before the NUL and be an ordinary accepted address.
    const Case cases[] = {
        {"https://example.com/policy", true},
        {"HTTPS://example.com", true},
        {"Http://example.com", true},
        {"mailto:support@example.com?subject=Hi%20there", true},
        {"MailTo:a@b.c", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"intent://x", false},
        {"https:", false},
        {"https:/example.com", false},
        {"https:///example.com", false},
        {"mailto:", false},
        {"example.com", false},
        {"", false},
        {"https://example.com/\n--flag", false},
        {std::string("https://example.com/\0x", 22), false},
        {"https://exa\tmple.com", false},
        {"https://example.com/\x7f", false},
        {"-https://example.com", false},
    };
    Url::clearRecord();
    for (const auto& c : cases) EXPECT_EQ(Url::open(c.url), c.ok) << c.url;
    // Refused addresses are recorded too. The sizes have to match before the loop below may index
    // the record.
    ASSERT_EQ(Url::record().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Url::record()[i].url, cases[i].url);
        EXPECT_EQ(Url::record()[i].accepted, cases[i].ok);
    }
}

TEST(Url, HeadlessOnlyRecords) {
    Url::setLaunching(false);
    Url::clearRecord();
    EXPECT_TRUE(Url::open("https://example.com/a"));
    ASSERT_EQ(Url::record().size(), 1u);
    EXPECT_TRUE(Url::record()[0].accepted);
}

TEST(Url, EncodeComponent) {
    using platform::url::encodeComponent;
    EXPECT_EQ(encodeComponent("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(encodeComponent("a b&c=d/e?f"), "a%20b%26c%3Dd%2Fe%3Ff");
    // Escaping goes byte by byte, so the three UTF-8 bytes of one character become three escapes.
    EXPECT_EQ(encodeComponent("\xE3\x81\x82\n+%"), "%E3%81%82%0A%2B%25");
    EXPECT_EQ(encodeComponent(""), "");
}
