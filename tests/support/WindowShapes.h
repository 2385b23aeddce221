// Window shapes the layout tests try every screen in: phone portrait at several densities and
// today's tall phones, tablets both ways, laptop and desktop landscape, an ultra-wide screen,
// very tall, very small and very large.
#pragma once

#include <string>

namespace test {

struct Shape {
    int w, h;
};
inline constexpr Shape kShapes[] = {
    {540, 960}, {1080, 1920}, {1200, 700}, {1920, 1080}, {400, 1000}, {270, 480},  {2160, 3840},
    {360, 780}, {390, 844},   {412, 915},  {768, 1024},  {1024, 768}, {1366, 768}, {2560, 1080}};

inline std::string Name(Shape s) {
    return std::to_string(s.w) + "x" + std::to_string(s.h);
}

}  // namespace test
