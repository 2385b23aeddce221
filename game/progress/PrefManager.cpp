/*
 * Turns the game's typed reads and writes into the store's integer, float and string calls,
 * looking up the current store on each call. Booleans go through the integer functions and dates
 * through the string ones, so they are stored as those kinds. A date is written as local text with
 * its offset, and ParseDateTime answers text it cannot use with an empty result, which GetDateTime
 * passes on after a warning.
 */
#include "game/progress/PrefManager.h"

#include <cstdio>

#include "engine/core/LocalTime.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/StoredValue.h"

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
    // The offset tells the two passes of the hour that repeats when summer time ends apart.
    return eng::LocalTime::Format(t, "%m/%d/%Y %H:%M:%S %z");
}

std::optional<PrefManager::DateTime> PrefManager::ParseDateTime(const std::string& text) {
    eng::LocalDateTime l;
    int used = 0;
    // %n stores how many characters were read but is not counted in the result, so 6 means every
    // field was read and `used` is set; a shorter match returns before `used` is needed.
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &l.month, &l.day, &l.year, &l.hour,
                    &l.minute, &l.second, &used) != 6)
        return std::nullopt;
    const std::string offset = text.substr(std::size_t(used));
    // Texts written before the offset was stored read as the device's local time.
    if (offset.empty()) return eng::LocalTime::To(l);
    // " +hhmm" or " -hhmm", as strftime writes it.
    if (offset.size() != 6 || offset[0] != ' ' || (offset[1] != '+' && offset[1] != '-'))
        return std::nullopt;
    // The arithmetic below subtracts '0' from each character, so anything but a digit would give a
    // wrong offset.
    for (std::size_t i = 2; i < 6; ++i)
        if (offset[i] < '0' || offset[i] > '9') return std::nullopt;
    const int hours = (offset[2] - '0') * 10 + (offset[3] - '0');
    const int minutes = (offset[4] - '0') * 10 + (offset[5] - '0');
    if (hours > 18 || minutes > 59) return std::nullopt;
    // Minutes east of UTC: " +0530" gives 5 * 60 + 30 = 330 and " -0330" gives -210, the sign
    // covering the minutes too.
    const int east = (offset[1] == '-' ? -1 : 1) * (hours * 60 + minutes);
    return eng::LocalTime::To(l, east);
}

void PrefManager::SetDateTime(const std::string& key, DateTime t) {
    SetString(key, FormatDateTime(t));
}

std::optional<PrefManager::DateTime> PrefManager::GetDateTime(const std::string& key) {
    // An absent key returns here without a warning; only text that is present but unreadable is
    // logged below.
    if (!HasKey(key)) return std::nullopt;
    std::string text = GetString(key, "");
    auto t = ParseDateTime(text);
    if (!t)
        eng::Log::Warning("stored date '", key, "' holds ", eng::QuoteShort(text),
                          ", which is not a date and time the game can use; treating it as absent");
    return t;
}
