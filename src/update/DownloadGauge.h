// The progress bar's value during a download.
#pragma once

#include <cstdint>

// progress × 100 / maximum, rounded, clamped to 0..100, so an unknown maximum (0) shows 0.
// The product is taken in 64 bits: in 32 bits it wraps past about 21 MB and the bar would
// fall back to 0 in the middle of a large download.
int downloadGauge(std::int64_t progress, std::int64_t maximum);
