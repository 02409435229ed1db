// Writing a key tree as a registry script in the version 5.00 form.
#include "RegistryScript.h"

#include <cstring>

#include <tresk/core/formatting/Formatting.h>
#include <tresk/core/registry/RegistryScriptText.h>
#include <tresk/core/registry/RegistryUtils.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/registry/RegistryFunctions.h>

#include "ValueText.h"
#include "TextConversion.h"

namespace treskreg {
namespace {

// Hex data lines are wrapped before this column, as the registry editor does.
constexpr int kLineWidth = 76;

// A REG_SZ that its quoted form holds: one terminator, no line break or zero inside.
bool IsPlainText(DWORD type, std::string_view data) {
    // Other types are refused even when they hold plain text, because a quoted value reads back as
    // REG_SZ.
    if (type != REG_SZ) return false;
    const std::wstring text = TextOfData(data);
    // The view needs its explicit length 3, or it would end before the zero. The first hit must be
    // the last unit: "ab\0" hits at 2 of 3 units and passes, while "a\0b\0" hits at 1 of 4 and
    // goes out as hex.
    return !text.empty() && text.back() == L'\0' &&
           text.find_first_of(std::wstring_view(L"\r\n\0", 3)) == text.size() - 1;
}

// Appends the bytes to `start` as comma-separated pairs; no bytes give `start` alone. A
// continuation line begins with two spaces and takes 24 bytes: 2 + 24 * 3 = 74, and three more
// would pass 76, so a backslash ends it there.
CString HexList(const CString& start, std::string_view bytes) {
    CString line = start;
    CString all;
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        // The cast through unsigned char stops sign extension: byte 0xFF gives "ff" and not
        // "ffffffff".
        const CString byte = sformat(L"%02x", static_cast<unsigned>(static_cast<unsigned char>(bytes[index])));
        const bool last = index + 1 == bytes.size();
        // The last byte has no comma after it and stays on the current line, so no line break is
        // made for it alone.
        if (line.GetLength() + 3 > kLineWidth && !last) {
            all += line + L"\\\r\n";
            line = L"  ";
        }
        line += byte;
        if (!last) line += L',';
    }
    return all + line;
}

// Takes the most readable form that keeps the data: quoted text, then dword, then hex for whatever
// is left.
CString ValueLine(const CString& name, DWORD type, std::string_view data) {
    const CString start = name.IsEmpty() ? CString(L"@=") : L"\"" + CString(tresk::registry::EscapeScriptText(name.View()).c_str()) + L"\"=";
    if (IsPlainText(type, data)) {
        std::wstring text = TextOfData(data);
        text.pop_back();
        return start + L"\"" + CString(tresk::registry::EscapeScriptText(text).c_str()) + L"\"";
    }
    // A REG_DWORD of another size falls through to the hex form, which can hold any length.
    if (type == REG_DWORD && data.size() == sizeof(DWORD)) {
        DWORD number;
        std::memcpy(&number, data.data(), sizeof(number));
        return start + sformat(L"dword:%08x", number);
    }
    // Stored texts are in wchar_t units, while the script wants UTF-16 little endian, so texts are
    // converted before they become hex. A REG_EXPAND_SZ "A" with its terminator becomes
    // hex(2):41,00,00,00.
    const std::string bytes = IsText(type) ? ScriptBytesOfText(TextOfData(data), true) : std::string(data);
    return HexList(start + (type == REG_BINARY ? CString(L"hex:") : sformat(L"hex(%x):", type)), bytes);
}

// Appends the key, then its subkeys depth first, so a parent stands before its children. The
// result tells whether this key could be opened; the results of nested calls are not used.
bool WriteKey(HKEY root, const CString& path, CString& script) {
    HKEY key;
    if (RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    script += L"[" + FullKeyName(root, path) + L"]\r\n";
    DWORD values = 0, longestName = 0, longestData = 0;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, &longestName, &longestData,
                     nullptr, nullptr);
    // The reported longest name leaves out the terminator, for which the enumeration needs room.
    std::wstring name(longestName + 1, L'\0');
    std::string data(longestData, '\0');
    for (DWORD index = 0; index < values; ++index) {
        // RegEnumValueW overwrites both sizes with the actual lengths, so they are set to the full
        // buffer sizes again for each value.
        DWORD nameSize = longestName + 1;
        DWORD dataSize = longestData;
        DWORD type = 0;
        if (RegEnumValueW(key, index, name.data(), &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                          &dataSize) == ERROR_SUCCESS) {
            script += ValueLine(CString(name.data(), static_cast<int>(nameSize)), type,
                                std::string_view(data).substr(0, dataSize)) + L"\r\n";
        }
    }
    // Closed before the recursion, so that a deep tree does not hold one open handle per level.
    RegCloseKey(key);
    script += L"\r\n";
    CArray<CString, const CString&> subKeys;
    RegistryUtils::EnumSubkeys(root, path, subKeys);
    for (INT_PTR index = 0; index < subKeys.GetSize(); ++index) {
        // Under a root the path is empty, and the child's name must not begin with a backslash.
        WriteKey(root, path.IsEmpty() ? subKeys[index] : path + L"\\" + subKeys[index], script);
    }
    return true;
}

}  // namespace

std::optional<std::string> WriteRegistryScript(const KeyName& key) {
    CString script = L"Windows Registry Editor Version 5.00\r\n\r\n";
    if (!WriteKey(key.root, key.path, script)) return std::nullopt;
    // FF FE is the byte order mark of UTF-16 little endian and has to match the code page given to
    // Narrow.
    return "\xFF\xFE" + Narrow(script.View(), kUtf16LittleEndian);
}

}  // namespace treskreg
