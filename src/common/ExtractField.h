// Splitting a text at a one-character delimiter, as the dealer-line and table-list texts need.
#pragma once

#include <string>
#include <string_view>

// Field n (counting from 1) of the text split at the delimiter. Empty fields count
// ("a||b" has three fields); fields are returned untrimmed. An empty text, n below 1 or a
// text with fewer than n fields gives the empty text.
std::string extractField(std::string_view text, char delimiter, int n);
