#pragma once
// The one conversion of the core's UTF-8 strings into Qt's text.

#include <QString>

#include <string>

namespace tarnel {

inline QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace tarnel
