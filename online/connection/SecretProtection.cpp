// The per-user key and AES-256-GCM sealing of stored secrets.
#include <tresk/online/connection/SecretProtection.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>

#include <tresk/platform/system/FileDescriptor.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/UserFolders.h>

namespace tresk::secrets {
namespace {

// Encrypts and authenticates small secrets with a key that belongs to the current user. Seal and
// Open both fetch the key through UserKey, which reads the key file and creates it when it does
// not exist yet; the key is read again for each call and not cached. A sealed text is a fixed
// header followed by the cipher text, and both functions must agree on that layout. Failures come
// back as an empty optional. If the key file is lost, secrets sealed under it can no longer be
// opened.
constexpr std::string_view kMagic = "TRS1";
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
// 4 + 12 + 16 = 32 bytes, so a secret of 10 bytes seals to 42.
constexpr std::size_t kHeaderSize = kMagic.size() + kNonceSize + kTagSize;

using Key = std::array<unsigned char, kKeySize>;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<std::string> KeyFolder() {
    const std::optional<std::wstring> config = files::UserConfigFolder();
    if (!config) return std::nullopt;
    // Without trailing slashes the last '/' of the result is the one before "tresk", which UserKey
    // relies on to cut off the parent folder.
    std::string folder = files::ToFileName(*config);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder + "/tresk";
}

// The key of an open key file: the user's own regular file that nobody else
// may read or write, holding exactly the key.
std::optional<Key> ReadKey(int descriptor) {
    struct stat status;
    // Checks the open descriptor and not the path, so the file examined is the file read. The mask
    // 077 covers the group and other bits: 0600 passes, 0640 leaves 040 and is refused.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid() ||
        (status.st_mode & 077) != 0 || status.st_size != static_cast<off_t>(kKeySize)) {
        return std::nullopt;
    }
    Key key;
    std::size_t done = 0;
    while (done < key.size()) {
        const ssize_t count = ::read(descriptor, key.data() + done, key.size() - done);
        if (count < 0 && errno == EINTR) continue;
        // A count of 0 means the file ended before the key was complete; a short read just goes
        // round the loop again.
        if (count <= 0) return std::nullopt;
        done += static_cast<std::size_t>(count);
    }
    return key;
}

std::optional<Key> OpenKeyFile(const std::string& path) {
    // With O_NOFOLLOW a symbolic link in the file's place fails to open instead of leading to
    // another file.
    const files::FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!file.IsOpen()) return std::nullopt;
    return ReadKey(file.Get());
}

// Makes a new key complete under a name of its own and links it into place,
// so programs starting together never read half a key; the first link wins.
std::optional<Key> CreateKeyFile(const std::string& folder, const std::string& path) {
    Key key;
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) return std::nullopt;
    // The draft lies in the key's own folder because a hard link cannot cross file systems.
    std::string draft = folder + "/.secret-key-XXXXXX";
    files::FileDescriptor file(::mkostemp(draft.data(), O_CLOEXEC));
    if (!file.IsOpen()) return std::nullopt;
    // The bytes are flushed and the file closed before linking, so that the final name is given
    // only to a key whose writing succeeded.
    const bool written = ::fchmod(file.Get(), 0600) == 0 &&
                         ::write(file.Get(), key.data(), key.size()) == static_cast<ssize_t>(key.size()) &&
                         ::fsync(file.Get()) == 0 && file.Close();
    // Unlike a rename, link fails when the path is taken, so an existing key is not replaced and
    // secrets sealed under it can still be opened.
    const bool linked = written && ::link(draft.c_str(), path.c_str()) == 0;
    ::unlink(draft.c_str());
    if (linked) return key;
    // Another program may have linked its key first; that one is then used and the key made here
    // is dropped.
    return OpenKeyFile(path);
}

std::optional<Key> UserKey() {
    const std::optional<std::string> folder = KeyFolder();
    if (!folder) return std::nullopt;
    const std::string path = *folder + "/secret.key";
    if (std::optional<Key> key = OpenKeyFile(path)) return key;
    if (errno != ENOENT) return std::nullopt;
    // Results of mkdir are not checked, since the folders usually exist already; the lstat below
    // decides. It does not follow links, so a symbolic link in the folder's place is refused.
    const std::string parent = folder->substr(0, folder->rfind('/'));
    ::mkdir(parent.c_str(), 0700);
    ::mkdir(folder->c_str(), 0700);
    struct stat status;
    if (::lstat(folder->c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid()) {
        return std::nullopt;
    }
    return CreateKeyFile(*folder, path);
}

unsigned char* Bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }
const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

}  // namespace

std::optional<std::string> Seal(std::string_view secret, std::string_view purpose) {
    const std::optional<Key> key = UserKey();
    if (!key) return std::nullopt;
    // GCM cipher text is as long as the plain text, so the full size is known beforehand and the
    // pointers below stay valid.
    std::string sealed(kHeaderSize + secret.size(), '\0');
    sealed.replace(0, kMagic.size(), kMagic);
    unsigned char* nonce = Bytes(sealed) + kMagic.size();
    unsigned char* tag = nonce + kNonceSize;
    unsigned char* cipherText = tag + kTagSize;
    // GCM must not use a nonce twice under one key, so each call draws a new one; sealing the same
    // secret twice gives different bytes.
    if (RAND_bytes(nonce, static_cast<int>(kNonceSize)) != 1) return std::nullopt;

    const CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int length = 0;
    // The call without an output buffer feeds in the purpose as associated data, which has to
    // precede the secret. The tag exists only after the final step. No nonce length is set because
    // 12 bytes is the GCM default.
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key->data(), nonce) != 1 ||
        EVP_EncryptUpdate(context.get(), nullptr, &length, Bytes(purpose), static_cast<int>(purpose.size())) != 1 ||
        EVP_EncryptUpdate(context.get(), cipherText, &length, Bytes(secret), static_cast<int>(secret.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), cipherText + length, &length) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), tag) != 1) {
        return std::nullopt;
    }
    return sealed;
}

std::optional<std::string> Open(std::string_view sealed, std::string_view purpose) {
    if (sealed.size() < kHeaderSize || sealed.substr(0, kMagic.size()) != kMagic) return std::nullopt;
    const std::optional<Key> key = UserKey();
    if (!key) return std::nullopt;
    const unsigned char* nonce = Bytes(sealed) + kMagic.size();
    // A copy is needed because the OpenSSL control call takes a pointer to non-const data.
    std::array<unsigned char, kTagSize> tag;
    std::copy_n(nonce + kNonceSize, kTagSize, tag.begin());
    const std::string_view cipherText = sealed.substr(kHeaderSize);
    std::string secret(cipherText.size(), '\0');

    const CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int length = 0;
    // The final step compares the tag. Until it succeeds the decrypted bytes are unverified, so a
    // damaged text, another purpose or another key ends in nothing being returned.
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key->data(), nonce) != 1 ||
        EVP_DecryptUpdate(context.get(), nullptr, &length, Bytes(purpose), static_cast<int>(purpose.size())) != 1 ||
        EVP_DecryptUpdate(context.get(), Bytes(secret), &length, Bytes(cipherText),
                          static_cast<int>(cipherText.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) != 1 ||
        EVP_DecryptFinal_ex(context.get(), Bytes(secret) + length, &length) != 1) {
        return std::nullopt;
    }
    return secret;
}

}  // namespace tresk::secrets
