#include "game/scenes/SharedUI.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManager.h"
#include "game/art/ArtCache.h"
#include "game/art/Background.h"
#include "game/audio/Music.h"
#include "game/audio/Sounds.h"
#include "game/flow/LoadingPanel.h"
#include "game/panels/ConsentPanel.h"
#include "game/panels/OutOfHeartPanel.h"
#include "game/panels/PausePanel.h"
#include "game/panels/PrivacyPanel.h"
#include "game/panels/RatingPopUp.h"
#include "game/panels/SettingPanel.h"
#include "game/panels/TopbarPanel.h"
#include "game/panels/TutorialPanel.h"
#include "game/scenes/BoardArt.h"
#include "game/scenes/DesktopKeys.h"
#include "game/scenes/SharedUIParts.h"
#include "game/scenes/SoundClips.h"
#include "game/ui/AudioManager.h"
#include "game/ui/FillScreen.h"
#include "game/ui/MusicPlayer.h"
#include "game/ui/PopUpPanel.h"
#include "game/ui/SharedUIManager.h"

namespace {

eng::GameObject* CanvasUnder(eng::GameObject* root, const char* name, int order) {
    auto* go = eng::GameObject::Create(name, root);
    auto* canvas = go->AddComponent<eng::ui::Canvas>();
    canvas->SetSortingOrder(order);
    canvas->SetFitReference(true);
    return go;
}

}  // namespace

SharedUIManager* CreateSharedUI() {
    if (!AudioManager::Instance())
        eng::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    if (SharedUIManager* existing = SharedUIManager::Instance()) return existing;

    using namespace SharedUIParts;
    auto* root = eng::GameObject::Create("SharedUI");
    auto* ui = root->AddComponent<SharedUIManager>();
    root->AddComponent<DesktopKeys>();

    auto* click = root->AddComponent<eng::AudioSource>();
    click->SetClip(SoundClip(sfx::SoundKind::Click));
    click->SetVolume(0.7f);
    ui->_audio = click;
    // The music is made on a worker when first wanted; it takes longer than all the sounds.
    // Made once a run, whatever number of shared UIs are built.
    root->AddComponent<MusicPlayer>()->makeClip = [] {
        static const eng::AudioClipPtr clip = eng::AudioClip::Create("music", sfx::MusicLoop());
        return clip;
    };
    for (int id = 0; id < art::BackgroundCount(); ++id)
        ui->_backgrounds.push_back(BoardArt::BackgroundSprite(id));

    // A window of another shape than the game shows the background picture around it.
    eng::GameObject* backdrop = CanvasUnder(root, "BackdropCanvas", kBackdropOrder);
    backdrop->GetComponent<eng::ui::Canvas>()->SetBackdrop(true);
    auto* picture = eng::ui::CreateUiObject("Background", backdrop)->AddComponent<eng::ui::Image>();
    picture->SetRaycastTarget(false);
    // A shade darker than the game's own, so the game stands out as the place to play.
    picture->SetColor({0.78f, 0.78f, 0.84f, 1});
    picture->SetSprite(SharedUIManager::GetBackground());
    auto* fit = picture->gameObject()->AddComponent<FillScreen>();
    fit->isImage = true;
    fit->coverParent = true;

    ui->SetPanel(SharedPanel::Topbar, BuildTopBar(CanvasUnder(root, "TopBarCanvas", kTopBarOrder)));
    eng::GameObject* panels = CanvasUnder(root, "PanelCanvas", kPanelOrder);
    ui->SetPanel(SharedPanel::Pause, BuildPausePanel(panels));
    SettingPanel* settings = BuildSettingPanel(panels);
    ui->SetPanel(SharedPanel::Setting, settings);
    // After the settings, so that it is drawn over them when opened from there.
    ui->SetPanel(SharedPanel::Tutorial, BuildTutorialPanel(panels));
    ui->SetPanel(SharedPanel::OutOfHeart,
                 BuildOfferPanel(CanvasUnder(root, "OfferCanvas", kOfferOrder)));
    // The dialogs of the ads manager go on this canvas too, over the panels.
    eng::GameObject* popUps = CanvasUnder(root, kPopUpCanvasName, kPopUpOrder);
    ui->SetPanel(SharedPanel::Rating, BuildRatingPopUp(popUps));
    ConsentPanel* consent = BuildConsentPanel(popUps);
    ui->SetPanel(SharedPanel::Consent, consent);
    // After the question, so that it is drawn over it when opened from there.
    PrivacyPanel* privacy = BuildPrivacyPanel(popUps);
    consent->_privacyPanel = privacy;
    settings->_privacyPanel = privacy;
    ui->_popUpPanel = BuildPopUpPanel(popUps);
    ui->SetPanel(SharedPanel::Loading,
                 BuildLoadingPanel(CanvasUnder(root, "LoadingCanvas", kLoadingOrder)));
    eng::GameObject* notices = CanvasUnder(root, "NoticeCanvas", kNoticeOrder);
    BuildSaveNotice(notices);
    BuildScreenToast(notices);
    return ui;
}

// Each field is filled only while it is empty, so repeated calls are harmless and a template or
// canvas set earlier stays. Without a shared UI the canvas stays unset, and a later call can still
// fill it.
void ConnectDialogs(AdsManager& ads) {
    if (!ads.DialogBox) ads.DialogBox = &SharedUIParts::BuildDialogBox;
    if (ads.CanvasObj) return;
    if (SharedUIManager* ui = SharedUIManager::Instance())
        ads.CanvasObj = ui->gameObject()->Find(SharedUIParts::kPopUpCanvasName);
}
