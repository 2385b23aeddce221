/*
 * Builds the shop as a tree of inactive objects and wires it to the ivShop component that runs it.
 * Build makes the backdrop, the two tabs and a scrolling page, then fills the page's rows with
 * cards from MakeCard, each card carrying the parts for all its states with the state markers
 * switched off. Taps on a tab or a card are passed to ivShop or ivItem. Background pictures are
 * attached during Build, while skin pictures wait for the first opening. A layout callback widens
 * the rows and has the shop laid out again when the number of cards per row changes.
 */
#include "game/scenes/ShopScreen.h"

#include <string>

#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/art/Icons.h"
#include "game/art/Palette.h"
#include "game/art/ShopArt.h"
#include "game/scenes/ShopContent.h"
#include "game/scenes/UiKit.h"
#include "game/scenes/WideLayout.h"
#include "game/ui/FillScreen.h"
#include "game/ui/ShapeLayout.h"
#include "game/ui/SharedUIManager.h"

namespace ShopScreen {
namespace {

// The skin pictures are holders rendered through a camera: a good part of the menu's first
// frame. They are made when the shop first opens (its Awake, before the shop's Start lays out
// the cards), not whenever the menu is built.
class SkinPicturesOnFirstOpen : public eng::Component {
public:
    // Set by Build after the component is added, which works because the root is inactive by then
    // and Awake has not run yet.
    Shop::ivShop* shop = nullptr;
    void Awake() override {
        if (!shop) return;
        for (Shop::Item& item : shop->cointiners.items)
            if (!item.Icon) item.Icon = ShopContent::SkinIcon(item.Value);
    }
};

using eng::Vec2;
using eng::ui::RectTransform;
using Shop::GroupType;
using namespace UiKit;

// Two cards and the gap take 2 * 460 + 40 = 960 units, which fits the 1080-wide canvas.
constexpr Vec2 kCardSize{460, 720};
constexpr float kCardGap = 40;
constexpr float kRowGap = 34;
constexpr Vec2 kPicture{ShopContent::kPictureWidth, ShopContent::kPictureHeight};
// Heights count from the card's centre, so the card runs from -360 to 360. The picture covers -174
// to 274, the description -228 to -184 and the marker -324 to -240; the title's box ends at 278,
// just above the picture. Moving or resizing one of them means checking its neighbours.
constexpr float kPictureY = 50;
constexpr float kDescriptionY = -206;
constexpr Vec2 kMarkerSize{300, 84};
constexpr float kMarkerY = -282;
// Below the top bar: the tabs, then the page down to the bottom of the screen.
constexpr float kTabsY = -292;
constexpr Vec2 kTabSize{470, 130};
// Measured down from the top of the screen, like the tabs: they cover 227 to 357, so the page
// starts 15 units below them.
constexpr float kPageTop = 372;

eng::Color Ink() {
    return ToUi(art::ui::kInk);
}

// The size is written out in the key, the layout size and the drawing call, and all of them have
// to follow kCardSize. A key left as it was would go on naming the old picture.
eng::SpritePtr CardSprite() {
    return DeferredSprite("shop/card/460x720", 460, 720, [] { return art::ShopCard(460, 720); });
}

// The veil has the size of the well, so that it covers the picture exactly. The lambdas copy w and
// h because they run after this function has returned.
eng::SpritePtr Well(bool veil) {
    const int w = int(kPicture.x), h = int(kPicture.y);
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    if (veil) return DeferredSprite("shop/veil/" + size, w, h, [=] { return art::ShopVeil(w, h); });
    return DeferredSprite("shop/well/" + size, w, h, [=] { return art::ShopWell(w, h); });
}

/// A price or state marker at the foot of the card: a pill with an optional picture and a
/// label; returns the pill's object and the label through `label`.
eng::GameObject* Marker(const std::string& name, eng::GameObject* card, art::ButtonColor color,
                        eng::SpritePtr picture, const std::string& caption,
                        eng::ui::Text** label = nullptr) {
    auto* pill = Picture(name, card, ButtonSprite(color, int(kMarkerSize.x), int(kMarkerSize.y)),
                         {0.5f, 0.5f}, {0, kMarkerY}, kMarkerSize);
    // Taps pass through the marker to the card below, whose Button handles them.
    pill->SetRaycastTarget(false);
    // With a picture, which covers 19 to 85 from the left end, the label's box starts at 70
    // instead of 0. That moves the middle of the box from 150 to 185 on the 300-wide pill.
    float left = 0;
    if (picture) {
        Picture("Picture", pill->gameObject(), std::move(picture), {0, 0.5f}, {52, 5}, {66, 66})
            ->SetRaycastTarget(false);
        left = 70;
    }
    auto* text = Label(pill->gameObject(), caption, 44, eng::Color::White(), 3);
    text->gameObject()->GetComponent<RectTransform>()->Stretch(left, 0, 0, kMarkerSize.y * 0.12f);
    text->SetWrap(false);
    if (label) *label = text;
    return pill->gameObject();
}

/// A group tab: its first child is the highlight that marks the open group.
eng::GameObject* Tab(const std::string& name, eng::GameObject* parent, const std::string& caption,
                     float x, Shop::ivShop* shop, GroupType group) {
    const int w = int(kTabSize.x), h = int(kTabSize.y);
    auto* tab = Node(name, parent, {0.5f, 1}, {x, kTabsY}, kTabSize);
    tab->AddComponent<eng::ui::Image>()->SetSprite(ButtonSprite(art::ButtonColor::Blue, w, h));
    // Has to be created before the label: this keeps it the first child and lets the caption draw
    // over it.
    Fill("Highlight", tab)
        ->AddComponent<eng::ui::Image>()
        ->SetSprite(ButtonSprite(art::ButtonColor::Orange, w, h));
    auto* text = Label(tab, caption, 46, eng::Color::White(), 4);
    text->gameObject()->GetComponent<RectTransform>()->Stretch(0, 0, 0, kTabSize.y * 0.12f);
    tab->AddComponent<eng::ui::Button>()->onClick.AddPersistentListener([shop, group] {
        SharedUIManager::OnClickSound();
        shop->OnGroupClick(int(group));
    });
    return tab;
}

}  // namespace

// Lays out one card with the parts for all its states on top of each other. The level pill shares
// its place with the description, and the five markers share theirs at the foot, so whoever fills
// the card has to switch on just what fits the item's state.
Shop::ivItem* MakeCard(eng::GameObject* parent) {
    auto* card = Node("Item", parent, {0.5f, 0.5f}, {}, kCardSize);
    card->AddComponent<eng::ui::Image>()->SetSprite(CardSprite());
    auto* view = card->AddComponent<Shop::ivItem>();
    card->AddComponent<eng::ui::Button>()->onClick.AddPersistentListener(
        [view] { view->OnButtonClick(); });

    view->title = LabelAt("Title", card, "", 44, Ink(), {0.5f, 1}, {0, -50}, {420, 64});
    view->title->SetWrap(false);
    view->bgIcon = Well(false);
    view->bg = Picture("Picture", card, view->bgIcon, {0.5f, 0.5f}, {0, kPictureY}, kPicture);
    view->icon = Picture("Icon", card, nullptr, {0.5f, 0.5f}, {0, kPictureY},
                         {ShopContent::kSkinIconWidth, ShopContent::kSkinIconHeight});
    // Neither picture may catch the tap, which belongs to the Button on the card itself.
    for (const auto& picture : {view->bg, view->icon}) picture->SetRaycastTarget(false);

    // Created after the background and the icon so that it draws over both. The padlock is its
    // child, so switching this object off hides veil and padlock together.
    auto* locked = Picture("Locked", card, Well(true), {0.5f, 0.5f}, {0, kPictureY}, kPicture);
    locked->SetRaycastTarget(false);
    Picture("Lock", locked->gameObject(), GlyphSprite(art::GlyphKind::Lock, 130), {0.5f, 0.5f},
            {0, 30}, {130, 130})
        ->SetRaycastTarget(false);
    view->locked = locked->gameObject();

    // The level still to reach, in place of the description between the picture and the
    // price; room for "123/550".
    constexpr Vec2 kLevelPill{276, 58};
    auto* level = Picture(
        "Level", card, ButtonSprite(art::ButtonColor::Purple, int(kLevelPill.x), int(kLevelPill.y)),
        {0.5f, 0.5f}, {0, kDescriptionY}, kLevelPill);
    level->SetRaycastTarget(false);
    LabelAt("Caption", level->gameObject(), "LEVEL", 22, ToUi(art::ui::kCream), {0, 0.5f}, {54, 3},
            {90, 36}, 2);
    // On the 276-wide pill this box covers 106 to 266 and the caption's box 9 to 99, so a long
    // value has 160 units before it runs towards the word.
    view->levelValue = LabelAt("Value", level->gameObject(), "", 30, eng::Color::White(), {1, 0.5f},
                               {-90, 3}, {160, 44}, 3);
    view->levelValue->SetWrap(false);
    view->level = level->gameObject();

    view->description = LabelAt("Description", card, "", 30, ToUi(art::ui::kGreyDark), {0.5f, 0.5f},
                                {0, kDescriptionY}, {430, 44});
    view->description->SetBold(false);
    view->description->SetWrap(false);

    eng::ui::Text* text = nullptr;
    view->coin = Marker("Coin", card, art::ButtonColor::Green,
                        GlyphSprite(art::GlyphKind::Coin, 66), "", &text);
    // The same `text` variable takes the label of the next marker too, so it has to be copied out
    // before that call.
    view->coinValue = text;
    view->video = Marker("Video", card, art::ButtonColor::Orange,
                         IconSprite(int(art::IconKind::Video), 66), "", &text);
    view->videoValue = text;
    view->claim = Marker("Claim", card, art::ButtonColor::Orange,
                         IconSprite(int(art::IconKind::Video), 66), "CLAIM");
    view->select = Marker("Select", card, art::ButtonColor::Blue, nullptr, "SELECT");
    view->selected = Marker("Selected", card, art::ButtonColor::Purple,
                            GlyphSprite(art::GlyphKind::Check, 66), "IN USE");
    for (const auto& marker : {view->coin, view->video, view->claim, view->select, view->selected,
                               view->level, view->locked})
        marker->SetActive(false);
    return view;
}

Shop::ivShop* Build(eng::GameObject* canvas) {
    auto* root = Fill("ShopPanel", canvas);
    // Switched off before any component is added. On an active root SkinPicturesOnFirstOpen would
    // wake at once, find no shop and leave the skins without pictures.
    root->SetActive(false);
    // The chosen background fills the screen behind the cards, so a new choice shows at once;
    // it also keeps taps off the menu underneath.
    auto* backdrop = Fill("Background", root)->AddComponent<eng::ui::Image>();
    backdrop->SetSprite(SharedUIManager::GetBackground());
    backdrop->gameObject()->AddComponent<FillScreen>()->isImage = true;

    auto* pictures = root->AddComponent<SkinPicturesOnFirstOpen>();
    auto* shop = root->AddComponent<Shop::ivShop>();
    // Backgrounds can have their pictures now, as these are deferred sprites. The containers are
    // taken without any, since a skin would be rendered right here; the component above fills them
    // in later.
    shop->backgrounds = ShopContent::CatalogueWithIcons(GroupType::BG);
    shop->cointiners = ShopContent::Catalogue(GroupType::Container);
    pictures->shop = shop;

    // By group id: there is no group 0.
    shop->groupButton.resize(3);
    shop->groupButton[std::size_t(GroupType::BG)] =
        Tab("BackgroundsTab", root, "BACKGROUNDS", -245, shop, GroupType::BG);
    shop->groupButton[std::size_t(GroupType::Container)] =
        Tab("TubesTab", root, "TUBES", 245, shop, GroupType::Container);

    auto* view = Fill("Viewport", root);
    view->GetComponent<RectTransform>()->Stretch(0, kPageTop, 0, 0);
    // See-through, but it catches the drags that start between cards.
    view->AddComponent<eng::ui::Image>()->SetColor({1, 1, 1, 0});
    auto* scroll = view->AddComponent<eng::ui::ScrollRect>();
    auto* content = eng::ui::CreateUiObject("Content", view);
    auto* page = content->AddComponent<eng::ui::VerticalLayoutGroup>();
    page->SetSpacing(kRowGap);
    page->SetPadding({.top = 10, .bottom = 60});
    page->SetChildAlignment(eng::TextAnchor::UpperCenter);
    // The page grows with its rows, which gives the ScrollRect its range.
    page->SetFitContentHeight(true);
    scroll->SetContent(content->GetComponent<RectTransform>());
    shop->layoutGroup = page;

    // Rows start at the width for two cards, 960 units; the layout callback below sets it anew for
    // the window's shape.
    for (int r = 0; r < kRows; ++r) {
        auto* row = Node("Row" + std::to_string(r), content, {0.5f, 1}, {},
                         {2 * kCardSize.x + kCardGap, kCardSize.y});
        auto* cards = row->AddComponent<eng::ui::HorizontalLayoutGroup>();
        cards->SetSpacing(kCardGap);
        cards->SetChildAlignment(eng::TextAnchor::MiddleCenter);
        row->SetActive(false);
        shop->panelGroup.emplace_back(row);
    }
    // Two cards go to a row: cards 0 and 1 into row 0, cards 8 and 9 into row 4. With kCards at
    // twice kRows the index stays within panelGroup.
    for (int c = 0; c < kCards; ++c) {
        Shop::ivItem* card = MakeCard(shop->panelGroup[std::size_t(c / 2)].Get());
        card->gameObject()->SetActive(false);
        shop->uiItems.emplace_back(card);
    }

    // A wide window takes more cards a row; the page is laid out again when the count
    // changes.
    root->AddComponent<ShapeLayout>()->apply = [shop](int w, int h) {
        const int perRow = WideLayout::CardsPerRow(w, h, kCardSize.x, kCardGap);
        // The last card needs no gap after it: three cards give 3 * 500 - 40 = 1460 units. The
        // widths are set on each call, even when the count stays the same.
        for (auto& row : shop->panelGroup)
            if (eng::GameObject* go = row.Get())
                go->GetComponent<RectTransform>()->SetSizeDelta(
                    {float(perRow) * (kCardSize.x + kCardGap) - kCardGap, kCardSize.y});
        // Cards are laid out again for a new count alone. It is stored before Show runs, and also
        // when there are no items to show yet.
        if (perRow == shop->perRow) return;
        shop->perRow = perRow;
        if (!shop->items.empty()) shop->Show();
    };
    return shop;
}

}  // namespace ShopScreen
