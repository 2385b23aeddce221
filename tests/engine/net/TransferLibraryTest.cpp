/*
 * Checks that libcurl is loaded at run time by file name. LoadFrom gives either an object holding
 * the library's functions or nothing and a reason, while Get hands out one shared instance.
 */
#include "engine/net/TransferLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TransferLibrary, AMissingOrWrongLibrarySaysWhichAndWhy) {
    struct Case {
        const char* file;
        const char* said;
    } cases[] = {
        {"libnothing-here.so.9", "libnothing-here.so.9"},
        {"libnothing-here.so.9", "install the libcurl4 (7.85 or later) package"},
        {"libm.so.6", "libm.so.6 has no curl_global_init"},
        {"libm.so.6", "older than the libcurl4 (7.85 or later) package"},
    };
    // libm.so.6 can be opened but is no transfer library, so it fails later than a missing file,
    // when the functions are looked up.
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(eng::net::TransferLibrary::LoadFrom(c.file, &why)) << c.file;
        EXPECT_NE(why.find(c.said), std::string::npos) << why;
    }
}

TEST(TransferLibrary, TheSystemsLibraryLoadsWithEveryFunctionFound) {
    std::string why;
    auto lib = eng::net::TransferLibrary::LoadFrom("libcurl.so.4", &why);
    ASSERT_TRUE(lib) << why;
    CURLU* u = lib->url();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(lib->url_set(u, CURLUPART_URL, "https://example.org/a", 0), CURLUE_OK);
    char* host = nullptr;
    lib->url_get(u, CURLUPART_HOST, &host, 0);
    EXPECT_STREQ(host, "example.org");
    // libcurl allocated the host text, so it must go back through the library's own free, and only
    // after the comparison has read it.
    lib->free(host);
    lib->url_cleanup(u);
    EXPECT_EQ(eng::net::TransferLibrary::Get(), eng::net::TransferLibrary::Get());
    EXPECT_NE(eng::net::TransferLibrary::Get(), nullptr);
}

}  // namespace
