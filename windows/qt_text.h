#pragma once

#include <QString>
#include <string>
#include <string_view>

// The engine speaks UTF-16 code units, as Qt does; these only change the container.
namespace tombwright::windows {

inline QString toQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::u16string toU16String(const QString& text) {
    return text.toStdU16String();
}

} // namespace tombwright::windows
