// Conversions between the layer's wide texts (code points) and Qt's UTF-16
// strings. Internal to the window layer.
#pragma once

#include <QString>

#include <string_view>

#include <tresk/platform/base/String.h>

namespace tresk::ui {

inline QString ToQString(std::wstring_view text) {
    return QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size()));
}
inline QString ToQString(const wchar_t* text) { return text ? ToQString(std::wstring_view(text)) : QString(); }
inline CString FromQString(const QString& text) { return CString(text.toStdWString()); }

}  // namespace tresk::ui
