#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// What the device reports about its network: a local report, not a test of a connection.
/// Anything other than None counts as reachable.
enum class NetworkReachability {
    None,          ///< no usable network at all
    MobileData,    ///< a route through a mobile-data (cellular) link
    LocalNetwork,  ///< a route through a local network (wired or wireless)
};

/// One network interface as the operating system lists it, reduced to what the rule needs.
struct NetworkInterfaceInfo {
    std::string name;
    bool upAndRunning = false;
    bool loopback = false;
    bool hasIpv4 = false;
    bool hasRoutableIpv6 = false;  ///< an IPv6 address outside fe80::/10
};

/// The device's network status, read from the operating system on every call (it is cheap:
/// one interface listing and two small route tables). Tests replace it with Set.
class NetworkStatus {
public:
    static NetworkReachability Current();
    static bool IsReachable() { return Current() != NetworkReachability::None; }

    /// From now on Current() answers `status`; Clear() goes back to the operating system.
    static void Set(NetworkReachability status);
    static void Clear();
    static bool Overridden();
    /// Where the operating system has no interface tables to read (the browser), the
    /// platform layer gives its own reading here; without one such a system counts as online.
    static void SetPlatformReading(NetworkReachability (*reading)());

    /// The rule itself, over already-read system data, so that it can be tested with any
    /// machine's tables. `ipv4Routes` is the text of /proc/net/route, `ipv6Routes` that of
    /// /proc/net/ipv6_route (either may be empty).
    static NetworkReachability Classify(const std::vector<NetworkInterfaceInfo>& interfaces,
                                        std::string_view ipv4Routes, std::string_view ipv6Routes);
    /// The interface names that carry a default route (IPv4 and IPv6), loopback excluded.
    static std::vector<std::string> DefaultRouteInterfaces(std::string_view ipv4Routes,
                                                           std::string_view ipv6Routes);
};

}  // namespace eng
