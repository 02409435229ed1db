// tresk-reg: the registry's command-line tool.
//   tresk-reg query  KEY [-v NAME | -ve]
//   tresk-reg set    KEY [-v NAME | -ve] [-t TYPE] [-d DATA]
//   tresk-reg delete KEY [-v NAME | -ve]
//   tresk-reg export KEY [FILE]
//   tresk-reg import [--machine] [FILE]
// KEY is a root's full or short name ("HKEY_CURRENT_USER", "HKCU") and a
// key path after '\'. Without -v or -ve, delete removes the key with
// everything below it. export writes a registry script to FILE or, without
// it or for "-", to standard output; import reads one from FILE or standard
// input. With --machine, import refuses a script that names any key outside
// HKEY_LOCAL_MACHINE, before it changes anything.
// Exit codes: 0 success, 1 failure, 2 wrong use.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <tresk/core/registry/RegistryUtils.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/registry/RegistryFunctions.h>

#include "KeyNames.h"
#include "RegistryScript.h"
#include "ValueText.h"
#include "TextConversion.h"

namespace {

using namespace treskreg;

constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kWrongUse = 2;

constexpr const char* kUsage =
    "usage: tresk-reg query  KEY [-v NAME | -ve]\n"
    "       tresk-reg set    KEY [-v NAME | -ve] [-t TYPE] [-d DATA]\n"
    "       tresk-reg delete KEY [-v NAME | -ve]\n"
    "       tresk-reg export KEY [FILE]\n"
    "       tresk-reg import [--machine] [FILE]\n";

// fputs stops at the first zero, so zeros inside a text must be made visible beforehand, as
// DisplayText does.
void Print(std::FILE* stream, const CString& text) {
    std::fputs(Narrow(text.View(), CP_UTF8).c_str(), stream);
    std::fputc('\n', stream);
}

// Returns the exit code, so that a command can report and leave in one statement.
int Fail(const CString& text) {
    Print(stderr, L"tresk-reg: " + text);
    return kFailure;
}

CString ErrorText(LONG error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND: return L"not found";
    case ERROR_ACCESS_DENIED: return L"access denied";
    case ERROR_BUSY: return L"the hive is busy";
    case ERROR_REGISTRY_CORRUPT: return L"the hive is not a registry database";
    default: {
        CString text;
        text.Format(L"error %ld", static_cast<long>(error));
        return text;
    }
    }
}

// The options of query, set and delete after their key.
struct ValueOptions {
    // Has three states: unset without -v and -ve, empty for the default value, otherwise a value's
    // name. Query and Delete act on the whole key when it is unset.
    std::optional<CString> name;
    DWORD type = REG_SZ;
    // Stays empty without -d, so a plain set stores an empty string.
    CString data;
};

// With `takesData` false, -t and -d count as unknown options, and main answers with the usage
// text. A repeated option replaces the earlier one.
std::optional<ValueOptions> ReadOptions(const std::vector<CString>& arguments, bool takesData) {
    ValueOptions options;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const CString& option = arguments[index];
        // An option that lacks its argument matches no branch below and ends as wrong use.
        const bool hasNext = index + 1 < arguments.size();
        if (option == L"-ve") {
            options.name = CString();
        } else if (option == L"-v" && hasNext) {
            // The next argument is taken whatever it looks like, so "-v -d" names a value called
            // "-d".
            options.name = arguments[++index];
        } else if (takesData && option == L"-t" && hasNext) {
            const std::optional<DWORD> type = TypeOfName(arguments[++index]);
            if (!type) return std::nullopt;
            options.type = *type;
        } else if (takesData && option == L"-d" && hasNext) {
            options.data = arguments[++index];
        } else {
            return std::nullopt;
        }
    }
    return options;
}

void PrintValue(const CString& name, DWORD type, std::string_view data) {
    Print(stdout, L"    " + (name.IsEmpty() ? CString(L"(Default)") : name) + L"    " + TypeName(type) + L"    " +
                      DisplayText(type, data));
}

