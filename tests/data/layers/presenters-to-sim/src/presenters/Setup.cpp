// The presenters reaching into the simulated room.
#include "sim/PokerRoom.h"
