#include "settings/SettingsForm.h"

#include "common/IniFile.h"
#include "monitor/RankTable.h"
#include "settings/NicknameStore.h"

SettingsEnabling enabledControls(const SettingsValues& values) {
    SettingsEnabling enabling;
    enabling.dd_suitedhighcard = values.cbox_suited1;
    enabling.cbox_suited2 = values.cbox_suited1;
    enabling.dd_suitedkicker = values.cbox_suited1 && values.cbox_suited2;
    enabling.dd_connhighcard = values.cbox_conn1;
    enabling.dd_conngap = values.cbox_conn1;
    enabling.dd_pocket = values.cbox_pocket;
    return enabling;
}

const std::vector<SettingsHelpTopic>& settingsHelpTopics() {
    static const std::vector<SettingsHelpTopic> topics = {
        {{"GroupBox1", "Label1", "Label2", "BitBtn1"},
         {"This slider controls the minimum hand rank required for dorvane to save the hand "
          "for you to play.",
          "",
          "The slider values from 0 to 100 percent, where 100 represents the best possible "
          "starting hand.",
          "",
          "It's recommended that you leave this setting somewhere around 50% and then "
          "fine-tune it according to your playing style.",
          "",
          "Click the Rank Table button to display a list of all starting hands and their hand "
          "strenghts."}},
        {{"GroupBox2", "cbox_suited1", "cbox_suited2", "dd_suitedhighcard", "dd_suitedkicker"},
         {"Use this setting if you like to play suited hands, regardless of their hand "
          "ranking."}},
        {{"GroupBox3", "cbox_conn1", "Label3", "dd_conngap"},
         {"Use this setting if you like play connectors without having to worry about the "
          "handstrenght."}},
        {{"GroupBox4", "cbox_pocket", "dd_pocket", "Label4"},
         {"Use this setting if you like to play lower pocket pairs regardless of their hand "
          "ranking."}},
        {{"GroupBox5", "Label5", "Label6", "Label7"},
         {"The timespan in which the auto check/fold action is performed."}},
        {{"GroupBox6", "Label8", "Label9"},
         {"Set these values to control the CPU usage. If you have a fast computer, you can "
          "have a short refresh delay and if your computer is slow, set the refresh delay "
          "higher.",
          "",
          "Keep the pre-flop delay as short as possible to prevent getting sit-out status at "
          "the table."}},
        {{"Button1"},
         {"This button closes this form. The settings are saved automatically as they are "
          "changed."}},
    };
    return topics;
}

std::string helpTextOf(std::string_view element, std::string_view lineBreak) {
    for (const SettingsHelpTopic& topic : settingsHelpTopics()) {
        for (const std::string_view name : topic.Elements) {
            if (name != element) {
                continue;
            }
            std::string text;
            for (std::size_t i = 0; i < topic.Lines.size(); ++i) {
                if (i > 0) {
                    text.append(lineBreak);
                }
                text.append(topic.Lines[i]);
            }
            return text;
        }
    }
    return {};
}

std::string numberFieldCharacters(const NumberFormat& format) {
    // In the order of the character set, as the field rules keep them (the other separator
    // is no character of its own: it is read as this one before the filter).
    std::string allowed;
    for (char c = ' '; c <= '~'; ++c) {
        if ((c >= '0' && c <= '9') || c == '-' || c == format.DecimalSeparator) {
            allowed += c;
        }
    }
    return allowed;
}

std::vector<std::string> rankChartLines() {
    std::vector<std::string> lines = {"The chart is based ",
                                      "on a 10 player ",
                                      "table Texas Hold'em ",
                                      "showing the win ",
                                      "percentage and the ",
                                      "hand ranking.",
                                      ""};
    for (std::string& row : rankChartRows()) {
        lines.push_back(std::move(row));
    }
    return lines;
}

std::string forgetNickname(NicknameStore& nicknames) {
    try {
        nicknames.clearMansionNickName();
    } catch (const IniWriteError& error) {
        return error.what();
    }
    return {};
}
