// Identifiers of the front end's resources and controls, shared by the resource script, the
// windows and the tests that find controls by them.
#pragma once

// Dorvane's icon: the first icon of the program file, which Explorer shows for it.
#define IDI_DORVANE 1

// Dialog templates and the menu.
#define IDD_SETUP 100
#define IDD_NICKNAME 101
#define IDM_MAIN_MENU 102

// Main window menu commands.
#define IDC_MENU_SETTINGS 200
#define IDC_MENU_CHECK_VERSION 201
#define IDC_MENU_EXIT 202
#define IDC_MENU_SESSION 203
#define IDC_MENU_HISTORY 204

// Setup dialog.
#define IDC_SETUP_MEMO1 300
#define IDC_SETUP_RADIOGROUP1 301
#define IDC_SETUP_MANSION 302
#define IDC_SETUP_BUTTON1 303
#define IDC_SETUP_BUTTON2 304
#define IDC_SETUP_BUTTON3 305
#define IDC_SETUP_BUTTON4 306
#define IDC_SETUP_BUTTON5 307
#define IDC_SETUP_NOTE 308
#define IDC_SETUP_FORUMS 309
#define IDC_SETUP_NEXT_RELEASE 310
#define IDC_SETUP_REGISTER 311
#define IDC_SETUP_PRACTICE 312

// Nickname prompt.
#define IDC_NICK_LABEL1 400
#define IDC_NICK_EDIT1 401
#define IDC_NICK_BUTTON1 402

// Main window and table panels.
#define IDC_TABLE_AREA 500
#define IDC_TABLE_AREA_CAPTION 501
#define IDC_PANEL 510
#define IDC_PANEL_STATUS_STRIP 511
#define IDC_PANEL_STATUS_BOX 512
#define IDC_PANEL_TITLE_STRIP 513
#define IDC_PANEL_TITLE_LABEL 514
#define IDC_PANEL_TOGGLE_HOLDER 515
#define IDC_PANEL_TOGGLE_BAR 516
#define IDC_PANEL_ON_OFF 517
#define IDC_PANEL_CARDS_STRIP 518
#define IDC_PANEL_HOLE_CARDS 519
#define IDC_PANEL_BOARD_CARDS 520
// The table's kind, inside the title label at its right end.
#define IDC_PANEL_KIND_LABEL 521

// Session window.
#define IDC_SESSION_FIGURES 600
#define IDC_SESSION_DECISIONS 601
#define IDC_SESSION_FIGURES_LABEL 602
#define IDC_SESSION_DECISIONS_LABEL 603
#define IDC_SESSION_LOG_PATH 604
#define IDC_SESSION_COPY_PATH 605
#define IDC_SESSION_OPEN_FOLDER 606

// Tray icon menu.
#define IDC_TRAY_PAUSE 700
#define IDC_TRAY_RESUME 701

#define IDR_MANIFEST 1
