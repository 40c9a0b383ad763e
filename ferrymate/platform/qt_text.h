#pragma once
// UTF-8 bytes (a message, a PC path, a decoded cartridge name) as the text
// a Qt widget shows. Header-only: only the Qt parts of the program use it.

#include <QString>

#include <string_view>

namespace pf {

inline QString qtText(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace pf
