// What the page's own tests and benchmarks read of the running game, as plain functions the
// page calls between frames (Module._tubesort_debug_...): the frame count, stored values, and
// where the shown buttons, texts, tap areas and world sprites lie, in the canvas's pixels. Apart
// from one store write for a test's starting state they only read: a test drives the game by touch.
#include <emscripten.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Physics2D.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/frame/App.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {

using nlohmann::json;

std::string PathOf(const eng::GameObject* o) {
    std::string path = o->Name();
    for (const eng::GameObject* p = o->Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

json Rect(eng::RectF r, const eng::Screen::Area& area) {
    return {{"x", r.x + float(area.x)}, {"y", r.y + float(area.y)}, {"w", r.w}, {"h", r.h}};
}

// One name per picture for the run, and the tint: two sprites look alike when both match.
std::string LookOf(const eng::SpriteRenderer& r) {
    static std::unordered_map<const void*, int> pictures;
    const auto [at, added] = pictures.try_emplace(r.GetSprite().get(), int(pictures.size()));
    const eng::Color c = r.GetColor();
    char tint[16];
    std::snprintf(tint, sizeof tint, "%02x%02x%02x", int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f),
                  int(c.b * 255 + 0.5f));
    return std::to_string(at->second) + "/" + tint;
}

// Depth first, in creation order: the board's holders come out in the order of the level's map.
void Walk(const eng::GameObject* o, bool inList, const eng::Screen::Area& area, json& out) {
    if (!o->ActiveSelf()) return;
    if (o->GetComponent<eng::ui::ScrollRect>()) inList = true;
    if (auto* rt = o->GetComponent<eng::ui::RectTransform>()) {
        auto* button = o->GetComponent<eng::ui::Button>();
        if (button && button->Enabled())
            out["buttons"].push_back({{"path", PathOf(o)},
                                      {"rect", Rect(rt->ScreenRect(), area)},
                                      {"interactable", button->IsInteractable()},
                                      {"inList", inList}});
        auto* text = o->GetComponent<eng::ui::Text>();
        if (text && text->Enabled() && !text->GetText().empty())
            out["texts"].push_back({{"path", PathOf(o)},
                                    {"text", text->GetText()},
                                    {"rect", Rect(rt->ScreenRect(), area)},
                                    {"inList", inList}});
    }
    auto* collider = o->GetComponent<eng::Collider2D>();
    const eng::Camera* camera = eng::Camera::Main();
    // Pictures in the world (balls, tubes, arrows), where the camera shows their middle.
    auto* sprite = o->GetComponent<eng::SpriteRenderer>();
    if (sprite && sprite->Enabled() && sprite->GetSprite() && camera &&
        !o->GetComponent<eng::ui::RectTransform>()) {
        eng::Vec2 center, size;
        sprite->WorldBounds(center, size);
        const eng::Vec3 p = camera->WorldToScreenPoint({center.x, center.y, 0});
        out["sprites"].push_back({{"path", PathOf(o)},
                                  {"x", p.x + float(area.x)},
                                  {"y", p.y + float(area.y)},
                                  {"look", LookOf(*sprite)},
                                  {"alpha", sprite->GetColor().a}});
    }
    if (collider && collider->Enabled() && camera) {
        const eng::Vec3 world = o->transform().Position();
        const eng::Vec2 off = collider->Offset();
        const eng::Vec3 s = o->transform().LossyScale();
        const eng::Vec3 p =
            camera->WorldToScreenPoint({world.x + off.x * s.x, world.y + off.y * s.y, world.z});
        out["tapAreas"].push_back(
            {{"path", PathOf(o)}, {"x", p.x + float(area.x)}, {"y", p.y + float(area.y)}});
    }
    for (std::size_t i = 0; i < o->ChildCount(); ++i) Walk(o->Child(i), inList, area, out);
}

std::string& Answer() {
    static std::string answer;  // the page reads it before the next call
    return answer;
}

}  // namespace

extern "C" {

/// Frames run so far; 0 before the game has started.
EMSCRIPTEN_KEEPALIVE double tubesort_debug_frames() {
    return eng::App::HasCurrent() ? double(eng::Time::FrameCount()) : 0;
}

EMSCRIPTEN_KEEPALIVE int tubesort_debug_store_int(const char* key, int def) {
    return eng::App::HasCurrent() ? eng::App::Current().Store().GetInt(key, def) : def;
}

EMSCRIPTEN_KEEPALIVE const char* tubesort_debug_store_text(const char* key) {
    Answer() = eng::App::HasCurrent() ? eng::App::Current().Store().GetString(key) : "";
    return Answer().c_str();
}

/// A test's fixture: a value written as the game itself would (the next start reads it).
EMSCRIPTEN_KEEPALIVE void tubesort_debug_store_set_int(const char* key, int value) {
    if (eng::App::HasCurrent()) eng::App::Current().Store().SetInt(key, value);
}

EMSCRIPTEN_KEEPALIVE int tubesort_debug_store_has(const char* key) {
    return eng::App::HasCurrent() && eng::App::Current().Store().HasKey(key) ? 1 : 0;
}

/// Why the store is not reaching its file (SaveProblem: 0 none), and whether this run plays
/// on a copy in memory (then 16 is added).
EMSCRIPTEN_KEEPALIVE int tubesort_debug_save_problem() {
    if (!eng::App::HasCurrent()) return -1;
    const eng::SettingsStore& store = eng::App::Current().Store();
    return int(store.Problem()) + (store.OnCopy() ? 16 : 0);
}

/// The scene, the window and game area, and what is shown, as JSON text.
EMSCRIPTEN_KEEPALIVE const char* tubesort_debug_layout() {
    if (!eng::App::HasCurrent()) return "{}";
    json out = {{"scene", eng::SceneManager::ActiveSceneName()},
                {"frames", eng::Time::FrameCount()},
                {"window", {{"w", eng::Screen::WindowWidth()}, {"h", eng::Screen::WindowHeight()}}},
                {"buttons", json::array()},
                {"texts", json::array()},
                {"tapAreas", json::array()},
                {"sprites", json::array()}};
    const eng::Screen::Area area = eng::Screen::GameArea();
    out["area"] = {{"x", area.x}, {"y", area.y}, {"w", area.width}, {"h", area.height}};
    for (const auto& root : eng::App::Current().GetWorld().Roots())
        Walk(root.get(), false, area, out);
    Answer() = out.dump();
    return Answer().c_str();
}

}  // extern "C"
