// The help panel's texts of the settings dialog: which elements show which lines.
#pragma once

#include <QStringList>

#include <vector>

struct SettingsHelpTopic {
    QStringList Elements; // object names of the elements that show the lines
    QStringList Lines;    // an empty entry is an empty line
};

const std::vector<SettingsHelpTopic>& SettingsHelpTopics();
