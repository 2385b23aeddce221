#include <cstdio>
#include <string>

#include <chrono>
#include "ContactSheet.h"
#include "game/art/Background.h"
#include "game/art/Ball.h"
#include "game/art/Canvas.h"
#include "game/art/Palette.h"
#include "game/art/Tube.h"

using namespace artpreview;

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : ".";
    ContactSheet balls(1400, {236, 238, 244, 255});
    for (int size : {128, 64, 40}) {
        for (int g = 0; g < art::BallColorCount(); ++g) balls.Add(art::Ball(g, size));
        balls.NewRow();
    }
    SavePng(balls.Render(), dir + "/balls.png");
    ContactSheet tubes(1400, {200, 214, 236, 255});
    const art::TubeSize ts = art::TubeSizeForBall(112);
    for (int look = 0; look < art::TubeLookCount(); ++look) {
        art::Canvas cv(art::Tube(look, ts.width, ts.height));
        const art::TubeLayout l = art::TubeLayoutFor(ts.width, ts.height);
        const int d = int(l.ballDiameter + 0.5f);
        for (int s = 0; s < 3; ++s)
            cv.Draw(art::Ball(look * 3 + s, d), int(l.centerX - d / 2.f + 0.5f),
                    int(art::TubeSlotY(l, s) - d / 2.f + 0.5f));
        cv.Draw(art::TubeGloss(look, ts.width, ts.height), 0, 0);
        tubes.Add(art::Tube(look, ts.width, ts.height));
        tubes.Add(std::move(cv).Take());
    }
    SavePng(tubes.Render(), dir + "/tubes.png");
    ContactSheet bgs(1400, {40, 40, 48, 255}, false);
    for (int b = 0; b < art::BackgroundCount(); ++b) {
        auto t0 = std::chrono::steady_clock::now();
        eng::Image full = art::Background(b, 1080, 1920);
        auto t1 = std::chrono::steady_clock::now();
        std::printf("background %d: %.1f ms\n", b,
                    std::chrono::duration<double, std::milli>(t1 - t0).count());
        bgs.Add(Downscale(full, 4));
    }
    SavePng(bgs.Render(), dir + "/backgrounds.png");
    return 0;
}
