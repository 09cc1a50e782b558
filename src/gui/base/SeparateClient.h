// Making a window of this process look to the window manager like a window of another
// program.
#pragma once

class QWidget;

// The simulated poker client's windows live in Dorvane's process, where a real client's are
// another program's. Qt puts all of a process's windows in one window group, and window
// managers keep a group's dialogs above every window of the group, so a table could never
// come above Dorvane's settings dialog. On X11 the window gets a group and client leader of
// its own (written again before each showing, since Qt rewrites its hints); elsewhere
// nothing changes.
void showAsSeparateClient(QWidget& window);
