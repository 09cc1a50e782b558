// The system's version as the start-up reminder needs it.
#pragma once

// Whether a version report names Windows NT 6.x (Vista, 7, 8, 8.1): the NT platform id and
// major version 6.
bool isWindowsNT6Version(unsigned long platformId, unsigned long majorVersion);
