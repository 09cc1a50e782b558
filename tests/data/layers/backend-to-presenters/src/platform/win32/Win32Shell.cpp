// A backend reaching above the core it stands on.
#include "presenters/SetupPresenter.h"
