// formatToBuffer: printf-style formatting into a fixed buffer of 128 wide
// characters, for the writers of numbers into records.
#pragma once

#include <cwchar>
#include <span>
#include <string>

#include <tresk/platform/base/FormatArgument.h>
#include <tresk/platform/base/Formatter.h>

// Returns the number of characters written, or -1 (with an empty buffer) when
// there is no format or the result does not fit with its terminator.
template <typename... Args>
int formatToBuffer(wchar_t (&buffer)[128], const wchar_t* format, const Args&... args) {
    buffer[0] = L'\0';
    if (!format) return -1;
    using tresk::format::MakeArgument;
    const tresk::format::Argument arguments[] = {tresk::format::Argument(), MakeArgument(args)...};
    std::wstring text;
    tresk::format::AppendFormatted(text, format, std::span(arguments).subspan(1));
    if (text.size() >= std::size(buffer)) return -1;
    std::wmemcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
}
