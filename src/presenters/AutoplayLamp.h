// The table panel's on/off button as both editions draw it, so that its state reads alike at
// 14 x 14 pixels: a round light on the bar's colour with a dark rim (it also stands out on
// the green hot-track fill), red on a raised button while autoplay is off, green on a button
// pressed in by one pixel while it is on.
#pragma once

#include <algorithm>
#include <cstdint>

struct LampColor {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
};

struct AutoplayLampLook {
    LampColor Light;
    bool Pressed = false;
};

inline constexpr LampColor kAutoplayLampRim{64, 64, 64};

constexpr AutoplayLampLook autoplayLamp(bool on) {
    return on ? AutoplayLampLook{{0, 170, 0}, true} : AutoplayLampLook{{200, 0, 0}, false};
}

// The light's diameter on a button of the given size.
constexpr int autoplayLampDiameter(int width, int height) {
    return std::max(4, std::min(width, height) / 2);
}
