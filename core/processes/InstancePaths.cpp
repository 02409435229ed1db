// Naming the files of a single-instance name.
#include <tresk/core/processes/InstancePaths.h>

#include <sys/un.h>

#include <tresk/core/codecs/Md5.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/TemporaryFolder.h>

namespace tresk::processes {
namespace {

// Turns a single-instance name into two paths in one folder, an endpoint and a lock, both built on
// the same stem. The stem is the escaped UTF-8 name, or a digest of the unescaped bytes when the
// endpoint would overflow a socket address. The pieces are joined without a separator, so the
// folder's text has to end in one.
constexpr std::string_view kEndpointPrefix = "CInstanceChecker_MMF_";
constexpr std::string_view kLockSuffix = ".lock";

bool KeepsItsByte(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '_';
}

std::string Escaped(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (KeepsItsByte(byte)) {
            escaped += c;
        } else {
            // For example '/' (0x2F) becomes "%2F". The '%' sign is escaped too, as "%25", so two
            // different byte strings never share an escaped form.
            escaped += '%';
            escaped += kDigits[byte >> 4];
            escaped += kDigits[byte & 0xF];
        }
    }
    return escaped;
}

}  // namespace

std::optional<InstancePaths> InstancePathsFor(const CString& name) {
    const std::optional<std::wstring> folder = files::PrivateRuntimeFolder();
    if (!folder) return std::nullopt;
    const std::string base = files::ToFileName(*folder);
    const std::string utf8 = codepage::ToUtf8(name.View());
    std::string stem = Escaped(utf8);
    // A socket's path must fit its address, terminator included.
    if (base.size() + kEndpointPrefix.size() + stem.size() >= sizeof(sockaddr_un::sun_path)) {
        // No escaped name can begin with "%M", as M is no hex digit, so a digest stem never equals
        // an escaped one.
        stem = "%MD5" + codecs::Md5::ToHex(codecs::Md5::Of(utf8.data(), utf8.size()));
        if (base.size() + kEndpointPrefix.size() + stem.size() >= sizeof(sockaddr_un::sun_path)) return std::nullopt;
    }
    return InstancePaths{base + std::string(kEndpointPrefix) + stem, base + stem + std::string(kLockSuffix)};
}

}  // namespace tresk::processes
