#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/rules/GameMode.h"

namespace levelgen {

/// The modes of the shipped catalogue, position by position. Global level N plays position
/// N mod 550, so positions 1..549 are levels 1..549 and position 0 is level 550, the first of
/// the next round (level 551 plays position 1 again): every two neighbouring positions are
/// neighbours in play, and the one pair of neighbours in play that is not is 549 -> 550, where
/// the catalogue starts over.
std::vector<GameMode> CatalogueOrder();

/// The scores of the files laid along the catalogue: the k-th position of mode m gets the k-th
/// score of m. Positions whose mode has too few scores get none (NaN).
std::vector<double> AlongCatalogue(const std::vector<GameMode>& order,
                                   const std::array<std::vector<double>, kGameModeCount>& scores);

/// A curve by position as players meet it: positions 1 .. N-1, then position 0 (level N,
/// the last before the catalogue starts over). The same for the modes of the positions.
std::vector<double> InPlayOrder(const std::vector<double>& byPosition);
std::vector<GameMode> InPlayOrder(const std::vector<GameMode>& byPosition);

/// The largest difference between neighbouring positions: between `from` and `from` + 1.
struct Jump {
    int from = -1;
    double size = 0;
};
Jump LargestJump(const std::vector<double>& curve);

/// One mode's scores inside a band of positions.
struct BandStats {
    int levels = 0;
    double lightest = 0, mean = 0, heaviest = 0;
};

/// The curve in bands of `width` positions: [first, first + width), per mode.
struct Band {
    int first = 0, last = 0;
    std::array<BandStats, kGameModeCount> modes;
};
std::vector<Band> Bands(const std::vector<GameMode>& order, const std::vector<double>& curve,
                        int width);

/// The bands as a text table, one line a band: lightest-heaviest (mean) per mode.
std::string BandTable(const std::vector<Band>& bands);

}  // namespace levelgen
