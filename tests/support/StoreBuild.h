#pragma once
// The settings record of a build with a store listing (a phone build): the store buttons and
// the rating request show. Register it under GameSettings::kResourceName.

inline constexpr const char* kStoreBuildSettings =
    R"({"_privatePolicySetting": {"enable": true}, "_storePageSetting": {"enable": true}})";
