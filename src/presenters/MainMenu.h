// The main window's File menu, the same in both editions: which commands work in which state.
#pragma once

enum class MainMenuCommand { Settings, CheckForNewVersion, Session, Exit };

// During "Shutting Down..." every command is off: a window opened then would outlive the exit
// sequence, and the program would end with it open.
inline bool isMenuCommandEnabled(MainMenuCommand /*command*/, bool shuttingDown) {
    return !shuttingDown;
}
