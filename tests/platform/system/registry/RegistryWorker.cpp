// A program that the registry's reliability tests start several times at
// once: it works on the hives that TRESK_USER_REGISTRY and
// TRESK_MACHINE_REGISTRY name and reports through its exit code and
// standard output.
//   hammer <id> <count>  writes its own values and the shared "Current",
//                        checking each read of "Current" is whole
//   halt <characters>    stops inside the write transaction of a large value
//   alternate <characters> rewrites a large value forever, two patterns in turn
//   machine [uid]        as that user, writes a machine value and reads one;
//                        prints the write's result and the text read
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/registry/RegistryFunctions.h>
#include <tresk/platform/system/registry/RegistryHive.h>

namespace {

constexpr int kWriteFailed = 2;
constexpr int kTornRead = 3;
constexpr int kUsage = 4;

LONG WriteText(HKEY root, const wchar_t* name, const std::wstring& text) {
    return RegSetKeyValueW(root, L"Software\\Shared", name, REG_SZ, text.c_str(),
                           static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

std::wstring ReadText(const wchar_t* name) {
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Shared", name, RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
        ERROR_SUCCESS) {
        return {};
    }
    std::wstring text(size / sizeof(wchar_t), L'\0');
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Shared", name, RRF_RT_REG_SZ, nullptr, text.data(), &size) !=
        ERROR_SUCCESS) {
        return {};
    }
    text.resize(size / sizeof(wchar_t) - 1);
    return text;
}

void Signal(char c) {
    if (::write(STDOUT_FILENO, &c, 1) != 1) std::_Exit(kWriteFailed);
}

// Tells on standard error which write failed and why.
int WriteFailed(const std::wstring& name, LONG error) {
    std::fprintf(stderr, "writing %ls failed with %ld\n", name.c_str(), static_cast<long>(error));
    return kWriteFailed;
}

int Hammer(int id, int count) {
    const std::wstring mine(1000, static_cast<wchar_t>(L'A' + id));
    for (int n = 0; n < count; ++n) {
        const std::wstring name = L"p" + std::to_wstring(id) + L"_" + std::to_wstring(n);
        if (const LONG error = WriteText(HKEY_CURRENT_USER, name.c_str(), name); error != ERROR_SUCCESS) {
            return WriteFailed(name, error);
        }
        if (const LONG error = WriteText(HKEY_CURRENT_USER, L"Current", mine); error != ERROR_SUCCESS) {
            return WriteFailed(L"Current", error);
        }
        const std::wstring current = ReadText(L"Current");
        if (current.size() != mine.size() || current.find_first_not_of(current[0]) != std::wstring::npos) {
            return kTornRead;
        }
    }
    return 0;
}

[[noreturn]] void HaltHere() {
    Signal('h');
    for (;;) ::pause();
}

int Halt(std::size_t characters) {
    tresk::registry::SetBeforeCommitHook(HaltHere);
    WriteText(HKEY_CURRENT_USER, L"Big", std::wstring(characters, L'n'));
    return kWriteFailed;
}

int Alternate(std::size_t characters) {
    for (int round = 0;; ++round) {
        if (WriteText(HKEY_CURRENT_USER, L"Big", std::wstring(characters, round % 2 ? L'b' : L'a')) != ERROR_SUCCESS) {
            return kWriteFailed;
        }
        if (round == 0) Signal('w');
    }
}

int Machine(const char* user) {
    if (user) {
        const uid_t id = static_cast<uid_t>(std::atoi(user));
        if (::setgid(id) != 0 || ::setuid(id) != 0) return kUsage;
    }
    const LONG written = WriteText(HKEY_LOCAL_MACHINE, L"V", L"x");
    wchar_t text[16] = L"";
    DWORD size = sizeof(text);
    RegGetValueW(HKEY_LOCAL_MACHINE, L"Software", L"Installed", RRF_RT_REG_SZ, nullptr, text, &size);
    std::printf("%u %ls\n", static_cast<unsigned>(written), text);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "hammer" && argc == 4) return Hammer(std::atoi(argv[2]), std::atoi(argv[3]));
    if (command == "halt" && argc == 3) return Halt(std::strtoul(argv[2], nullptr, 10));
    if (command == "alternate" && argc == 3) return Alternate(std::strtoul(argv[2], nullptr, 10));
    if (command == "machine") return Machine(argc > 2 ? argv[2] : nullptr);
    return kUsage;
}
