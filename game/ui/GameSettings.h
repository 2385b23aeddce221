#pragma once
#include <string>

/// The app's own settings record, kept among the built-in resources under the name
/// "GameSettings" as JSON and filled by member name; members it leaves out keep their
/// defaults. Loaded afresh whenever it is needed.
class GameSettings {
public:
    /// The privacy-policy link of the consent panel.
    struct PolicySetting {
        /// Whether the consent panel offers the link at all.
        bool enable = false;
        /// An address of the policy page; the game shows its own text instead.
        std::string url;
    };

    static constexpr const char* kResourceName = "GameSettings";
    /// The record the game ships with.
    static const char* BuiltInText();

    /// The record under kResourceName; the built-in one is registered there first when the
    /// resources hold none. Throws eng::EngineError naming the resource and the member for
    /// text that is not JSON or a member of the wrong type.
    static GameSettings Load();
    /// Fills a record from `text`; `name` is the name the errors give.
    static GameSettings Parse(const std::string& text, const std::string& name);

    const PolicySetting& PrivatePolicySetting() const { return _privatePolicySetting; }
    void SetPrivatePolicySetting(PolicySetting value) { _privatePolicySetting = std::move(value); }

    /// Whether the build has a store page to rate the game on and a maker's page of other
    /// games; without one the store buttons are hidden.
    bool HasStorePage() const { return hasStorePage_; }
    void SetHasStorePage(bool value) { hasStorePage_ = value; }

private:
    PolicySetting _privatePolicySetting;
    bool hasStorePage_ = false;
};
