#include "common/StringListRecord.h"

int StringListRecordAdd(TStringListRecord& list, std::string text) {
    list.Items.push_back(std::move(text));
    return static_cast<int>(list.Items.size()) - 1;
}

int StringListRecordCount(const TStringListRecord& list) {
    return static_cast<int>(list.Items.size());
}

void StringListRecordClear(TStringListRecord& list) {
    list.Items.clear();
}
