// A plain growable list of texts; holds the rows of the starting-hand rank table.
#pragma once

#include <string>
#include <vector>

struct StringListRecord {
    std::vector<std::string> Items;
};

// Appends the text and returns its 0-based index.
int stringListRecordAdd(StringListRecord& list, std::string text);
int stringListRecordCount(const StringListRecord& list);
void stringListRecordClear(StringListRecord& list);
