/*
 * Checks the text of a web request before it is sent: method, headers and, by plain string search,
 * the address. The checks return an empty string for acceptance and otherwise the full refusal
 * message, stopping at the first problem found.
 */
#include "engine/net/RequestRules.h"

#include <algorithm>
#include <cctype>

namespace eng::net {

bool IsHttpToken(const std::string& s) {
    static const std::string extra = "!#$%&'*+-.^_`|~";
    // The character is taken as unsigned because isalnum is undefined for negative values other
    // than EOF.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) {
        return std::isalnum(c) || extra.find(char(c)) != std::string::npos;
    });
}

bool HasLineBreak(const std::string& s) {
    return s.find_first_of("\r\n") != std::string::npos;
}

std::string LowerAscii(std::string s) {
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string CheckMethodAndHeaders(const std::string& method,
                                  const std::vector<std::pair<std::string, std::string>>& headers) {
    if (!IsHttpToken(method))
        return "web request refused: \"" + method + "\" is not an HTTP method";
    // An empty value passes; an empty name does not, since a token needs at least one character.
    for (auto& [name, value] : headers)
        if (!IsHttpToken(name) || HasLineBreak(value))
            return "web request refused: header \"" + name +
                   "\" has a name or value HTTP does not allow";
    return {};
}

std::string CheckWebAddressText(const std::string& url) {
    auto refuse = [&](const std::string& why) {
        return "web request refused: \"" + url + "\" " + why;
    };
    // With a signed char, bytes from 0x80 up would be negative and count as control characters.
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; }))
        return refuse("contains spaces or control characters");
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return refuse("is not a web address");
    const std::string scheme = LowerAscii(url.substr(0, colon));
    if (scheme != "http" && scheme != "https") return refuse("is not an http or https address");
    // The colon was found inside the text, so colon + 1 is at most its length and compare cannot
    // throw; a tail that is too short just differs.
    if (url.compare(colon + 1, 2, "//") != 0) return refuse("is not a web address");
    // The authority ends at the path, the query or the fragment; what stands before its last
    // '@' is a user, not the host.
    const std::size_t start = colon + 3;
    const std::size_t end = std::min(url.find_first_of("/?#", start), url.size());
    std::string host = url.substr(start, end - start);
    if (const std::size_t at = host.rfind('@'); at != std::string::npos) host.erase(0, at + 1);
    if (!host.empty() && host.front() == '[') {
        // A bracketed IPv6 host contains colons itself, so it is cut at the bracket and never
        // reaches the port search.
        const std::size_t close = host.find(']');
        if (close == std::string::npos) return refuse("is not a web address");
        host = host.substr(1, close - 1);
    } else if (const std::size_t port = host.find(':'); port != std::string::npos) {
        host.erase(port);
    }
    if (host.empty()) return refuse("names no host");
    return {};
}

}  // namespace eng::net
