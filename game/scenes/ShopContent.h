#pragma once
#include "engine/render/Sprite.h"
#include "game/shop/Item.h"

/// What the shop sells: the shipped catalogues and the pictures of their items.
namespace ShopContent {

/// Sizes of an item's picture in the shop, in canvas units (and pixels of the reference
/// screen): a background in the proportions of the screen, a holder skin on its stage.
inline constexpr int kPictureWidth = 252, kPictureHeight = 448;
inline constexpr int kSkinIconWidth = 236, kSkinIconHeight = 420;

/// Parses both shipped catalogues, once per run; throws Shop::CatalogueError naming file,
/// item and field when one cannot be sold from, or when two items of the shop share a key
/// (their stored values would be shared too). Called at start-up so that a bad file stops it.
void LoadCatalogues();
/// The shipped catalogue of `group`, without pictures.
const Shop::ivData& Catalogue(Shop::GroupType group);
/// The catalogue with every item's picture.
Shop::ivData CatalogueWithIcons(Shop::GroupType group);

/// The background `id` as the shop shows it: the same drawing as the screen, smaller.
eng::SpritePtr BackgroundIcon(int id);
/// Two holders of skin `skin` with balls in them, built from the board's own holder and ball
/// templates and rendered through a camera into a picture, so the shop shows exactly what
/// the board will. None where the platform cannot render into a picture (tests); kept for
/// the run once made.
eng::SpritePtr SkinIcon(int skin);

}  // namespace ShopContent
