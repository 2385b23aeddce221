#pragma once
#include <chrono>
#include <optional>
#include <string>

#include "game/progress/Keys.h"

/// Typed access to the stored settings with the game's encodings. Every call goes to the
/// store: nothing is cached, so two readers never disagree.
class PrefManager {
public:
    using DateTime = std::chrono::system_clock::time_point;

    static void SetInt(const std::string& key, int val);
    static int GetInt(const std::string& key, int defVal);
    static void SetString(const std::string& key, const std::string& val);
    static std::string GetString(const std::string& key, const std::string& def);
    static void Clear();
    static bool HasKey(const std::string& key);
    /// Reads the integer with default 1 or 0; yes only when it is exactly 1.
    static bool GetBool(const std::string& key, bool def);
    static void SetBool(const std::string& key, bool val);
    static float GetFloat(const std::string& key, float def);
    static void SetFloat(const std::string& key, float val);

    /// Local date and time to the whole second, as text the same device reads back.
    static void SetDateTime(const std::string& key, DateTime t);
    /// The stored date and time; empty when absent or when the text cannot be read as one
    /// (a warning is logged then, and nothing crashes).
    static std::optional<DateTime> GetDateTime(const std::string& key);

    /// The text form of dates and times: "MM/dd/yyyy HH:mm:ss +hhmm", local time and its
    /// offset from UTC. Texts without the offset (older runs wrote those) read as local time.
    static std::string FormatDateTime(DateTime t);
    static std::optional<DateTime> ParseDateTime(const std::string& text);

    // Typed reads and writes of the key table's entries.
    static int Get(keys::IntKey k) { return GetInt(k.name, k.def); }
    static void Set(keys::IntKey k, int v) { SetInt(k.name, v); }
    static float Get(keys::FloatKey k) { return GetFloat(k.name, k.def); }
    static void Set(keys::FloatKey k, float v) { SetFloat(k.name, v); }
    static bool Get(keys::BoolKey k) { return GetBool(k.name, k.def); }
    static void Set(keys::BoolKey k, bool v) { SetBool(k.name, v); }
    static bool Get(keys::FlagTextKey k) { return GetString(k.name, "") == "true"; }
    static void Set(keys::FlagTextKey k, bool v) { SetString(k.name, v ? "true" : "false"); }
    static std::string Name(keys::PrefixKey k, const std::string& item) { return k.prefix + item; }
};
