#include "update/DownloadGauge.h"

#include <algorithm>

int downloadGauge(std::int64_t progress, std::int64_t maximum) {
    if (maximum <= 0 || progress <= 0) {
        return 0;
    }
    // Rounded to the nearest whole percent; a progress past the maximum shows 100.
    const std::int64_t percent = (std::min(progress, maximum) * 200 / maximum + 1) / 2;
    return static_cast<int>(std::clamp<std::int64_t>(percent, 0, 100));
}
