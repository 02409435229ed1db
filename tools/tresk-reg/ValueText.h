// Value types and data as tresk-reg shows them and takes them: type names
// ("REG_SZ"), data texts for the command line, and the bytes of texts in
// registry scripts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

namespace treskreg {

bool IsText(DWORD type);
// The bytes of wchar_t units, as the registry functions take texts.
std::string TextData(std::wstring_view text);
std::wstring TextOfData(std::string_view data);
// Texts of hex data in scripts: UTF-16 little endian in the version 5.00
// form, the ANSI code page in the REGEDIT4 form.
std::wstring ScriptTextOfBytes(std::string_view bytes, bool unicodeScript);
std::string ScriptBytesOfText(std::wstring_view text, bool unicodeScript);

CString TypeName(DWORD type);
std::optional<DWORD> TypeOfName(const CString& name);
// The data as one line of text: texts as they are (list items joined by
// "\0"), numbers in hexadecimal, other data as hex digits.
CString DisplayText(DWORD type, std::string_view data);
// The data that a command-line text gives for a type: texts (a list split at
// "\0"), numbers in decimal or 0x hexadecimal, other data as hex digits.
std::optional<std::string> DataOfText(DWORD type, const CString& text);

}  // namespace treskreg
