#include "common/StringListRecord.h"

int StringListRecordAdd(StringListRecord& list, std::string text) {
    list.Items.push_back(std::move(text));
    return static_cast<int>(list.Items.size()) - 1;
}

int StringListRecordCount(const StringListRecord& list) {
    return static_cast<int>(list.Items.size());
}

void StringListRecordClear(StringListRecord& list) {
    list.Items.clear();
}