// Without a name this lists the key's values and then its direct subkeys, one level deep; with a
// name it shows that value alone.
int Query(const KeyName& key, const ValueOptions& options) {
    HKEY opened;
    if (const LONG error = RegOpenKeyExW(key.root, key.path, 0, KEY_READ, &opened); error != ERROR_SUCCESS) {
        return Fail(FullKeyName(key.root, key.path) + L": " + ErrorText(error));
    }
    Print(stdout, FullKeyName(key.root, key.path));
    DWORD values = 0, longestName = 0, longestData = 0;
    RegQueryInfoKeyW(opened, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, &longestName, &longestData,
                     nullptr, nullptr);
    std::wstring name(longestName + 1, L'\0');
    std::string data(longestData, '\0');
    // Without a name there is nothing to miss, so a key with no values still succeeds.
    bool found = !options.name;
    for (DWORD index = 0; index < values; ++index) {
        // Both sizes are input and output of the call and must be reset in each round, or a short
        // value would shrink the room for the next.
        DWORD nameSize = longestName + 1;
        DWORD dataSize = longestData;
        DWORD type = 0;
        if (RegEnumValueW(opened, index, name.data(), &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                          &dataSize) != ERROR_SUCCESS) {
            continue;
        }
        const CString valueName(name.data(), static_cast<int>(nameSize));
        // Registry names ignore case, so "-v path" finds "Path". An empty name matches the default
        // value.
        if (options.name && valueName.CompareNoCase(*options.name) != 0) continue;
        found = true;
        // The buffer is shared by all rounds; the cut to `dataSize` keeps bytes of an earlier,
        // longer value out.
        PrintValue(valueName, type, std::string_view(data).substr(0, dataSize));
    }
    RegCloseKey(opened);
    if (!found) return Fail(L"value " + *options.name + L": " + ErrorText(ERROR_FILE_NOT_FOUND));
    if (!options.name) {
        CArray<CString, const CString&> subKeys;
        RegistryUtils::EnumSubkeys(key.root, key.path, subKeys);
        for (INT_PTR index = 0; index < subKeys.GetSize(); ++index) {
            Print(stdout, FullKeyName(key.root, key.path.IsEmpty() ? subKeys[index] : key.path + L"\\" + subKeys[index]));
        }
    }
    return kSuccess;
}

// Without a name the default value is set, the same as with -ve. RegSetKeyValueW creates the key
// when it does not exist.
int Set(const KeyName& key, const ValueOptions& options) {
    const std::optional<std::string> data = DataOfText(options.type, options.data);
    // Text that does not fit the type is refused before the registry is touched, for example "abc"
    // for REG_DWORD.
    if (!data) return Fail(L"the data is no " + TypeName(options.type));
    const LONG error = RegSetKeyValueW(key.root, key.path, options.name ? options.name->GetString() : L"", options.type,
                                       data->data(), static_cast<DWORD>(data->size()));
    return error == ERROR_SUCCESS ? kSuccess : Fail(FullKeyName(key.root, key.path) + L": " + ErrorText(error));
}

int Delete(const KeyName& key, const ValueOptions& options) {
    if (!options.name) {
        // An empty path stands for the root itself, and deleting it would take everything below
        // it.
        if (key.path.IsEmpty()) return Fail(L"a root cannot be deleted");
        // Asked first because DeleteKeyRecursive returns only success or failure, and a missing
        // key should be reported as "not found".
        if (!RegistryUtils::KeyExists(key.root, key.path)) {
            return Fail(FullKeyName(key.root, key.path) + L": " + ErrorText(ERROR_FILE_NOT_FOUND));
        }
        return RegistryUtils::DeleteKeyRecursive(key.root, key.path) ? kSuccess
                                                                     : Fail(FullKeyName(key.root, key.path) + L": cannot be deleted");
    }
    HKEY opened;
    // One error variable carries the result of both the opening and the deletion, so the last line
    // reports either.
    LONG error = RegOpenKeyExW(key.root, key.path, 0, KEY_SET_VALUE, &opened);
    if (error == ERROR_SUCCESS) {
        error = RegDeleteValueW(opened, *options.name);
        RegCloseKey(opened);
    }
    return error == ERROR_SUCCESS ? kSuccess : Fail(FullKeyName(key.root, key.path) + L": " + ErrorText(error));
}

int Export(const KeyName& key, const std::optional<std::string>& file) {
    // The script is built completely before the file is opened, so a key that cannot be read
    // leaves an existing file as it was.
    const std::optional<std::string> script = WriteRegistryScript(key);
    if (!script) return Fail(FullKeyName(key.root, key.path) + L": " + ErrorText(ERROR_FILE_NOT_FOUND));
    if (!file || *file == "-") {
        // Written by length, because UTF-16 text is full of zero bytes.
        std::cout.write(script->data(), static_cast<std::streamsize>(script->size()));
        return std::cout.flush() ? kSuccess : Fail(L"standard output cannot be written");
    }
    // Binary mode keeps line ends from being translated, which would break the two-byte units.
    std::ofstream output(*file, std::ios::binary | std::ios::trunc);
    output.write(script->data(), static_cast<std::streamsize>(script->size()));
    // A stream that failed to open stays failed through write and flush, so this one test covers
    // opening, writing and flushing.
    return output.flush() ? kSuccess : Fail(L"cannot write " + CString(std::wstring_view(Widen(*file, CP_UTF8))));
}

