#include "game/progress/PrefManager.h"

#include <cstdio>
#include <ctime>
#include <iomanip>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace {
eng::SettingsStore& Store() {
    return eng::SettingsStore::Current();
}
}  // namespace

void PrefManager::SetInt(const std::string& key, int val) {
    Store().SetInt(key, val);
}
int PrefManager::GetInt(const std::string& key, int defVal) {
    return Store().GetInt(key, defVal);
}
void PrefManager::SetString(const std::string& key, const std::string& val) {
    Store().SetString(key, val);
}
std::string PrefManager::GetString(const std::string& key, const std::string& def) {
    return Store().GetString(key, def);
}
void PrefManager::Clear() {
    Store().DeleteAll();
}
bool PrefManager::HasKey(const std::string& key) {
    return Store().HasKey(key);
}
bool PrefManager::GetBool(const std::string& key, bool def) {
    return GetInt(key, def ? 1 : 0) == 1;
}
void PrefManager::SetBool(const std::string& key, bool val) {
    SetInt(key, val ? 1 : 0);
}
float PrefManager::GetFloat(const std::string& key, float def) {
    return Store().GetFloat(key, def);
}
void PrefManager::SetFloat(const std::string& key, float val) {
    Store().SetFloat(key, val);
}

std::string PrefManager::FormatDateTime(DateTime t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    std::ostringstream s;
    s << std::put_time(&tm, "%m/%d/%Y %H:%M:%S");
    return s.str();
}

std::optional<PrefManager::DateTime> PrefManager::ParseDateTime(const std::string& text) {
    int mon = 0, day = 0, year = 0, hour = 0, min = 0, sec = 0, used = 0;
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &mon, &day, &year, &hour, &min, &sec,
                    &used) != 6 ||
        used != int(text.size()))
        return std::nullopt;
    if (mon < 1 || mon > 12 || day < 1 || day > 31 || hour > 23 || min > 59 || sec > 60 ||
        year < 1970)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = mon - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = min;
    tm.tm_sec = sec;
    tm.tm_isdst = -1;  // let the device decide whether summer time applied
    std::time_t tt = std::mktime(&tm);
    if (tt == std::time_t(-1)) return std::nullopt;
    return std::chrono::system_clock::from_time_t(tt);
}

void PrefManager::SetDateTime(const std::string& key, DateTime t) {
    SetString(key, FormatDateTime(t));
}

std::optional<PrefManager::DateTime> PrefManager::GetDateTime(const std::string& key) {
    if (!HasKey(key)) return std::nullopt;
    std::string text = GetString(key, "");
    auto t = ParseDateTime(text);
    if (!t)
        eng::Log::Warning("stored date '", key, "' holds '", text,
                          "', which is not a date and time; treating it as absent");
    return t;
}
