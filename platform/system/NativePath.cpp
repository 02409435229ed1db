// Native paths and their case-insensitive resolution.
#include <tresk/platform/system/NativePath.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

#include <tresk/platform/base/Characters.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/LastError.h>

namespace tresk::files {
namespace {

// 0 when the entry exists, else the errno value of the failed look-up.
int LookUp(const std::string& path) {
    struct stat status;
    // lstat does not follow a final symbolic link, so a link whose target is missing still counts
    // as existing.
    return lstat(path.c_str(), &status) == 0 ? 0 : errno;
}

std::vector<std::string> Components(const std::string& path) {
    std::vector<std::string> components;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        // Empty components are dropped: "/a//b/" yields "a" and "b". The leading and trailing
        // slashes are lost here, and ResolvedNativePath puts them back.
        if (end > start) components.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return components;
}

// The one entry of `folder` whose name equals `component` without regard to
// case; empty when there is none or more than one.
std::string UniqueCaseInsensitiveMatch(const std::string& folder, const std::string& component) {
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir(folder.c_str()), closedir);
    // A folder that cannot be opened counts as having no match.
    if (!directory) return {};
    const std::wstring wanted = FromFileName(component);
    std::string match;
    int matches = 0;
    while (const dirent* entry = readdir(directory.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (text::CompareNoCase(FromFileName(name), wanted) == 0) {
            match = name;
            // A second match makes the name ambiguous: with "Readme" and "README" present,
            // "readme" resolves to neither.
            if (++matches > 1) return {};
        }
    }
    return match;
}

}  // namespace

std::string JoinNativePath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    // The check keeps the root from doubling its slash: "/" and "usr" give "/usr".
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

std::string NativePath(std::wstring_view path) {
    std::string native = ToFileName(path);
    for (char& c : native) {
        if (c == '\\') c = '/';
    }
    return native;
}

std::optional<std::string> ResolvedNativePath(std::wstring_view path) {
    // The system would take the path to end at the first NUL and name
    // another file.
    if (path.find(L'\0') != std::wstring_view::npos) {
        errors::Fail(ERROR_INVALID_NAME);
        return std::nullopt;
    }
    const std::string native = NativePath(path);
    // An empty path is returned as a value, not as a failure, and a path that exists as written
    // keeps its exact text, repeated slashes included.
    if (native.empty() || LookUp(native) == 0) return native;
    const std::vector<std::string> components = Components(native);
    // A relative path starts from empty text, so that joining its first component adds no slash.
    std::string resolved = native.front() == '/' ? "/" : "";
    std::size_t i = 0;
    // A new file in an existing folder is the common case: when the folder
    // exists as written, so does every folder above it, and only the last
    // component is looked for.
    if (components.size() > 1) {
        std::string folder = resolved;
        for (std::size_t j = 0; j + 1 < components.size(); ++j) folder = JoinNativePath(folder, components[j]);
        if (LookUp(folder) == 0) {
            resolved = folder;
            i = components.size() - 1;
        }
    }
    // When only "/data/log" exists, "/Data/LOG/new.txt" takes "data" and "log" from the folder
    // listings, finds no match for "new.txt" and stops there. The result is "/data/log/new.txt".
    for (; i < components.size(); ++i) {
        const std::string exact = JoinNativePath(resolved, components[i]);
        const int error = LookUp(exact);
        if (error == 0) {
            resolved = exact;
            continue;
        }
        // Only ENOENT suggests a different spelling; after errors such as denied access a folder
        // search is not tried. The dot names stop here too, because the search skips them.
        if (error != ENOENT || components[i] == "." || components[i] == "..") break;
        // Empty resolved text stands for the current folder, which opendir needs spelled as ".".
        const std::string match = UniqueCaseInsensitiveMatch(resolved.empty() ? "." : resolved, components[i]);
        if (match.empty()) break;
        resolved = JoinNativePath(resolved, match);
    }
    // Continues from the component that stopped the loop above, so that one and all after it keep
    // their spelling.
    for (; i < components.size(); ++i) resolved = JoinNativePath(resolved, components[i]);
    // Components dropped the trailing slash, which makes the system require a folder, so it is
    // restored.
    if (native.back() == '/' && !resolved.empty() && resolved.back() != '/') resolved += '/';
    return resolved;
}

std::string NativeFolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // The root keeps its slash: "/a" gives "/", while "a/b" gives "a".
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NativeNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // A path ending in '/' has an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string AbsoluteNativePath(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    std::string folder(256, '\0');
    while (!getcwd(folder.data(), folder.size())) {
        // ERANGE means the buffer is too small and is worth a retry at double size; any other
        // error ends with an empty result.
        if (errno != ERANGE) return {};
        folder.resize(folder.size() * 2);
    }
    // Cuts the buffer at getcwd's terminator; otherwise the joined name would follow the unused
    // NULs.
    folder.resize(folder.find('\0'));
    return JoinNativePath(folder, path);
}

std::optional<std::string> ReadLinkText(const std::string& link) {
    std::string text(256, '\0');
    for (;;) {
        const ssize_t length = readlink(link.c_str(), text.data(), text.size());
        if (length < 0) return std::nullopt;
        // readlink cuts a long text silently and adds no terminator, so a completely filled buffer
        // may hold only part of it. A result of 256 bytes in the first buffer therefore leads to
        // another read with 512.
        if (static_cast<std::size_t>(length) < text.size()) {
            text.resize(static_cast<std::size_t>(length));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

}  // namespace tresk::files
