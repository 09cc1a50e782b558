// The settings dialog's controls over the live store, as both front ends drive them: a
// change puts the values in force and enables the dependent controls; values the dialog
// shows count once, when the last control holds its value.
#include "presenters/SettingsDialogPresenter.h"

#include "common/IniFile.h"
#include "support/MonitorTestEnvironment.h"
#include "support/RecordingUserOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace {

// Controls that report each change of their own, as the Qt signals and the Win32
// notifications do, also while the dialog itself puts values in.
class RecordingControls : public ISettingsControls {
public:
    SettingsValues shownValues() const override { return Held; }
    void putValues(const SettingsValues& values) override {
        // One control after the other: the pictures in between are half old, half new.
        const std::function<void(SettingsValues&)> steps[] = {
            [&](SettingsValues& v) { v.TrackBar1 = values.TrackBar1; },
            [&](SettingsValues& v) { v.cbox_suited1 = values.cbox_suited1; },
            [&](SettingsValues& v) { v.cbox_suited2 = values.cbox_suited2; },
            [&](SettingsValues& v) { v.cbox_conn1 = values.cbox_conn1; },
            [&](SettingsValues& v) { v.cbox_pocket = values.cbox_pocket; },
            [&](SettingsValues& v) { v = values; },
        };
        for (const auto& step : steps) {
            step(Held);
            Changed();
        }
    }
    void enableControls(const SettingsEnabling& enabling) override { Enabled.push_back(enabling); }
    void valuesChanged() override { InForceWhenToldChanged.push_back(Model->values()); }

    SettingsValues Held;
    std::function<void()> Changed; // the presenter's controlChanged
    const SettingsDialogModel* Model = nullptr;
    std::vector<SettingsEnabling> Enabled;
    std::vector<SettingsValues> InForceWhenToldChanged;
};

// blocked: the file's folder is a regular file, so that every write is refused (even root's).
std::filesystem::path settingsPath(const TemporaryFolder& folder, bool blocked) {
    if (!blocked) {
        return folder.Path() / "dorvane.ini";
    }
    std::ofstream(folder.Path() / "blocker") << "not a folder";
    return folder.Path() / "blocker" / "dorvane.ini";
}

struct Dialog {
    explicit Dialog(bool blocked = false) : File(settingsPath(Folder, blocked)) {
        Controls.Model = &Model;
        Controls.Changed = [this] { Presenter.controlChanged(); };
    }

    TemporaryFolder Folder;
    IniFile File;
    SettingsDialogModel Model{File, NumberFormat{}};
    RecordingControls Controls;
    RecordingMessageBox Messages;
    SettingsDialogPresenter Presenter{Model, Controls, Messages};
};

SettingsValues withBoxes(bool suited1, bool suited2, bool conn1, bool pocket) {
    SettingsValues values = defaultSettingsValues(NumberFormat{});
    values.cbox_suited1 = suited1;
    values.cbox_suited2 = suited2;
    values.cbox_conn1 = conn1;
    values.cbox_pocket = pocket;
    return values;
}

TEST(SettingsDialogPresenterTest, AChangedControlPutsTheValuesInForceAndEnablesTheirControls) {
    struct Case {
        const char* Name;
        SettingsValues Shown;
        SettingsEnabling Enabled;
    };
    SettingsValues strongerAndSlower = withBoxes(false, false, false, false);
    strongerAndSlower.TrackBar1 = 85;
    strongerAndSlower.respmax = "7.5";
    const Case cases[] = {
        {"every box off", withBoxes(false, false, false, false), {}},
        {"the first suited box",
         withBoxes(true, false, false, false),
         {.dd_suitedhighcard = true, .cbox_suited2 = true}},
        {"both suited boxes: the kicker too",
         withBoxes(true, true, false, false),
         {.dd_suitedhighcard = true, .cbox_suited2 = true, .dd_suitedkicker = true}},
        {"the second suited box alone enables nothing", withBoxes(false, true, false, false), {}},
        {"connectors and pairs",
         withBoxes(false, false, true, true),
         {.dd_connhighcard = true, .dd_conngap = true, .dd_pocket = true}},
        {"the slider and a number field", strongerAndSlower, {}},
    };
    for (const Case& c : cases) {
        Dialog dialog;
        const std::uint64_t revision = dialog.Model.revision();
        dialog.Controls.Held = c.Shown;
        dialog.Presenter.controlChanged();
        EXPECT_EQ(dialog.Controls.Enabled, std::vector<SettingsEnabling>{c.Enabled}) << c.Name;
        EXPECT_EQ(dialog.Model.values(), c.Shown) << c.Name;
        EXPECT_GT(dialog.Model.revision(), revision) << c.Name;
        // The keep chart is told once the values are in force, not before.
        EXPECT_EQ(dialog.Controls.InForceWhenToldChanged, std::vector<SettingsValues>{c.Shown})
            << c.Name;
    }
}

