// Reading registry scripts.
#include "RegistryScript.h"

#include <cwctype>

#include <tresk/core/formatting/Formatting.h>
#include <tresk/core/registry/RegistryScriptText.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/registry/RegistryTypes.h>

#include "ValueText.h"
#include "TextConversion.h"

namespace treskreg {
namespace {

constexpr std::wstring_view kAnsiHeader = L"REGEDIT4";
constexpr std::wstring_view kUnicodeHeader = L"Windows Registry Editor Version 5.00";

// The byte-order mark is cut off, since the first line is later compared with the headers exactly.
// Input shorter than a mark is no problem: substr shortens its count and the comparison fails.
std::wstring Decode(std::string_view bytes) {
    if (bytes.substr(0, 2) == "\xFF\xFE") return Widen(bytes.substr(2), kUtf16LittleEndian);
    if (bytes.substr(0, 2) == "\xFE\xFF") return Widen(bytes.substr(2), kUtf16BigEndian);
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return Widen(bytes.substr(3), CP_UTF8);
    return Widen(bytes, CP_ACP);
}

// Keeps one entry per line, empty ones included, so that index + 1 is the line number used in
// error messages. Trimming the end also removes the CR of a CR LF.
std::vector<std::wstring> Lines(std::wstring_view text) {
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    // With <= an empty text still gives one empty line, and a text ending in LF gives an empty
    // last one.
    while (start <= text.size()) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring_view::npos) end = text.size();
        std::wstring line(text.substr(start, end - start));
        while (!line.empty() && std::iswspace(static_cast<wint_t>(line.back()))) line.pop_back();
        const std::size_t first = line.find_first_not_of(L" \t");
        lines.push_back(first == std::wstring::npos ? std::wstring() : line.substr(first));
        start = end + 1;
    }
    return lines;
}

// Reads one or two hex digits per byte, separated by commas or blanks: "0a,ff 1" gives the three
// bytes 0A, FF, 01. An empty list is valid and gives no bytes, unlike a malformed one, which gives
// nullopt.
std::optional<std::string> HexBytes(std::wstring_view list) {
    std::string bytes;
    std::size_t position = 0;
    while (position < list.size()) {
        while (position < list.size() && (list[position] == L' ' || list[position] == L',')) ++position;
        if (position == list.size()) break;
        std::size_t end = position;
        while (end < list.size() && std::iswxdigit(static_cast<wint_t>(list[end]))) ++end;
        // Refuses a character that is no hex digit and runs such as "123". It also ensures that
        // stoul below gets one or two digits and cannot throw.
        if (end == position || end - position > 2) return std::nullopt;
        bytes += static_cast<char>(std::stoul(std::wstring(list.substr(position, end - position)), nullptr, 16));
        position = end;
        if (position < list.size() && list[position] != L',' && list[position] != L' ') return std::nullopt;
    }
    return bytes;
}

// The data of a value line after its '='; empty when it cannot be read.
std::optional<ScriptValue> ReadData(std::wstring_view data, bool unicodeScript) {
    ScriptValue value;
    // Only a bare '-' deletes the value; a quoted one begins with a quotation mark and is read as
    // text.
    if (data == L"-") {
        value.remove = true;
        return value;
    }
    if (!data.empty() && data[0] == L'"') {
        std::size_t position = 0;
        const std::optional<std::wstring> text = tresk::registry::ReadScriptText(data, position);
        // ReadScriptText moves position past the closing quote, so anything left behind the text
        // makes the line unreadable.
        if (!text || position != data.size()) return std::nullopt;
        value.type = REG_SZ;
        // The terminating null is part of the stored data.
        value.data = TextData(*text + L'\0');
        return value;
    }
    if (data.substr(0, 6) == L"dword:") {
        const std::wstring digits(data.substr(6));
        // Checked before the conversion because stoul would accept a sign or "0x" and throws on
        // text without digits. Eight hex digits are the most a DWORD can hold.
        if (digits.empty() || digits.size() > 8 || digits.find_first_not_of(L"0123456789abcdefABCDEF") != std::wstring::npos) {
            return std::nullopt;
        }
        const DWORD number = static_cast<DWORD>(std::stoul(digits, nullptr, 16));
        value.type = REG_DWORD;
        value.data.assign(reinterpret_cast<const char*>(&number), sizeof(number));
        return value;
    }
    DWORD type = REG_BINARY;
    std::wstring_view list;
    if (data.substr(0, 4) == L"hex:") {
        list = data.substr(4);
    } else if (data.substr(0, 4) == L"hex(") {
        // In "hex(7):" the closing pair is at 5, so one character from 4 gives "7" and the list
        // starts at 7. Without the pair the digits stay empty and the line is refused before close
        // is used again.
        const std::size_t close = data.find(L"):");
        const std::wstring digits(close == std::wstring_view::npos ? std::wstring_view() : data.substr(4, close - 4));
        if (digits.empty() || digits.size() > 8 || digits.find_first_not_of(L"0123456789abcdefABCDEF") != std::wstring::npos) {
            return std::nullopt;
        }
        type = static_cast<DWORD>(std::stoul(digits, nullptr, 16));
        list = data.substr(close + 2);
    } else {
        return std::nullopt;
    }
    std::optional<std::string> bytes = HexBytes(list);
    if (!bytes) return std::nullopt;
    value.type = type;
    // For text types the bytes are decoded according to the script's form, which is why the
    // header's choice is passed down to here. Other types keep their bytes as written.
    value.data = IsText(type) ? TextData(ScriptTextOfBytes(*bytes, unicodeScript)) : *bytes;
    return value;
}

