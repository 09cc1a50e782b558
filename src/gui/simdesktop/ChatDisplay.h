// The chat page of a simulated table as a table window shows it: the page's body HTML with
// every picture replaced by text, so that the view never loads a file. A suit picture
// becomes its Unicode symbol (hearts and diamonds red); any other picture is dropped.
#pragma once

#include <QString>

#include <string_view>

// The page's HTML is in the client's 8-bit code page.
QString chatDisplayHtml(std::string_view pageHtml);