TEST(SettingsDialogPresenterTest, ShownValuesCountOnceWhenEveryControlHoldsThem) {
    const SettingsValues defaults = defaultSettingsValues(NumberFormat{});
    SettingsValues stored = withBoxes(true, true, false, true);
    stored.TrackBar1 = 40;
    stored.dd_pocket = 3;
    stored.DelayPostFlop = "4.5";
    const SettingsValues shownInTurn[] = {stored, defaults, stored};
    Dialog dialog;
    for (const SettingsValues& values : shownInTurn) {
        const std::size_t before = dialog.Controls.Enabled.size();
        dialog.Presenter.showValues(values);
        ASSERT_EQ(dialog.Controls.Enabled.size(), before + 1) << "one change, at the end";
        EXPECT_EQ(dialog.Controls.Enabled.back(), enabledControls(values));
        EXPECT_EQ(dialog.Model.values(), values);
        EXPECT_EQ(dialog.Controls.InForceWhenToldChanged.back(), values);
    }
    // No half-shown picture was ever put in force.
    for (const SettingsValues& inForce : dialog.Controls.InForceWhenToldChanged) {
        EXPECT_TRUE(inForce == stored || inForce == defaults);
    }
    // After the showing, the controls' own changes count again.
    dialog.Controls.Held.cbox_suited1 = false;
    dialog.Controls.Changed();
    EXPECT_EQ(dialog.Controls.Enabled.back(), enabledControls(dialog.Controls.Held));
    EXPECT_FALSE(dialog.Model.values().cbox_suited1);
}

TEST(SettingsDialogPresenterTest, SaveAndCloseShowsTheValuesAsSavedAndClosesUnlessRefused) {
    struct Case {
        const char* Name;
        bool Blocked;
        const char* TypedResponseMax; // as the field holds it at the press
        const char* Shown;            // after the press: the bound for a value out of bounds
        bool Closes;
    };
    const Case cases[] = {
        {"saved", false, "7.5", "7.5", true},
        {"out of bounds: the bound is saved and shown", false, "12", "10.0", true},
        {"refused: told, shown as in force, left open", true, "12", "10.0", false},
    };
    for (const Case& c : cases) {
        Dialog dialog(c.Blocked);
        dialog.Controls.Held = dialog.Model.values();
        dialog.Controls.Held.respmax = c.TypedResponseMax;
        dialog.Controls.Changed();
        EXPECT_EQ(dialog.Presenter.saveAndClose(), c.Closes) << c.Name;
        EXPECT_EQ(dialog.Controls.Held.respmax, c.Shown) << c.Name;
        EXPECT_EQ(dialog.Model.values().respmax, c.Shown) << c.Name;
        EXPECT_EQ(dialog.Messages.Messages().size(), c.Closes ? 0u : 1u) << c.Name;
        EXPECT_EQ(IniFile(dialog.File.path()).readString("Settings", "RMA", "<absent>"),
                  c.Closes ? std::string(c.Shown) : std::string("<absent>"))
            << c.Name;
    }
}

TEST(SettingsDialogPresenterTest, DefaultSettingsAreShownAndInForceButNotSaved) {
    Dialog dialog;
    SettingsValues changed = withBoxes(true, false, true, false);
    changed.TrackBar1 = 20;
    dialog.Presenter.showValues(changed);
    dialog.Presenter.defaultSettings();
    const SettingsValues defaults = defaultSettingsValues(NumberFormat{});
    EXPECT_EQ(dialog.Controls.Held, defaults);
    EXPECT_EQ(dialog.Model.values(), defaults);
    EXPECT_EQ(dialog.Controls.Enabled.back(), enabledControls(defaults));
    EXPECT_FALSE(std::filesystem::exists(dialog.File.path()));
}

} // namespace
