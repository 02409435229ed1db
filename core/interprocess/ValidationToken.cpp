// The user's secret of inter-process requests and the tokens made from it.
#include <tresk/core/interprocess/ValidationToken.h>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>

#include <tresk/core/codecs/Hashing.h>
#include <tresk/platform/system/Clock.h>
#include <tresk/platform/system/FileDescriptor.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/UserFolders.h>

namespace tresk::interprocess {
namespace {

constexpr std::size_t kSecretLength = 24;
constexpr int kWindowMilliseconds = 10000;

std::optional<std::string> SecretFolder() {
    const std::optional<std::wstring> config = files::UserConfigFolder();
    if (!config) return std::nullopt;
    std::string folder = files::ToFileName(*config);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder + "/tresk";
}

bool IsSecret(std::string_view text) {
    if (text.size() != kSecretLength) return false;
    for (const char c : text) {
        if (c < 'a' || c > 'z') return false;
    }
    return true;
}

// The secret of an open file: the user's own regular file that nobody else
// may read or write, holding exactly 24 lower-case letters.
std::optional<std::string> ReadSecret(int descriptor) {
    struct stat status;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid() ||
        (status.st_mode & 077) != 0 || status.st_size != static_cast<off_t>(kSecretLength)) {
        return std::nullopt;
    }
    std::string secret(kSecretLength, '\0');
    std::size_t done = 0;
    while (done < secret.size()) {
        const ssize_t count = ::read(descriptor, secret.data() + done, secret.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return std::nullopt;
        done += static_cast<std::size_t>(count);
    }
    if (!IsSecret(secret)) return std::nullopt;
    return secret;
}

std::optional<std::string> OpenSecretFile(const std::string& path) {
    const files::FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!file.IsOpen()) return std::nullopt;
    return ReadSecret(file.Get());
}

// 24 letters drawn evenly from the system's random source: bytes of 234 and
// above are drawn again, so each letter is equally likely.
std::optional<std::string> NewSecret() {
    std::string secret;
    while (secret.size() < kSecretLength) {
        std::array<unsigned char, 64> bytes;
        const ssize_t count = ::getrandom(bytes.data(), bytes.size(), 0);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return std::nullopt;
        for (ssize_t i = 0; i < count && secret.size() < kSecretLength; ++i) {
            if (bytes[i] < 234) secret += static_cast<char>('a' + bytes[i] % 26);
        }
    }
    return secret;
}

// Writes a new secret complete under a name of its own and links it into
// place, so programs starting together never read half a secret; the first
// link wins and the others read it.
std::optional<std::string> CreateSecretFile(const std::string& folder, const std::string& path) {
    const std::optional<std::string> secret = NewSecret();
    if (!secret) return std::nullopt;
    std::string draft = folder + "/.interproc-secret-XXXXXX";
    files::FileDescriptor file(::mkostemp(draft.data(), O_CLOEXEC));
    if (!file.IsOpen()) return std::nullopt;
    const bool written = ::fchmod(file.Get(), 0600) == 0 &&
                         ::write(file.Get(), secret->data(), secret->size()) == static_cast<ssize_t>(secret->size()) &&
                         ::fsync(file.Get()) == 0 && file.Close();
    const bool linked = written && ::link(draft.c_str(), path.c_str()) == 0;
    ::unlink(draft.c_str());
    if (linked) return secret;
    return OpenSecretFile(path);
}

}  // namespace

std::optional<CString> UserSecret() {
    const std::optional<std::string> folder = SecretFolder();
    if (!folder) return std::nullopt;
    const std::string path = *folder + "/interproc.secret";
    std::optional<std::string> secret = OpenSecretFile(path);
    if (!secret && errno == ENOENT) {
        const std::string parent = folder->substr(0, folder->rfind('/'));
        ::mkdir(parent.c_str(), 0700);
        ::mkdir(folder->c_str(), 0700);
        struct stat status;
        if (::lstat(folder->c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid()) {
            return std::nullopt;
        }
        secret = CreateSecretFile(*folder, path);
    }
    if (!secret) return std::nullopt;
    return CString(files::FromFileName(*secret).c_str());
}

int TokenWindow(DWORD tickCount) {
    const int ticks = static_cast<int>(tickCount);
    return ticks / kWindowMilliseconds * kWindowMilliseconds;
}

std::optional<CString> ValidationToken(int window) {
    const std::optional<CString> secret = UserSecret();
    if (!secret) return std::nullopt;
    CString text;
    text.Format(L"%s%i", static_cast<const wchar_t*>(*secret), window);
    return CHashing::md5(text);
}

namespace {

bool EqualInConstantTime(const CString& a, const CString& b) {
    if (a.GetLength() != b.GetLength()) return false;
    unsigned int difference = 0;
    for (int i = 0; i < a.GetLength(); ++i) difference |= static_cast<unsigned int>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

bool IsValidToken(const CString& token) {
    const int window = TokenWindow(GetTickCount());
    bool valid = false;
    for (const int candidate : {window, window - kWindowMilliseconds}) {
        const std::optional<CString> expected = ValidationToken(candidate);
        // Both windows are always compared, so the time taken tells nothing.
        if (expected && EqualInConstantTime(*expected, token)) valid = true;
    }
    return valid;
}

}  // namespace tresk::interprocess
