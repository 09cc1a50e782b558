/*
 * Keeps the help texts in one fixed table and hands out that same table on every call. Each entry
 * ties a group of element names to the lines they all show, so hovering a box or any label listed
 * with it gives one text. The elements are found by name only: a name here must equal the object
 * name in the dialog's form, and the compiler cannot check it.
 */
#include "gui/settings/SettingsHelpTopics.h"

// The slider, the number fields, the high-card list of the connectors group and the
// "Reset / Defaults" group show nothing: they are deliberately absent here.
const std::vector<SettingsHelpTopic>& SettingsHelpTopics() {
    // Built on the first call. Adjacent literals join into one line and only a comma ends it: the
    // first topic is seven lines, four paragraphs with three empty lines between them.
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
    // The table lives until the program ends, so callers may keep references into it.
    return topics;
}
