// Deciding how a named file or address is opened: as a program, or by the
// desktop's opener.
#include <tresk/platform/system/OpenFileOrAddress.h>

#include <sys/stat.h>

#include <optional>
#include <unistd.h>

#include <array>

#include <tresk/platform/base/Characters.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/NativePath.h>

namespace tresk::processes {
namespace {

constexpr const wchar_t* kDesktopOpener = L"xdg-open";

bool IsAsciiLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

// The scheme of an address ("https" of "https://host/"); empty for a text
// that is no address. A single letter before ':' is a drive, not a scheme.
std::wstring_view SchemeOf(std::wstring_view target) {
    const std::size_t colon = target.find(L':');
    if (colon == std::wstring_view::npos || colon < 2 || !IsAsciiLetter(target[0])) return {};
    for (std::size_t i = 1; i < colon; ++i) {
        const wchar_t c = target[i];
        if (!IsAsciiLetter(c) && !(c >= L'0' && c <= L'9') && c != L'+' && c != L'-' && c != L'.') return {};
    }
    return target.substr(0, colon);
}

bool IsOpenableScheme(std::wstring_view scheme) {
    constexpr std::array<std::wstring_view, 4> kSchemes{L"file", L"http", L"https", L"mailto"};
    for (const std::wstring_view allowed : kSchemes) {
        if (text::CompareNoCase(scheme, allowed) == 0) return true;
    }
    return false;
}

std::unique_ptr<ChildProcess> OpenWithDesktop(std::wstring argument, std::wstring_view folder) {
    return StartProgram({kDesktopOpener, {std::move(argument)}, std::wstring(folder)});
}

std::unique_ptr<ChildProcess> OpenPath(std::wstring_view target, std::vector<std::wstring> arguments,
                                       std::wstring_view folder) {
    const std::optional<std::string> resolved = files::ResolvedNativePath(target);
    const std::string native = resolved ? files::AbsoluteNativePath(*resolved) : std::string();
    struct stat status;
    if (native.empty() || stat(native.c_str(), &status) != 0) {
        errors::FailWithErrno(native.empty() ? ENOENT : errno);
        return nullptr;
    }
    if (S_ISREG(status.st_mode) && access(native.c_str(), X_OK) == 0) {
        return StartProgram({files::FromFileName(native), std::move(arguments), std::wstring(folder)});
    }
    // The absolute path begins with '/', so the opener can take it neither
    // for an option nor for an address.
    return OpenWithDesktop(files::FromFileName(native), folder);
}

}  // namespace

std::unique_ptr<ChildProcess> OpenFileOrAddress(std::wstring_view target, std::vector<std::wstring> arguments,
                                                std::wstring_view folder) {
    if (target.empty()) {
        errors::Fail(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    const std::wstring_view scheme = SchemeOf(target);
    if (!scheme.empty()) {
        if (!IsOpenableScheme(scheme)) {
            errors::Fail(ERROR_NOT_SUPPORTED);
            return nullptr;
        }
        return OpenWithDesktop(std::wstring(target), {});
    }
    if (target.find_first_of(L"/\\") == std::wstring_view::npos) {
        return StartProgram({std::wstring(target), std::move(arguments), std::wstring(folder)});
    }
    return OpenPath(target, std::move(arguments), folder);
}

}  // namespace tresk::processes
