// The chosen decisions of the history as CSV (RFC 4180): a header line, one line per
// decision, CRLF line ends, a field with a comma, a quote or a line break in quotes.
#pragma once

#include "app/DecisionHistory.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The field as it goes into a CSV line.
std::string csvField(std::string_view text);

std::string historyCsv(const DecisionHistory& history, const std::vector<std::uint32_t>& selected);

// Writes the CSV in place of the file at once; the error text for the user ("Unable to write
// to <path>"), empty when written.
std::string exportHistoryCsv(const std::filesystem::path& path, const DecisionHistory& history,
                             const std::vector<std::uint32_t>& selected);
