#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng::ui {

/// Root of a screen-space UI tree. Its children are laid out in canvas units of a reference
/// resolution (1080 x 1920 unless set) and scaled to the real screen; higher sorting orders
/// are drawn later and receive clicks first. A Canvas adds its own RectTransform.
class Canvas : public Component {
public:
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    Vec2 ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(Vec2 r) { reference_ = r; }
    /// 0 fits the reference width to the screen, 1 the height; values between blend the two.
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = m; }
    /// With fit on, the scale is the largest that keeps the whole reference on the screen
    /// (the smaller of the width and height fits, the match left aside): on a screen of
    /// another shape the canvas is the reference plus spare room along one side, so what is
    /// laid out for the reference keeps its size and anchored parts move out to the edges.
    bool FitReference() const { return fit_; }
    void SetFitReference(bool fit) { fit_ = fit; }
    /// Screen pixels per canvas unit of a fitting canvas of reference `reference`.
    static float FitScale(int screenWidth, int screenHeight, Vec2 reference = {1080, 1920});

    /// A backdrop canvas is laid out on the whole window instead of the game area, is drawn
    /// before everything else (under the game area) and takes no clicks: the picture that
    /// fills a window wider or taller than the game.
    bool Backdrop() const { return backdrop_; }
    void SetBackdrop(bool backdrop) { backdrop_ = backdrop; }
    /// Width and height in pixels of what the canvas covers: the game area, or the window for
    /// a backdrop.
    Vec2Int ScreenSize() const;

    /// Screen pixels per canvas unit for a screen of the given size.
    float ScaleFactor(int screenWidth, int screenHeight) const;
    float ScaleFactor() const;
    /// The canvas' own size in canvas units for the current screen.
    Vec2 Size() const;
    Vec2 Size(int screenWidth, int screenHeight) const;

    /// Enabled canvases, back to front: by sorting order, then by the order they were enabled.
    static std::vector<Canvas*> Sorted();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
    Vec2 reference_{1080, 1920};
    float match_ = 0.5f;
    bool fit_ = false;
    bool backdrop_ = false;
    std::uint64_t serial_ = 0;
};

}  // namespace eng::ui
