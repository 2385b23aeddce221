#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace eng {

class GameObject;

/// A template: builds a fresh object tree under `parent` (nullptr: a root) and returns its
/// root. What a scene editor would hold as a prefab is a function here.
using Template = std::function<GameObject*(GameObject* parent)>;

/// Instantiates a template: a fresh copy every call.
GameObject* Instantiate(const Template& t, GameObject* parent = nullptr);

/// The built-in resources, looked up by name: templates and text.
class Resources {
public:
    static void RegisterTemplate(const std::string& name, Template t);
    /// The named template; throws EngineError naming it when there is none.
    static const Template& GetTemplate(const std::string& name);
    static bool HasTemplate(const std::string& name);
    static GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);

    static void RegisterText(const std::string& name, std::string text);
    /// The named text; throws EngineError naming it when there is none.
    static const std::string& LoadText(const std::string& name);
    static bool HasText(const std::string& name);
    static void Clear();
};

}  // namespace eng
