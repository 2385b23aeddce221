/*
 * Checks how reachability is worked out from a list of interfaces and the text of the kernel's two
 * route tables, using made-up machines instead of the real one. The row constants and small
 * builders are put together into cases for Classify, and the same rows are used to check which
 * interface names are picked out. The last test covers the override, which is state shared by the
 * whole process and has to be cleared again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/NetworkStatus.h"

namespace {

using eng::NetworkInterfaceInfo;
using eng::NetworkReachability;
using eng::NetworkStatus;

// Rows as the kernel prints them, every column included.
const char* kRouteHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// Ipv4("") is a readable table with a header and no routes, which is a different input from the
// empty string that stands for an unreadable table.
std::string Ipv4(const std::string& rows) {
    return kRouteHeader + rows;
}
// Destination and mask are both zero, which makes this the default route.
const char* kEth0Default = "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
// Its destination is not zero, so it only leads to the local subnet and must not count as a
// default route.
const char* kEth0Subnet = "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
// Differs from kEth0Default only in the flags: 0002 lacks the lowest bit of 0003, the one that
// says the route is up.
const char* kEth0DefaultDown = "eth0\t00000000\t0101A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n";
const char* kWwanDefault = "wwan0\t00000000\t0100000A\t0003\t0\t0\t700\t00000000\t0\t0\t0\n";
// Looks like a default route by its zero destination and prefix, but it belongs to lo and so must
// be ignored.
const char* kV6LoopbackReject =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";
const char* kV6Wlan0Default =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "fe800000000000000000000000000001 00000400 00000001 00000000 00000003    wlan0\n";

NetworkInterfaceInfo Loopback() {
    return {"lo", true, true, true, true};
}
// v4 and v6 say whether the interface has a usable address of that family. One with just a
// link-local IPv6 address is passed as false for both.
NetworkInterfaceInfo Up(const char* name, bool v4 = true, bool v6 = false) {
    return {name, true, false, v4, v6};
}

// An interface counts when it has a default route that is up, is up itself and has an address. If
// one of these is missing the answer is None. A local network wins over mobile data, even with the
// mobile route listed first.
TEST(NetworkStatusTest, TheRuleOverInterfacesAndRouteTables) {
    struct Case {
        const char* name;
        std::vector<NetworkInterfaceInfo> interfaces;
        std::string ipv4, ipv6;
        NetworkReachability expected;
    };
    // It has an address, so being down is the only thing that can rule it out.
    NetworkInterfaceInfo ethDown{"eth0", false, false, true, false};
    const Case cases[] = {
        {"loopback only", {Loopback()}, Ipv4(""), kV6LoopbackReject, NetworkReachability::None},
        {"a network without a default route",
         {Loopback(), Up("eth0")},
         Ipv4(kEth0Subnet),
         "",
         NetworkReachability::None},
        {"a default route on a local network",
         {Loopback(), Up("eth0")},
         Ipv4(std::string(kEth0Subnet) + kEth0Default),
         kV6LoopbackReject,
         NetworkReachability::LocalNetwork},
        {"a default route that is not up",
         {Up("eth0")},
         Ipv4(kEth0DefaultDown),
         "",
         NetworkReachability::None},
        {"a default route on an interface that is down",
         {ethDown},
         Ipv4(kEth0Default),
         "",
         NetworkReachability::None},
        {"a default route on an interface without an address",
         {Up("eth0", false, false)},
         Ipv4(kEth0Default),
         "",
         NetworkReachability::None},
        {"mobile data only",
         {Up("wwan0")},
         Ipv4(kWwanDefault),
         "",
         NetworkReachability::MobileData},
        {"mobile data and a local network",
         {Up("wwan0"), Up("eth0")},
         Ipv4(std::string(kWwanDefault) + kEth0Default),
         "",
         NetworkReachability::LocalNetwork},
        {"IPv6 only",
         {Up("wlan0", false, true)},
         Ipv4(""),
         kV6Wlan0Default,
         NetworkReachability::LocalNetwork},
        {"IPv6 with only a link-local address",
         {Up("wlan0", false, false)},
         Ipv4(""),
         kV6Wlan0Default,
         NetworkReachability::None},
        {"unreadable tables", {Up("eth0")}, "", "", NetworkReachability::None},
        {"garbage tables",
         {Up("eth0")},
         "eth0 zz 00 xx\n\n\t",
         "short line\n",
         NetworkReachability::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NetworkStatus::Classify(c.interfaces, c.ipv4, c.ipv6), c.expected) << c.name;
}

TEST(NetworkStatusTest, DefaultRoutesOfBothTablesAreFoundAndLoopbackIsLeftOut) {
    auto names = NetworkStatus::DefaultRouteInterfaces(
        Ipv4(std::string(kEth0Subnet) + kEth0Default + kWwanDefault),
        std::string(kV6LoopbackReject) + kV6Wlan0Default);
    // The order is checked too: IPv4 names in row order, then IPv6. eth0 has two rows but appears
    // once, as its subnet row is no default route.
    EXPECT_EQ(names, (std::vector<std::string>{"eth0", "wwan0", "wlan0"}));
}

TEST(NetworkStatusTest, AnOverrideAnswersUntilCleared) {
    for (auto status : {NetworkReachability::None, NetworkReachability::MobileData,
                        NetworkReachability::LocalNetwork}) {
        // Each Set replaces the one before, with no Clear needed in between.
        NetworkStatus::Set(status);
        EXPECT_EQ(NetworkStatus::Current(), status);
        EXPECT_EQ(NetworkStatus::IsReachable(), status != NetworkReachability::None);
    }
    EXPECT_TRUE(NetworkStatus::Overridden());
    // Without this the last status set, LocalNetwork, would go on answering in later tests.
    NetworkStatus::Clear();
    EXPECT_FALSE(NetworkStatus::Overridden());
    NetworkStatus::Current();  // the machine's own answer: any value, but it must not fail
}

}  // namespace
