/*
 * Gives a vector of texts int indexes and counts: the index returned for an added text is the new
 * size less one.
 */
#include "common/StringListRecord.h"

int stringListRecordAdd(StringListRecord& list, std::string text) {
    list.Items.push_back(std::move(text));
    return static_cast<int>(list.Items.size()) - 1;
}

int stringListRecordCount(const StringListRecord& list) {
    return static_cast<int>(list.Items.size());
}

void stringListRecordClear(StringListRecord& list) {
    list.Items.clear();
}