// A value line: its name, '=' and its data.
std::optional<ScriptValue> ReadValueLine(std::wstring_view line, bool unicodeScript) {
    CString name;
    std::size_t position = 0;
    // The line must not be empty; the caller has already skipped such lines. After '@' the name
    // stays empty, which stands for the key's default value.
    if (line[0] == L'@') {
        position = 1;
    } else {
        const std::optional<std::wstring> read = tresk::registry::ReadScriptText(line, position);
        if (!read) return std::nullopt;
        name = CString(std::wstring_view(*read));
    }
    while (position < line.size() && line[position] == L' ') ++position;
    if (position >= line.size() || line[position] != L'=') return std::nullopt;
    ++position;
    while (position < line.size() && line[position] == L' ') ++position;
    std::optional<ScriptValue> value = ReadData(line.substr(position), unicodeScript);
    if (value) value->name = name;
    return value;
}

// Recognises a hex list that goes on in the next line. A quoted text ends with its quotation mark,
// so it does not match even if it contains "=hex".
bool IsHexData(std::wstring_view line) {
    return line.find(L"=hex") != std::wstring_view::npos && line.back() == L'\\';
}

}  // namespace

// Stops at the first error. The keys read up to then remain in the result, so a caller has to look
// at error before using them.
ReadScript ReadRegistryScript(std::string_view bytes) {
    ReadScript script;
    const std::vector<std::wstring> lines = Lines(Decode(bytes));
    std::size_t index = 0;
    while (index < lines.size() && lines[index].empty()) ++index;
    if (index == lines.size() || (lines[index] != kAnsiHeader && lines[index] != kUnicodeHeader)) {
        script.error = L"not a registry script (no REGEDIT4 or version 5.00 header)";
        return script;
    }
    // The form depends on the header alone, not on the encoding the bytes were decoded from.
    const bool unicodeScript = lines[index] == kUnicodeHeader;
    for (++index; index < lines.size(); ++index) {
        std::wstring line = lines[index];
        // Taken before continuation lines are joined, so an error in a long hex value names the
        // line where the value starts.
        const std::size_t number = index + 1;
        if (line.empty() || line[0] == L';') continue;
        if (line[0] == L'[') {
            if (line.back() != L']') {
                script.error = sformat(L"line %u: a key line ends with ']'", static_cast<unsigned>(number));
                return script;
            }
            CString name(std::wstring_view(line).substr(1, line.size() - 2));
            // For "[-HKLM\Test]" the name is "-HKLM\Test" at this point; the '-' has to go before
            // the key is parsed, or the root would not be recognised.
            const bool remove = !name.IsEmpty() && name[0] == L'-';
            if (remove) name.Delete(0);
            const std::optional<KeyName> key = ParseKeyName(name);
            if (!key) {
                script.error = sformat(L"line %u: unknown key %s", static_cast<unsigned>(number), name);
                return script;
            }
            script.keys.push_back(ScriptKey{*key, remove, {}});
            continue;
        }
        if (line[0] != L'@' && line[0] != L'"') {
            script.error = sformat(L"line %u: neither a key nor a value", static_cast<unsigned>(number));
            return script;
        }
        // Each round replaces the closing backslash by the next line, already trimmed of its
        // indentation, and moves index past it. A backslash on the script's last line stays, and
        // HexBytes then refuses the value.
        while (IsHexData(line) && index + 1 < lines.size()) {
            line.pop_back();
            line += lines[++index];
        }
        // Values belong to the key line last read. A key marked for deletion takes none, so a
        // value below it is an error just like one before the first key.
        if (script.keys.empty() || script.keys.back().remove) {
            script.error = sformat(L"line %u: a value outside a key", static_cast<unsigned>(number));
            return script;
        }
        std::optional<ScriptValue> value = ReadValueLine(line, unicodeScript);
        if (!value) {
            script.error = sformat(L"line %u: the value cannot be read", static_cast<unsigned>(number));
            return script;
        }
        script.keys.back().values.push_back(std::move(*value));
    }
    return script;
}

}  // namespace treskreg
