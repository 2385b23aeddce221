/*
 * Parses the two shipped catalogues and makes the pictures of their items. Each way to the
 * catalogues goes through Load, which keeps the parsed pair in a static, so the first caller pays
 * for the parsing and later ones get the same data. A background's picture is a deferred sprite
 * with its drawing held in a lambda. A holder skin's picture is rendered on the spot: a temporary
 * rig of real holders and balls is built, shown to a camera and destroyed again.
 */
#include "game/scenes/ShopContent.h"

#include <map>
#include <optional>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "game/art/ArtCache.h"
#include "game/art/Background.h"
#include "game/art/ShopArt.h"
#include "game/art/Tube.h"
#include "game/board/Holder.h"
#include "game/progress/ResourceManager.h"
#include "game/rules/LevelResources.h"
#include "game/scenes/BoardArt.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/UiKit.h"
#include "game/shop/Catalogue.h"

namespace ShopContent {
namespace {

using Shop::GroupType;

struct Shipped {
    Shop::ivData backgrounds, cointiners;
};

// The static is set by the first call. If the lambda throws, the static stays unset and the next
// call parses again.
const Shipped& Load() {
    static const Shipped shipped = [] {
        const auto parse = [](const char* file, GroupType group, int ids) {
            return Shop::ParseCatalogue(tubesort::embedded::Text(file), file,
                                        {group, ids, ResourceManager::kCatalogueSize});
        };
        Shipped s{parse("backgrounds.json", GroupType::BG, art::BackgroundCount()),
                  parse("containers.json", GroupType::Container, art::TubeLookCount())};
        // One map serves both catalogues, backgrounds first. emplace leaves an existing entry
        // alone, so on a clash `it` still names the file that had the key earlier: a key found in
        // both is reported for containers.json as also being in backgrounds.json.
        std::map<std::string, std::string> owner;
        for (const auto* data : {&s.backgrounds, &s.cointiners})
            for (const Shop::Item& item : data->items) {
                const char* file =
                    item.Group == GroupType::BG ? "backgrounds.json" : "containers.json";
                if (auto [it, fresh] = owner.emplace(item.key, file); !fresh)
                    throw Shop::CatalogueError(std::string(file) + ": key \"" + item.key +
                                               "\" is also an item of " + it->second);
            }
        return s;
    }();
    return shipped;
}

// Where the icon holders stand, far from anything a scene puts in the world.
constexpr eng::Vec3 kRigPosition{-5000, -5000, 0};
// The holders stand this far apart; their balls are a sorted stack and a mixed one.
constexpr float kIconHolderGap = 1.15f;
// -1 is an empty place and is skipped, so the second holder gets three balls.
constexpr int kIconBalls[2][4] = {{5, 5, 5, 5}, {1, 8, 3, -1}};

std::optional<eng::Image> RenderSkin(int skin) {
    auto* rig = eng::GameObject::Create("SkinIconRig");
    rig->transform().SetPosition(kRigPosition);
    const BoardArt::TubeFrame frame = BoardArt::HolderTubeFrame();
    for (int h = 0; h < 2; ++h) {
        eng::GameObject* go = MainScene::MakeHolder(rig);
        // Puts the two holders at x = -0.575 and 0.575, evenly about the rig's centre, where the
        // camera stands.
        go->transform().SetLocalPosition({(float(h) - 0.5f) * kIconHolderGap, 0, 0});
        std::vector<Ball*> balls;
        for (int group : kIconBalls[h]) {
            if (group < 0) continue;
            auto* ball = MainScene::MakeBall(rig)->GetComponent<Ball>();
            ball->SetGroupId(group);
            balls.push_back(ball);
        }
        auto* holder = go->GetComponent<Holder>();
        holder->Init(balls);
        holder->ShowLook(skin);
    }
    auto* cam = eng::GameObject::Create("SkinIconCamera", rig)->AddComponent<eng::Camera>();
    // Half the view's height: the tube with a little air above and below.
    cam->SetOrthographicSize(frame.size.y * 0.53f);
    // The camera is a child of the rig, so this offset counts from kRigPosition. With a half
    // height of 0.53 tubes the view is 1.06 tubes high, which leaves 3% of a tube at each end when
    // centred.
    cam->transform().SetLocalPosition({0, frame.centerY, -10});
    cam->SetBackgroundColor(eng::Color::Clear());
    std::optional<eng::Image> image =
        eng::Platform::Services().RenderCamera(*cam, kSkinIconWidth, kSkinIconHeight);
    eng::DestroyImmediate(rig);
    return image;
}

}  // namespace

void LoadCatalogues() {
    Load();
}

const Shop::ivData& Catalogue(GroupType group) {
    return group == GroupType::BG ? Load().backgrounds : Load().cointiners;
}

// Works on a copy, so the shared catalogue keeps its items without pictures. An item's Value, not
// its key, picks the drawing.
Shop::ivData CatalogueWithIcons(GroupType group) {
    Shop::ivData data = Catalogue(group);
    for (Shop::Item& item : data.items)
        item.Icon = group == GroupType::BG ? BackgroundIcon(item.Value) : SkinIcon(item.Value);
    return data;
}

// The lambda may run long after this returns, so it holds its own copy of `id`. The corner radius
// follows the width: at 252 it is 252/300, or 0.84, of kShopWellRadius.
eng::SpritePtr BackgroundIcon(int id) {
    return UiKit::DeferredSprite(
        "shop/background/" + std::to_string(id) + "/" + std::to_string(kPictureWidth),
        kPictureWidth, kPictureHeight, [id] {
            // The same rounding as the veil that covers a locked one.
            return art::RoundCorners(art::Background(id, kPictureWidth, kPictureHeight),
                                     art::kShopWellRadius * float(kPictureWidth) / 300);
        });
}

// Looks in `made` first, then in the art cache, and renders last. An empty image stands for a
// failed render; it gives null and is not put in `made`, so a later call for that skin tries
// again.
eng::SpritePtr SkinIcon(int skin) {
    static std::map<int, eng::SpritePtr> made;
    if (auto it = made.find(skin); it != made.end()) return it->second;
    // Rendering the rig costs a frame's worth of time at the menu's first build: a later
    // start reads the picture back. Without rendering into a picture nothing is kept.
    eng::Image picture =
        art::CachedArt("shop/skin/" + std::to_string(skin) + "/" + std::to_string(kSkinIconWidth) +
                           "x" + std::to_string(kSkinIconHeight),
                       [skin] { return RenderSkin(skin).value_or(eng::Image{}); });
    std::optional<eng::Image> image;
    if (!picture.Empty()) image = std::move(picture);
    if (!image) {
        static bool told = false;
        if (!told) eng::Log::Info("shop: no picture of the holder skins (no render to image)");
        told = true;
        return nullptr;
    }
    return made[skin] = UiKit::ToSprite(std::move(*image));
}

}  // namespace ShopContent