// Carries out one key section of a script and returns a registry error code. A section that
// removes a key does nothing else; its values are not looked at.
LONG Apply(const ScriptKey& key) {
    if (key.remove) {
        // A key that is already gone counts as removed, so the same script can be imported twice.
        // The deletion gives no error code, so ERROR_ACCESS_DENIED stands for any failure.
        return !RegistryUtils::KeyExists(key.key.root, key.key.path) ||
                       RegistryUtils::DeleteKeyRecursive(key.key.root, key.key.path)
                   ? ERROR_SUCCESS
                   : ERROR_ACCESS_DENIED;
    }
    HKEY created;
    // Opens the key or creates it, so a section without values still leaves an empty key behind.
    LONG error = RegCreateKeyExW(key.key.root, key.key.path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created, nullptr);
    if (error != ERROR_SUCCESS) return error;
    for (const ScriptValue& value : key.values) {
        error = value.remove ? RegDeleteValueW(created, value.name)
                             : RegSetValueExW(created, value.name, 0, value.type,
                                              reinterpret_cast<const BYTE*>(value.data.data()),
                                              static_cast<DWORD>(value.data.size()));
        // As with keys, removing a value that does not exist is a success.
        if (value.remove && error == ERROR_FILE_NOT_FOUND) error = ERROR_SUCCESS;
        // Leaves the loop instead of the function, so that the key is closed. Values written
        // before the error stay.
        if (error != ERROR_SUCCESS) break;
    }
    RegCloseKey(created);
    return error;
}

int Import(const std::optional<std::string>& file, bool machineOnly) {
    std::string bytes;
    if (!file || *file == "-") {
        bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::ifstream input(*file, std::ios::binary);
        if (!input) return Fail(L"cannot read " + CString(std::wstring_view(Widen(*file, CP_UTF8))));
        bytes.assign(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
    }
    // The whole input is parsed before anything is applied, so a syntax error changes nothing.
    const ReadScript script = ReadRegistryScript(bytes);
    if (!script.error.IsEmpty()) return Fail(script.error);
    if (machineOnly) {
        // A pass of its own before the first Apply: checked inside the loop below, a foreign key
        // in third place would be found after two keys had been changed.
        for (const ScriptKey& key : script.keys) {
            if (key.key.root != HKEY_LOCAL_MACHINE) {
                return Fail(FullKeyName(key.key.root, key.key.path) + L": only keys of HKEY_LOCAL_MACHINE are imported");
            }
        }
    }
    // Script order matters: a section that removes a key followed by one that creates it gives a
    // fresh key, the reverse leaves none. The first error stops the import, and earlier keys stay
    // applied.
    for (const ScriptKey& key : script.keys) {
        if (const LONG error = Apply(key); error != ERROR_SUCCESS) {
            return Fail(FullKeyName(key.key.root, key.key.path) + L": " + ErrorText(error));
        }
    }
    return kSuccess;
}

int WrongUse() {
    std::fputs(kUsage, stderr);
    return kWrongUse;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<CString> arguments;
    for (int index = 1; index < argc; ++index) arguments.emplace_back(std::wstring_view(Widen(argv[index], CP_UTF8)));
    if (arguments.empty()) return WrongUse();
    // A copy, since the erase below shifts the elements and a reference would then show the next
    // argument.
    const CString command = arguments.front();
    arguments.erase(arguments.begin());

    if (command == L"import") {
        // Recognized only directly after the command; behind the file name it counts as a second
        // argument and is wrong use.
        const bool machineOnly = !arguments.empty() && arguments.front() == L"--machine";
        if (machineOnly) arguments.erase(arguments.begin());
        if (arguments.size() > 1) return WrongUse();
        // The name comes from argv and not from the converted list, so the file is opened with the
        // bytes the user gave. With at most one argument left, it is the last one.
        return Import(arguments.empty() ? std::nullopt : std::optional<std::string>(argv[argc - 1]), machineOnly);
    }
    if (arguments.empty()) return WrongUse();
    const std::optional<KeyName> key = ParseKeyName(arguments.front());
    // An unknown key is a failure with exit code 1, while missing arguments and bad options give
    // 2.
    if (!key) return Fail(L"unknown key " + arguments.front());
    arguments.erase(arguments.begin());
    if (command == L"export") {
        if (arguments.size() > 1) return WrongUse();
        return Export(*key, arguments.empty() ? std::nullopt : std::optional<std::string>(argv[argc - 1]));
    }
    // Only set accepts -t and -d.
    const bool takesData = command == L"set";
    const std::optional<ValueOptions> options = ReadOptions(arguments, takesData);
    if (!options) return WrongUse();
    if (command == L"query") return Query(*key, *options);
    if (command == L"set") return Set(*key, *options);
    if (command == L"delete") return Delete(*key, *options);
    // An unknown command gets here only after its key and options have been read, so a bad key is
    // reported first.
    return WrongUse();
}
