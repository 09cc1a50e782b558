// The on/off button's look as every front end is tested against it: pixels of the 14 x 14
// button, off (raised, red light) and on (pressed in, green light). The light is round: the
// places beside it show the bar's colour.
#pragma once

#include <cstdint>

namespace autoplay_lamp_cases {

struct LampPixel {
    bool On;
    int X;
    int Y;
    std::uint8_t Red;
    std::uint8_t Green;
    std::uint8_t Blue;
};

inline constexpr LampPixel kLampPixels[] = {
    {false, 7, 7, 200, 0, 0},    {false, 6, 8, 200, 0, 0},     {true, 8, 8, 0, 170, 0},
    {true, 7, 9, 0, 170, 0},     {false, 2, 2, 192, 220, 192}, {false, 11, 11, 192, 220, 192},
    {true, 2, 2, 192, 220, 192}, {true, 11, 2, 192, 220, 192},
};

} // namespace autoplay_lamp_cases
