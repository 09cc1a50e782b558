// Readable GoogleTest messages for Qt strings (found by argument-dependent lookup).
#pragma once

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
