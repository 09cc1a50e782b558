// The scripted runs stand on the presenters and the room.
#include "presenters/SetupPresenter.h"
#include "sim/PokerRoom.h"
