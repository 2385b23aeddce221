#pragma once
#include "engine/core/GameObject.h"
#include "game/shop/ivShop.h"

/// The shop screen as a scene editor would hold it: the backdrop, the two group tabs, the
/// scrolling page with its rows, the item cards and the catalogues with their pictures.
namespace ShopScreen {

/// Rows on a page and the cards that fill them, two to a row.
inline constexpr int kRows = 5;
inline constexpr int kCards = 2 * kRows;

/// Builds the shop, inactive, over everything else on `canvas`.
Shop::ivShop* Build(eng::GameObject* canvas);

/// One item card, for the shop and for tests that need cards of their own.
Shop::ivItem* MakeCard(eng::GameObject* parent);

}  // namespace ShopScreen
