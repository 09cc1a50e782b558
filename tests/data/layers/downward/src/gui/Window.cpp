// The Qt front end stands on the presenters and its own backend.
#include "gui/base/Window.h"
#include "platform/linux/AlsaSound.h"
#include "presenters/SetupPresenter.h"
#include <QWidget>
