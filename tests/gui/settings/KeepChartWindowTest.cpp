// The keep chart window: the grid and the kept share follow the settings shown, and hovering
// a cell names it.
#include "gui/settings/KeepChartWindow.h"
#include "gui/settings/KeepChartView.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(KeepChartWindowTest, FollowsTheSettingsAndNamesTheCellUnderThePointer) {
    KeepChartWindow window(NumberFormat{'.'});
    window.resize(420, 520);
    window.show();
    PlaySettings settings;
    settings.MinStrength = 100;
    window.showSettings(settings);
    EXPECT_EQ(window.keptShareText(), "Keeps 0.5% of starting hands");

    KeepChartView& grid = window.grid();
    const QSize size = grid.size();
    const int side = std::min(size.width(), size.height()) / kKeepChartSide;
    const QPoint aces(side / 2, side / 2);
    const QPoint sevenDeuce(7 * side + side / 2, 12 * side + side / 2);
    ASSERT_NE(grid.cellAt(aces), nullptr);
    EXPECT_EQ(grid.cellAt(aces)->Label, "AA");
    EXPECT_EQ(grid.cellAt(aces)->Reason, KeepReason::Strength);
    EXPECT_EQ(grid.cellAt(sevenDeuce)->Label, "72o");
    EXPECT_EQ(grid.cellAt(QPoint(size.width() + 5, 5)), nullptr);

    // The pocket-pairs override switched on: every pair turns, nothing else.
    settings.PairsOn = true;
    settings.PairsFrom = 2;
    window.showSettings(settings);
    EXPECT_EQ(grid.cellAt(QPoint(12 * side + side / 2, 12 * side + side / 2))->Reason,
              KeepReason::PocketPairs);
    EXPECT_EQ(grid.cellAt(sevenDeuce)->Reason, KeepReason::Rejected);
    EXPECT_EQ(window.keptShareText(), "Keeps 5.9% of starting hands");

    // Every reason has its own colour.
    const KeepReason reasons[] = {KeepReason::Strength, KeepReason::Suited, KeepReason::Connectors,
                                  KeepReason::PocketPairs, KeepReason::Rejected};
    for (const KeepReason a : reasons) {
        for (const KeepReason b : reasons) {
            if (a != b) {
                EXPECT_NE(KeepChartView::reasonColor(a), KeepChartView::reasonColor(b));
            }
        }
    }
}

} // namespace

#include "gui/settings/RankChart.h"
#include "gui/settings/SettingsDialog.h"
#include "settings/NicknameStore.h"
#include "settings/SettingsDialogModel.h"
#include "support/MonitorTestEnvironment.h"
#include "support/RecordingUserOutput.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSlider>

namespace {

// Opened from the settings dialog, the chart follows the slider and the overrides while
// the user moves them, and goes with the dialog.
TEST(KeepChartWindowTest, FollowsTheSettingsDialogsControlsLive) {
    TemporaryFolder folder;
    IniFile file(folder.Path() / "dorvane.ini");
    SettingsDialogModel model(file, NumberFormat{'.'});
    NicknameStore nicknames(file);
    RecordingMessageBox messages;
    RankChart ranks;
    SettingsDialog dialog(model, nicknames, messages, ranks, NumberFormat{'.'});
    dialog.show();
    dialog.findChild<QPushButton*>("KeepChartButton")->click();
    KeepChartWindow& chart = dialog.keepChart();
    ASSERT_TRUE(chart.isVisible());
    const QString atDefaults = chart.keptShareText();

    dialog.findChild<QSlider*>("TrackBar1")->setValue(100);
    EXPECT_EQ(chart.keptShareText(), "Keeps 0.5% of starting hands");
    dialog.findChild<QCheckBox*>("cbox_pocket")->setChecked(true);
    EXPECT_EQ(chart.keptShareText(), "Keeps 5.9% of starting hands");
    dialog.findChild<QPushButton*>("Button3")->click(); // "Default Settings"
    EXPECT_EQ(chart.keptShareText(), atDefaults);

    dialog.hide();
    EXPECT_FALSE(chart.isVisible());
}

} // namespace
