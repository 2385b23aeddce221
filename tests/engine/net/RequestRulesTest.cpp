// The address rule of platforms without the transfer library's URL parser (the browser): only
// http and https addresses that name a host; a javascript: or data: address, which a page
// would run or show as its own, never passes.
#include <gtest/gtest.h>

#include <string>

#include "engine/net/RequestRules.h"

TEST(RequestRules, WebAddressTextTakesOnlyHttpAndHttpsWithAHost) {
    struct Case {
        std::string url;
        std::string refusal;  // empty: allowed
    };
    // The kinds of refusal are told apart by how far the text can be read. Another scheme is named
    // as such; http without "//", no scheme at all, or a bracket left open is no web address; a
    // well-formed address may still have an empty host, since a user name or a port does not stand
    // in for one. A line break is refused like a space.
    const Case cases[] = {
        {"https://example.com/privacy", ""},
        {"HTTP://Example.COM", ""},
        {"http://user:pw@example.com:8080/x?y=1#z", ""},
        {"https://[::1]:8443/", ""},
        {"http://127.0.0.1?q", ""},
        {"javascript:alert(1)", "is not an http or https address"},
        {"data:text/html,<b>x</b>", "is not an http or https address"},
        {"ftp://example.com/", "is not an http or https address"},
        {"file:///etc/passwd", "is not an http or https address"},
        {"http:example.com", "is not a web address"},
        {"://example.com", "is not a web address"},
        {"example.com", "is not a web address"},
        {"https://[::1/", "is not a web address"},
        {"http:///path", "names no host"},
        {"http://user@/path", "names no host"},
        {"http://:80/", "names no host"},
        {"https://", "names no host"},
        {"https://exa mple.com/", "contains spaces or control characters"},
        {"https://example.com/\r\nX: y", "contains spaces or control characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // An empty answer means allowed; otherwise it is the reason to show.
        const std::string why = eng::net::CheckWebAddressText(c.url);
        if (c.refusal.empty()) {
            EXPECT_EQ(why, "");
        } else {
            EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
            // The reason quotes the address in full, whichever rule refused it.
            EXPECT_NE(why.find("\"" + c.url + "\""), std::string::npos) << "names the address";
        }
    }
}

TEST(RequestRules, MethodAndHeadersAsHttpAllowsThem) {
    using Headers = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(eng::net::CheckMethodAndHeaders("POST", {{"Content-Type", "application/json"}}), "");
    // A space would split the method in the request line, where spaces part the fields.
    EXPECT_NE(eng::net::CheckMethodAndHeaders("GE T", {}).find("is not an HTTP method"),
              std::string::npos);
    // An empty method is refused too; it does not fall back to GET.
    EXPECT_NE(eng::net::CheckMethodAndHeaders("", {}).find("is not an HTTP method"),
              std::string::npos);
    EXPECT_NE(eng::net::CheckMethodAndHeaders("GET", Headers{{"X-A", "1\r\nSet-Cookie: b"}})
                  .find("header \"X-A\""),
              std::string::npos)
        << "a value that would add a header of its own";
    // A colon ends a header's name on the wire, so the rest of this name would be read as value.
    // The reason names the header at fault.
    EXPECT_NE(eng::net::CheckMethodAndHeaders("GET", Headers{{"Bad:Name", "v"}})
                  .find("header \"Bad:Name\""),
              std::string::npos);
}
