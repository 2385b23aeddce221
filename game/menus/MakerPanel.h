#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Jobs.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rules/BoardMaker.h"
#include "game/ui/ShowHidable.h"
#include "game/ui/TextField.h"

namespace MainMenu {

/// The board maker: the colours (2 to 12) and the empty tubes, a board dealt from a seed or
/// put together ball by ball (a colour of the palette, then a tube; the eraser takes a tube's
/// top ball), and the solver's answer for it before anything else. The search runs as a
/// background task (a new board stops the old search) within the maker's budget and a time
/// limit; only a board proven solvable can be played (for stars, as a code is), kept in
/// MY BOARDS or shared.
class MakerPanel : public ShowHidable {
public:
    /// Seconds a search may take before the board counts as too large to decide.
    static constexpr float kProofSeconds = 20;
    /// The eraser's place in the palette.
    static constexpr int kEraser = -1;
    /// Canvas units between two colours of the palette.
    static constexpr float kPaletteStep = 72;

    /// A tube on the table: its box and its four ball places, bottom first.
    struct TubeView {
        eng::Handle<eng::GameObject> root;
        std::vector<eng::Handle<eng::ui::Image>> balls;
    };
    /// A colour of the palette (or the eraser): its button and the count of balls left.
    struct PaletteView {
        eng::Handle<eng::GameObject> root;
        eng::Handle<eng::ui::Text> left;
        eng::Handle<eng::GameObject> ring;  ///< shown around the chosen one
    };

    // Set where the panel is built.
    std::vector<TubeView> tubes;       ///< maker::kMaxColours + maker::kMaxEmpties of them
    std::vector<PaletteView> palette;  ///< one a colour, then the eraser
    eng::Handle<eng::ui::Text> coloursText, emptiesText, headlineText, detailText, noteText;
    eng::Handle<TextField> seedField;
    eng::Handle<eng::ui::Button> playButton, saveButton, shareButton;
    /// A ball of a colour, as the table shows it.
    std::function<eng::SpritePtr(int colour)> ballSprite;
    /// Lays the shown tubes out for a count of them (set by the scene).
    std::function<void(MakerPanel&, int tubes)> layTubes;
    /// Opens MY BOARDS.
    std::function<void()> openShelf;

    const maker::Draft& Draft() const { return draft_; }
    const maker::Proof& Proof() const { return proof_; }
    /// The search for the board as it stands is still running.
    bool Proving() const { return search_.Started(); }
    int Chosen() const { return chosen_; }
    std::uint64_t Seed() const { return seed_; }
    /// The budget of the searches to come (a test makes it small).
    maker::Budget budget;

    void ChangeColours(int by);
    void ChangeEmpties(int by);
    /// Deals the board of `seed` at the counts chosen.
    void DealSeed(std::uint64_t seed);
    /// Deals the next seed's board.
    void OnClickDeal();
    /// Empties every tube, for placing the balls by hand.
    void OnClickClear();
    void OnClickColour(int colour);
    void OnClickTube(int tube);
    void OnClickPlay();
    void OnClickSave();
    void OnClickShare();
    void OnClickShelf();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void SetDraft(maker::Draft draft);
    void StartProof();
    void ShowTable();
    void ShowProof();
    std::string Code() const;
    maker::Draft draft_ = maker::Draft::Dealt(1, 4, 2);
    maker::Proof proof_;
    eng::BackgroundTask<maker::Proof> search_;
    float searching_ = 0;
    int chosen_ = 0;
    std::uint64_t seed_ = 1;
    bool ready_ = false;
};

}  // namespace MainMenu
