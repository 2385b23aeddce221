#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "game/ads/ReportServices.h"
#include "game/ads/RewardedVideoService.h"

class DialogBox;

/// The game's one adapter to the ad-mediation service and the two report services. It starts
/// them on its first frame, keeps a rewarded video loaded, and runs the rewarded-video request
/// of the panels: a panel calls Rewarded with a callback and learns yes (the reward was
/// earned, grant it), no (no video, or it could not be shown) or nothing at all (the player
/// closed the video early).
///
/// One manager lives for the whole run: the first one claims Instance() and survives scene
/// loads; a later one removes its object and does nothing else.
class AdsManager : public eng::Component {
public:
    using RewardCallback = std::function<void(bool)>;

    /// The outside services; the manager owns them.
    struct Services {
        std::unique_ptr<RewardedVideoService> video;
        std::unique_ptr<AnalyticsService> analytics;
        std::unique_ptr<AttributionService> attribution;
        /// The desktop ones: the local video service and the report file of the data folder.
        static Services Desktop();
    };

    /// A manager over the desktop services.
    AdsManager();
    explicit AdsManager(Services services);
    ~AdsManager() override;

    /// The live manager, or nullptr before the first one wakes and after it is destroyed.
    static AdsManager* Instance() { return instance_.Get(); }

    // Settings, set where the manager is placed.
    /// The mediation service's application key: handed to the service, never logged. A
    /// setting of the build that places the manager; the desktop service needs none.
    AppKey adServiceKey;
    /// The attribution service's name for the mediation platform, in revenue records.
    std::string adRevenuePlatform = "local_mediation";
    /// The UI root under which dialogs are placed.
    eng::Handle<eng::GameObject> CanvasObj;
    /// The template the dialog operations copy.
    eng::Template DialogBox;
    /// The callback of the latest Rewarded call. Never cleared: every later reward or failed
    /// show calls it again until the next Rewarded call replaces it.
    RewardCallback temp;

    eng::GameObject* Canvas_() const { return CanvasObj.Get(); }
    void SetCanvas_(eng::GameObject* canvas) { CanvasObj = canvas; }

    /// Asks for a rewarded video. With none ready, `result` gets no before this returns and
    /// a load is requested; otherwise the video is shown and the outcome comes later.
    void Rewarded(RewardCallback result);
    /// Whether a rewarded video is ready to show now (asks the service each time).
    bool HasRewardedVideo() const;
    /// Calls the pending callback with `value`, if there is one.
    void ActionCallBack(bool value);

    /// The address the connection probe fetches: well known and always reachable.
    std::string internetProbeAddress = "https://example.com/";
    /// Probes the connection: fetches internetProbeAddress and tells `action` yes when that
    /// worked and the device reports a network, no otherwise. A probe still running from an
    /// earlier call is cancelled first; its callback never comes.
    void InternetConnection(std::function<void(bool)> action);

    // Dialogs, made from the DialogBox template and placed under CanvasObj.
    /// The rate-us request, unless the player has already accepted it (then only a log
    /// line). Returns the dialog, or nullptr when none was made.
    ::DialogBox* ShowRateUsPopUp();
    /// A dialog of one or two buttons: no negative text with a body text gives one button
    /// and the text; no body text gives one button alone; otherwise both buttons and the
    /// text. Returns the dialog, or nullptr when none could be made.
    ::DialogBox* ShowPopUp(const std::string& popUpName, const std::string& heading,
                           const std::string& positiveButtonText,
                           const std::string& negativeButtonText, const std::string& instruction,
                           eng::SpritePtr image);

    // Start-up, run by the first frame; public so that the order can be followed.
    void AuthorizationTrackingReceived(int status);
    void InitAdService();

    // Reports. Written and sent only while the player shares play data (the answer to the
    // data question); otherwise they are dropped, and the analytics service is not started.
    /// Whether the reports go out now.
    static bool ReportsAllowed();
    /// The level report: a design event and the attribution event with the running totals.
    void OnLevelCompleteEvent(int level);
    /// The revenue report of one rewarded impression; raises the stored lifetime value.
    void ImpressionSuccessEvent(const OptionalImpression& impressionData,
                                const std::string& placement);

    // The service's events, one handler each.
    void RewardedVideoOnAdOpenedEvent(const OptionalImpression& impression);
    void RewardedVideoOnAdClosedEvent(const OptionalImpression& impression);
    void RewardedVideoOnAdAvailable(const OptionalImpression& impression);
    void RewardedVideoOnAdUnavailable();
    void RewardedVideoOnAdShowFailedEvent(const AdError& error,
                                          const OptionalImpression& impression);
    void RewardedVideoOnAdRewardedEvent(const PlacementInfo& placement,
                                        const OptionalImpression& impression);
    void RewardedVideoOnAdClickedEvent(const PlacementInfo& placement,
                                       const OptionalImpression& impression);

    /// The level report's event names and the revenue currency.
    static constexpr const char* kLevelCompletedEvent = "LevelCompleted";
    static constexpr const char* kLevelAchievedEvent = "sng_level_achieved";
    static constexpr const char* kRevenueCurrency = "USD";
    /// What the player reads when a video is closed before its end.
    static constexpr const char* kClosedEarlyText = "Watch to the end to get the reward";

    /// "ltv" as the level report writes it: general format, at most 7 significant digits,
    /// the decimal separator of the current locale.
    static std::string FormatLifetimeValue(float value);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    eng::Routine RequestRewardedVideo();
    /// Starts the analytics service the first time a report is allowed.
    void StartAnalytics();
    eng::Routine CheckInternet(std::function<void(bool)> action);
    /// A fresh dialog from the template at the canvas's origin; nullptr, with an error
    /// line, while the template or the canvas is missing.
    ::DialogBox* CreateDialog();
    /// Puts a filled dialog under the canvas, its own layout kept.
    void PlaceDialog(::DialogBox* dialog);
    void Subscribe();
    void Unsubscribe();

    static inline eng::Handle<AdsManager> instance_;

    Services services_;
    bool primary_ = false;  // claimed Instance(); a later copy stays false and does nothing
    bool subscribed_ = false;
    bool analyticsStarted_ = false;
    bool showing_ = false;           // a video opened and has not closed yet
    bool rewardedThisShow_ = false;  // the open video has paid its reward
    eng::RoutineId probe_ = 0;
    std::uint64_t openedToken_ = 0, closedToken_ = 0, availableToken_ = 0, unavailableToken_ = 0,
                  failedToken_ = 0, rewardedToken_ = 0, clickedToken_ = 0;
};
