/*
 * Works out what kind of network the device has from its interfaces and default routes. Current()
 * first answers with a status stored by Set; failing that, on Linux it passes the interface list
 * and the text of two /proc tables to Classify, and elsewhere it asks the registered platform
 * function. Classify takes the names that carry a default route, drops those whose interface is
 * down or has no usable address, and picks the result from what remains. The stored status and the
 * platform function are kept between calls; readings of the system are not.
 */
#include "engine/net/NetworkStatus.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#if defined(__linux__)
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#endif

namespace eng {
namespace {

constexpr unsigned kRouteUp = 0x0001;  // RTF_UP in both route tables

// Empty means that the system is asked; a stored None is a real answer, which is why this is an
// optional and not a plain status.
std::optional<NetworkReachability>& Override() {
    static std::optional<NetworkReachability> status;
    return status;
}

// Returns a reference to the pointer itself, so SetPlatformReading can assign through it. It is
// null until then, and Current() checks that before calling.
NetworkReachability (*&PlatformReading())() {
    static NetworkReachability (*reading)() = nullptr;
    return reading;
}

bool IsLoopbackName(const std::string& name) {
    return name == "lo";
}

// Cellular modems show up under these names on Linux and on phones' kernels.
bool IsMobileDataName(const std::string& name) {
    // A backward search from position 0 can match only at the start, so this is a prefix test:
    // "wwan0" matches, "xwwan0" does not.
    for (const char* prefix : {"wwan", "ppp", "rmnet", "ccmni"})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

// Accepts a field only if the whole of it is one number. Sixteen hex digits just fill 64 bits;
// stoull throws when it finds no digits, and stops early at a foreign character, which the length
// comparison catches.
bool ParseHex(const std::string& text, unsigned long long& out) {
    if (text.empty() || text.size() > 16) return false;
    try {
        std::size_t used = 0;
        out = std::stoull(text, &used, 16);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

// /proc/net/route: "Iface Destination Gateway Flags ..." with a header line first.
void CollectIpv4Defaults(std::string_view table, std::vector<std::string>& out) {
    std::istringstream lines{std::string(table)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags;
        if (!(fields >> iface >> destination >> gateway >> flags)) continue;
        unsigned long long dest = 0, f = 0;
        // "Destination" starts with the hex digits "De", so stoull reads those two and stops; 2 is
        // not the full length, and the line is skipped.
        if (!ParseHex(destination, dest) || !ParseHex(flags, f)) continue;  // the header
        if (dest == 0 && (f & kRouteUp) && !IsLoopbackName(iface)) out.push_back(iface);
    }
}

// /proc/net/ipv6_route: destination, prefix length, source, source prefix length, next hop,
// metric, reference count, use, flags, device. The kernel keeps an unreachable default on
// "lo"; it never counts.
void CollectIpv6Defaults(std::string_view table, std::vector<std::string>& out) {
    std::istringstream lines{std::string(table)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string dest, prefix, src, srcPrefix, nextHop, metric, refs, use, flags, iface;
        if (!(fields >> dest >> prefix >> src >> srcPrefix >> nextHop >> metric >> refs >> use >>
              flags >> iface))
            continue;
        unsigned long long f = 0, len = 0;
        if (!ParseHex(flags, f) || !ParseHex(prefix, len)) continue;
        // The address has 32 hex digits, twice what ParseHex takes, so it is compared as text.
        bool allZero = dest.size() == 32 && dest.find_first_not_of('0') == std::string::npos;
        // The prefix length matters too: an all-zero destination with length 80 (hex for 128) is a
        // single address, not a default route.
        if (allZero && len == 0 && (f & kRouteUp) && !IsLoopbackName(iface)) out.push_back(iface);
    }
}

// A file that cannot be opened gives empty text, which the route parsers read as a table without
// routes.
[[maybe_unused]] std::string ReadFile(const char* path) {
    std::ifstream in(path);
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

[[maybe_unused]] std::vector<NetworkInterfaceInfo> ListInterfaces() {
    std::vector<NetworkInterfaceInfo> list;
#if defined(__linux__)
    ifaddrs* all = nullptr;
    if (getifaddrs(&all) != 0) return list;
    for (ifaddrs* a = all; a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        // getifaddrs gives an entry per address, so one interface can come up several times;
        // entries are merged by name and the address flags add up.
        auto it = std::find_if(list.begin(), list.end(), [&](const NetworkInterfaceInfo& i) {
            return i.name == a->ifa_name;
        });
        if (it == list.end()) {
            list.push_back({a->ifa_name});
            // push_back may have moved the elements, so the iterator is taken afresh.
            it = list.end() - 1;
        }
        it->upAndRunning = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        it->loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
        // An interface without an address still gets listed, with its flags but neither address
        // field set.
        if (!a->ifa_addr) continue;
        if (a->ifa_addr->sa_family == AF_INET) it->hasIpv4 = true;
        if (a->ifa_addr->sa_family == AF_INET6) {
            auto* v6 = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
            if (!IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr)) it->hasRoutableIpv6 = true;
        }
    }
    freeifaddrs(all);
#endif
    return list;
}

}  // namespace

// IPv4 names come first, and an interface with a default route in both tables appears twice;
// Classify is not affected by that.
std::vector<std::string> NetworkStatus::DefaultRouteInterfaces(std::string_view ipv4Routes,
                                                               std::string_view ipv6Routes) {
    std::vector<std::string> out;
    CollectIpv4Defaults(ipv4Routes, out);
    CollectIpv6Defaults(ipv6Routes, out);
    return out;
}

NetworkReachability NetworkStatus::Classify(const std::vector<NetworkInterfaceInfo>& interfaces,
                                            std::string_view ipv4Routes,
                                            std::string_view ipv6Routes) {
    auto usable = [&](const std::string& name) {
        return std::any_of(interfaces.begin(), interfaces.end(), [&](const auto& i) {
            return i.name == name && i.upAndRunning && !i.loopback &&
                   (i.hasIpv4 || i.hasRoutableIpv6);
        });
    };
    // A usable interface without a default route reaches only its own link. Phones never
    // report that as connected, so neither do we: it reads as no network.
    bool anyRoute = false, anyLocal = false;
    for (const auto& name : DefaultRouteInterfaces(ipv4Routes, ipv6Routes)) {
        if (!usable(name)) continue;
        anyRoute = true;
        // One route outside mobile data decides the result: with usable routes on "wwan0" and
        // "eth0" it is LocalNetwork, with "wwan0" alone MobileData.
        if (!IsMobileDataName(name)) anyLocal = true;
    }
    if (!anyRoute) return NetworkReachability::None;
    return anyLocal ? NetworkReachability::LocalNetwork : NetworkReachability::MobileData;
}

NetworkReachability NetworkStatus::Current() {
    // Tests whether a status is stored, not which one, so Set(None) reads as no network.
    if (Override()) return *Override();
#if defined(__linux__)
    return Classify(ListInterfaces(), ReadFile("/proc/net/route"),
                    ReadFile("/proc/net/ipv6_route"));
#else
    // Other systems get their own reading from their platform layer; without one, assume a
    // network.
    return PlatformReading() ? PlatformReading()() : NetworkReachability::LocalNetwork;
#endif
}

void NetworkStatus::SetPlatformReading(NetworkReachability (*reading)()) {
    PlatformReading() = reading;
}

void NetworkStatus::Set(NetworkReachability status) {
    Override() = status;
}
void NetworkStatus::Clear() {
    Override().reset();
}
bool NetworkStatus::Overridden() {
    return Override().has_value();
}

}  // namespace eng
