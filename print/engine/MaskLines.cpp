// Mask lines: the line scrambler and the cache of the last mask read.
#include <tresk/print/engine/MaskLines.h>

#include <sys/stat.h>

#include <chrono>
#include <mutex>
#include <string>

#include <tresk/core/strings/StrUtil.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/NativePath.h>

namespace {

// The scrambler's constants: writer and reader of scrambled masks share them.
constexpr std::uint32_t kSeed = 0x2F6A1C35u;
constexpr std::uint32_t kMultiplier = 214013u;
constexpr std::uint32_t kIncrement = 2531011u;

// The last generator state; every line starts afresh, so nothing reads it.
std::uint32_t g_scramblerState = 0;

std::uint32_t Utf16Length(const CString& line) {
    std::uint32_t length = 0;
    for (const wchar_t c : line.View()) length += static_cast<std::uint32_t>(c) > 0xFFFF ? 2 : 1;
    return length;
}

// A file whose time lies this close to now may be rewritten within one tick
// of the file system's clock without its size or time changing: such a
// file is read afresh each time.
constexpr std::chrono::seconds kSettledAge(2);

struct MaskKey {
    CString path;
    bool scrambled = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    bool operator==(const MaskKey& other) const {
        return path == other.path && scrambled == other.scrambled && device == other.device &&
               inode == other.inode && size == other.size && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

struct MaskCache {
    std::mutex lock;
    MaskKey key;
    std::shared_ptr<const tresk::print::MaskLineList> lines;
};

MaskCache& Cache() {
    static MaskCache cache;
    return cache;
}

bool Settled(const timespec& modified) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::seconds(modified.tv_sec) + kSettledAge <= now;
}

}  // namespace

void ScrambleMaskLine(CString& line, BYTE direction) {
    std::uint32_t state = Utf16Length(line) + kSeed;
    const int length = line.GetLength();
    wchar_t* characters = line.GetBuffer();
    for (int i = 0; i < length; ++i) {
        state = state * kMultiplier + kIncrement;
        const std::uint32_t shift = ((state >> 16) & 0x7FFF) % 3 + 1;
        const std::uint32_t code = static_cast<std::uint32_t>(characters[i]);
        characters[i] = static_cast<wchar_t>((direction ? code + shift : code - shift) & 0xFFFF);
    }
    g_scramblerState = state;
}

namespace tresk::print {

bool IsScrambledMaskPath(const CString& path) { return path.Right(4).CompareNoCase(L".prx") == 0; }

std::shared_ptr<const MaskLineList> ReadMaskLines(const CString& path, bool scrambled) {
    struct stat status {};
    const std::optional<std::string> native = tresk::files::ResolvedNativePath(path.View());
    const bool known = native && ::stat(native->c_str(), &status) == 0 && S_ISREG(status.st_mode);
    MaskKey key;
    if (known) {
        key = MaskKey{path, scrambled, status.st_dev, status.st_ino, status.st_size, status.st_mtim};
        MaskCache& cache = Cache();
        const std::lock_guard<std::mutex> guard(cache.lock);
        if (cache.lines && cache.key == key) return cache.lines;
    }
    CStringList read;
    if (!kovStrUtil::readStringlistFromFile(read, path, tresk::codepage::kWestern, false)) return nullptr;
    auto lines = std::make_shared<MaskLineList>();
    lines->reserve(static_cast<std::size_t>(read.GetCount()));
    for (POSITION position = read.GetHeadPosition(); position;) {
        lines->push_back(read.GetNext(position));
        if (scrambled) ScrambleMaskLine(lines->back(), 0);
    }
    if (known && Settled(status.st_mtim)) {
        MaskCache& cache = Cache();
        const std::lock_guard<std::mutex> guard(cache.lock);
        cache.key = key;
        cache.lines = lines;
    }
    return lines;
}

}  // namespace tresk::print
