/*
 * Turns the JSON settings text into a typed record. Load makes sure a text is registered, then
 * Parse checks it from the outside in: the whole text, each section, each member. Unknown members
 * are ignored, while a known one of the wrong type throws, so a caller never receives a
 * half-filled record.
 */
#include "game/ui/GameSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"
#include "engine/core/Resources.h"

namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& name, const std::string& what) {
    throw eng::EngineError("settings '" + name + "': " + what);
}

/// The member `key` of `object` when present; null when absent.
const json* Member(const json& object, const char* key) {
    // The pointer leads into `object` and is valid only while that document lives. A member
    // holding JSON null counts as present, so it fails the type checks in Parse instead of keeping
    // its default.
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

const char* GameSettings::BuiltInText() {
    // The policy text ships with the game and opens inside it, so no address is needed.
    // Desktop and browser builds have no store page: the store buttons stay hidden.
    return R"({
  "_privatePolicySetting": {
    "enable": true
  },
  "_storePageSetting": {
    "enable": false
  }
})";
}

GameSettings GameSettings::Load() {
    // A text registered earlier under this name takes precedence over the built-in one.
    if (!eng::Resources::HasText(kResourceName))
        eng::Resources::RegisterText(kResourceName, BuiltInText());
    return Parse(eng::Resources::LoadText(kResourceName), kResourceName);
}

GameSettings GameSettings::Parse(const std::string& text, const std::string& name) {
    // The `false` turns the parser's exceptions off; malformed text comes back as a discarded
    // value and is reported through Fail, with the resource's name.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) Fail(name, "the text is not JSON");
    if (!root.is_object()) Fail(name, "the top level must be an object");
    GameSettings settings;
    if (const json* policy = Member(root, "_privatePolicySetting")) {
        if (!policy->is_object()) Fail(name, "'_privatePolicySetting' must be an object");
        if (const json* enable = Member(*policy, "enable")) {
            // Nothing is converted: `"enable": 1` is refused with a message ending in "not 1".
            if (!enable->is_boolean())
                Fail(name,
                     "'_privatePolicySetting.enable' must be true or false, not " + enable->dump());
            settings._privatePolicySetting.enable = enable->get<bool>();
        }
        if (const json* url = Member(*policy, "url")) {
            if (!url->is_string())
                Fail(name, "'_privatePolicySetting.url' must be a text, not " + url->dump());
            settings._privatePolicySetting.url = url->get<std::string>();
        }
    }
    if (const json* store = Member(root, "_storePageSetting")) {
        if (!store->is_object()) Fail(name, "'_storePageSetting' must be an object");
        if (const json* enable = Member(*store, "enable")) {
            if (!enable->is_boolean())
                Fail(name,
                     "'_storePageSetting.enable' must be true or false, not " + enable->dump());
            settings.hasStorePage_ = enable->get<bool>();
        }
    }
    return settings;
}
