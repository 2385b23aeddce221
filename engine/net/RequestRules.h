#pragma once
#include <string>
#include <utility>
#include <vector>

namespace eng::net {

/// The characters HTTP allows in a method or header name, at least one.
bool IsHttpToken(const std::string& s);
bool HasLineBreak(const std::string& s);
std::string LowerAscii(std::string s);

/// What is wrong with a request's method or headers ("web request refused: ..."), or empty.
std::string CheckMethodAndHeaders(const std::string& method,
                                  const std::vector<std::pair<std::string, std::string>>& headers);

/// The address rule where no URL parser of a transfer library is at hand (the browser):
/// an http or https address ("scheme://", any case) naming a host, without spaces or control
/// characters. Returns why not, in the words of WebRequest::IsAllowedAddress, or empty.
std::string CheckWebAddressText(const std::string& url);

}  // namespace eng::net
