// A settings dialog over a settings file in a temporary data folder. The test writes the
// file first if it likes; the dialog (and the model reading the file) is made on first use.
#pragma once

#include "common/IniFile.h"
#include "common/NumberFormat.h"
#include "gui/settings/RankChart.h"
#include "gui/settings/SettingsDialog.h"
#include "monitor/PlaySettings.h"
#include "settings/NicknameStore.h"
#include "settings/SettingsDialogModel.h"
#include "settings/SettingsFile.h"

#include "QStringPrinting.h"
#include "support/MonitorTestEnvironment.h"
#include "support/RecordingUserOutput.h"

#include <QApplication>
#include <QEnterEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class SettingsDialogFixture : public ::testing::Test {
protected:
    SettingsDialogFixture() {
        std::filesystem::create_directories(dataFolder);
        replacePlaySettings(PlaySettings{});
    }

    IniFile& settingsFile() {
        if (!m_file) {
            m_file.emplace(settingsFilePath(dataFolder));
        }
        return *m_file;
    }
    void writeSetting(std::string_view key, std::string_view value) {
        settingsFile().writeString(kSettingsSection, key, value);
    }
    std::string readSetting(std::string_view key) {
        return settingsFile().readString(kSettingsSection, key, "<absent>");
    }
    std::string fileText() const {
        std::ifstream in(settingsFilePath(dataFolder), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The keys of the file in the order they stand, "Key" of every "Key=value" line.
    std::vector<std::string> fileKeys() const {
        std::vector<std::string> keys;
        std::istringstream lines(fileText());
        for (std::string line; std::getline(lines, line);) {
            if (const auto equals = line.find('='); equals != std::string::npos) {
                keys.push_back(line.substr(0, equals));
            }
        }
        return keys;
    }

    // The dialog over the file as it is now, shown (so its layouts are in place).
    SettingsDialog& form() {
        if (!m_form) {
            model.emplace(settingsFile(), format);
            nicknames.emplace(settingsFile());
            m_form =
                std::make_unique<SettingsDialog>(*model, *nicknames, messages, handRanks, format);
            m_form->show();
        }
        return *m_form;
    }
    template <class Widget> Widget& child(const char* name) {
        auto* widget = form().findChild<Widget*>(name);
        if (widget == nullptr) {
            throw std::logic_error(std::string("no such control: ") + name);
        }
        return *widget;
    }

    static void enter(QWidget& widget) {
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(&widget, &event);
    }
    static void leave(QWidget& widget) {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&widget, &event);
    }

    TemporaryFolder folder;
    std::filesystem::path dataFolder = folder.Path() / "data";
    NumberFormat format{'.'};
    RecordingMessageBox messages;
    RankChart handRanks;
    std::optional<IniFile> m_file;
    std::optional<SettingsDialogModel> model;
    std::optional<NicknameStore> nicknames;
    std::unique_ptr<SettingsDialog> m_form;
};
