// One table of addresses for every place that lets one out of the game: the desktop and headless
// openers and the HTTP client all answer through the shared check, so a refusal seen in a script
// run is the refusal a player's desktop makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/CurlHttpClient.h"
#include "platform/desktop/DesktopUrlOpener.h"
#include "platform/headless/HeadlessUrlOpener.h"
#include "runtime/services/UrlCheck.h"

namespace zembra {
namespace {

TEST(UrlCheck, EveryPlatformAllowsTheSameAddresses) {
    struct Case {
        std::string url;
        bool open;    // may be opened outside the game
        bool fetch;   // may be fetched by the game
    };
    const std::vector<Case> cases = {
        {"http://example.com", true, true},
        {"https://example.com/share?u=1&t=Zembra#top", true, true},
        {"HTTPS://EXAMPLE.COM/", true, true},
        {"Http://example.com:8080/x", true, true},
        {"http://127.0.0.1:65535/games/init?game_id=zembra", true, true},
        {"http://[::1]:8080/", true, true},
        {"https://example.com/caf%C3%A9?t=a%20b", true, true},
        {"market://details?id=com.zembra.game", true, false},
        {"MARKET://details?id=com.zembra.game", true, false},
        {"market://details?id=zembra_2", true, false},
        // Schemes and forms that open or fetch nothing a player wants.
        {"javascript:alert(1)", false, false},
        {"JavaScript://example.com/%0Aalert(1)", false, false},
        {"file:///etc/passwd", false, false},
        {"data:text/html,<script>alert(1)</script>", false, false},
        {"ftp://example.com/", false, false},
        {"intent://scan/#Intent;scheme=zxing;end", false, false},
        {"httpx://example.com", false, false},
        {"http:", false, false},
        {"market:", false, false},
        // The store's page in its own form only: no options, other pages or odd names.
        {"MARKET:details", false, false},
        {"market:--help", false, false},
        {"market://details?id=--help", false, false},
        {"market://details?id=com.zembra.game&x=1", false, false},
        {"market://search?q=zembra", false, false},
        {"market://details?id=", false, false},
        {"market://details?id=com..zembra", false, false},
        {"market://details?id=.com", false, false},
        {"market://details?id=com.", false, false},
        {"market://details?id=1com", false, false},
        {"http:example.com", false, false},
        {"http://", false, false},
        {"http:///etc/passwd", false, false},
        {"http://:80/", false, false},
        {"http://example.com:/", false, false},
        {"http://example.com:99999/", false, false},
        {"http://example.com:8o/", false, false},
        {"http://[::1/", false, false},
        {"://example.com", false, false},
        {"example.com", false, false},
        {"", false, false},
        // Credentials in the authority: a classic way to dress one host as another.
        {"https://user@example.com/", false, false},
        {"https://user:pw@example.com/", false, false},
        {"http://good.example@evil.example/", false, false},
        {"http://user@/", false, false},
        // Spaces, control characters, backslashes.
        {"http://exa mple.com", false, false},
        {" http://example.com", false, false},
        {"http://example.com/\n", false, false},
        {"http://example.com/\r\nX-Injected: 1", false, false},
        {"http://example.com/\tx", false, false},
        {"http://example.com/\x7f", false, false},
        {"http://example.com/\x01", false, false},
        {std::string("http://example.com/\0x", 21), false, false},
        {"market://details?id=a b", false, false},
        {"http://evil.example\\@good.example/", false, false},
        // Bytes outside ASCII: text, bidirectional overrides, line separators, broken UTF-8.
        {"https://example.com/caf\xc3\xa9", false, false},
        {"https://example.com/\xe2\x80\xae" "fdp.exe", false, false},
        {"https://example.com/a\xe2\x80\xa8" "b", false, false},
        {"https://example.com/\xff\xfe", false, false},
        {"https://ex\xc3\xa4mple.com/", false, false},
        // Percent escapes must be whole.
        {"https://example.com/%", false, false},
        {"https://example.com/%4", false, false},
        {"https://example.com/%zz", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE('"' + UrlCheck::printable(c.url) + '"');
        EXPECT_EQ(UrlCheck::isAllowed(c.url, UrlCheck::Use::Open), c.open);
        EXPECT_EQ(UrlCheck::isAllowed(c.url, UrlCheck::Use::Fetch), c.fetch);
        EXPECT_EQ(DesktopUrlOpener::isAllowedUrl(c.url), c.open) << "desktop opener";
        EXPECT_EQ(HeadlessUrlOpener::isOpenableUrl(c.url), c.open) << "headless opener";
        EXPECT_EQ(CurlHttpClient::isHttpUrl(c.url), c.fetch) << "HTTP client";
    }
}

TEST(UrlCheck, OnlyHostsUnderTheReservedInvalidNameNameNoServer) {
    struct Case { const char* url; bool none; };
    // Only the host decides. Its last label must be exactly "invalid", in any letter case, with a
    // port or a trailing dot allowed. "notinvalid" fails because a whole label has to match,
    // "invalid.example.com" because the label is not last, and the same word in a path or query
    // counts for nothing.
    for (const Case& c : {Case{"http://games.zembra.invalid/", true}, Case{"https://A.INVALID:8080/x?y", true},
                          Case{"http://invalid", true}, Case{"http://x.invalid./", true},
                          Case{"http://invalid.example.com/", false}, Case{"http://example.com/a.invalid", false},
                          Case{"http://example.com/?h=x.invalid", false}, Case{"http://notinvalid/", false},
                          Case{"market://details?id=x.invalid", false}}) {
        EXPECT_EQ(UrlCheck::namesNoServer(c.url), c.none) << c.url;
    }
}

TEST(UrlCheck, APrintableAddressCannotStartALogLineOfItsOwn) {
    // Each control character becomes one question mark, so the carriage return and the line feed
    // give two.
    EXPECT_EQ(UrlCheck::printable("http://x/\r\nfake line"), "http://x/??fake line");
    const std::string longUrl = "http://x/" + std::string(500, 'a');
    // The input is 9 + 500 = 509 characters and comes out as 203, so a long address cannot flood
    // the log.
    EXPECT_EQ(UrlCheck::printable(longUrl).size(), 203U);
}

}  // namespace
}  // namespace zembra

namespace zembra {
namespace {

TEST(UrlCheck, AQueryValueIsEncodedSoItCanNeitherAddKeysNorLeaveTheAddress) {
    struct Case { const char* value; const char* want; };
    // Letters, dots, hyphens, underscores and tildes pass unchanged, and other characters become
    // one escape per byte, so the two-byte é turns into %C3%A9. The percent sign is escaped too:
    // "50%" gives "50%25", since a bare percent would be an incomplete escape.
    for (const Case& c : {Case{"com.zembra.game", "com.zembra.game"}, Case{"a-b_c~d", "a-b_c~d"},
                          Case{"a&feed=FB", "a%26feed%3DFB"}, Case{"x y#z?", "x%20y%23z%3F"},
                          Case{"caf\xC3\xA9", "caf%C3%A9"}, Case{"50%", "50%25"}, Case{"\n", "%0A"}, Case{"", ""}}) {
        const std::string encoded = UrlCheck::encodeQueryValue(c.value);
        EXPECT_EQ(encoded, c.want) << c.value;
        // Ties the encoder to the address check: whatever the value held, the finished address
        // must still be one that may be opened. The raw line feed, the space and the lone percent
        // would each be refused.
        EXPECT_TRUE(UrlCheck::isAllowed("https://example.com/?v=" + encoded, UrlCheck::Use::Open)) << c.value;
    }
}

}  // namespace
}  // namespace zembra
