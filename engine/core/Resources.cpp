/*
 * Keeps templates and texts in two maps keyed by name, inside one static registry created on first
 * use. Lookups hand out references into the maps, so an entry must be registered before it is
 * fetched.
 */
#include "engine/core/Resources.h"

#include "engine/core/Errors.h"

namespace eng {
namespace {
struct Registry {
    std::map<std::string, Template> templates;
    std::map<std::string, std::string> texts;
};
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

GameObject* Instantiate(const Template& t, GameObject* parent) {
    if (!t) throw EngineError("Instantiate: empty template");
    return t(parent);
}

void Resources::RegisterTemplate(const std::string& name, Template t) {
    // A name already registered is overwritten, and references handed out earlier see the new
    // template.
    R().templates[name] = std::move(t);
}
const Template& Resources::GetTemplate(const std::string& name) {
    auto it = R().templates.find(name);
    if (it == R().templates.end()) throw EngineError("no template named '" + name + "'");
    return it->second;
}
bool Resources::HasTemplate(const std::string& name) {
    return R().templates.count(name) > 0;
}
GameObject* Resources::Instantiate(const std::string& name, GameObject* parent) {
    // The eng:: prefix is needed because the member Instantiate hides the free function.
    return eng::Instantiate(GetTemplate(name), parent);
}
void Resources::RegisterText(const std::string& name, std::string text) {
    R().texts[name] = std::move(text);
}
const std::string& Resources::LoadText(const std::string& name) {
    auto it = R().texts.find(name);
    if (it == R().texts.end()) throw EngineError("no text resource named '" + name + "'");
    return it->second;
}
bool Resources::HasText(const std::string& name) {
    return R().texts.count(name) > 0;
}
void Resources::Clear() {
    // Destroys all entries, so references from GetTemplate and LoadText dangle afterwards.
    R() = Registry{};
}

}  // namespace eng
