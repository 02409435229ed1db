// Image files: decoding through Qt's image readers behind the checks of
// size and completeness, and the cache of decoded files.
#include <tresk/platform/ui/gdi/ImageFiles.h>

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <list>
#include <mutex>
#include <string>
#include <utility>

#include <tresk/platform/system/Files.h>
#include <tresk/platform/ui/gdi/ImageFileHeaders.h>
#include <tresk/platform/ui/window/UiApplication.h>

namespace tresk::ui {
namespace {

bool IsReadFormat(const QByteArray& format) {
    return format == "png" || format == "bmp" || format == "jpeg" || format == "gif";
}

// What tells a file's versions apart: its path, the file behind it, its size
// and its last write.
struct FileVersion {
    std::wstring path;
    std::uint64_t device;
    std::uint64_t inode;
    std::uint64_t size;
    std::int64_t writeTime;

    bool operator==(const FileVersion&) const = default;
};

FileVersion VersionOf(std::wstring_view path, const files::FileStatus& status) {
    return FileVersion{std::wstring(path), status.device, status.inode, status.size, status.writeTime};
}

// The most recently read files, newest first, within a number of files and
// a number of pixel bytes.
class DecodedImages {
public:
    std::optional<Bitmap> Find(const FileVersion& version) {
        const std::lock_guard guard(m_lock);
        const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                        [&](const Entry& entry) { return entry.version == version; });
        if (found == m_entries.end()) return std::nullopt;
        m_entries.splice(m_entries.begin(), m_entries, found);
        return found->bitmap;
    }

    void Add(FileVersion version, const Bitmap& bitmap) {
        const auto bytes = static_cast<std::size_t>(bitmap.image.sizeInBytes());
        if (bytes > kMaxBytes) return;
        std::list<Entry> dropped;
        const std::lock_guard guard(m_lock);
        std::erase_if(m_entries, [&](const Entry& entry) { return entry.version.path == version.path; });
        m_entries.push_front(Entry{std::move(version), bitmap});
        m_bytes = 0;
        for (auto entry = m_entries.begin(); entry != m_entries.end();) {
            const auto entryBytes = static_cast<std::size_t>(entry->bitmap.image.sizeInBytes());
            const bool fits = m_bytes + entryBytes <= kMaxBytes && std::distance(m_entries.begin(), entry) < kMaxFiles;
            if (fits) {
                m_bytes += entryBytes;
                ++entry;
            } else {
                dropped.splice(dropped.end(), m_entries, entry++);
            }
        }
    }

    void Clear() {
        std::list<Entry> dropped;
        const std::lock_guard guard(m_lock);
        dropped.swap(m_entries);
        m_bytes = 0;
    }

private:
    static constexpr std::ptrdiff_t kMaxFiles = 32;
    static constexpr std::size_t kMaxBytes = std::size_t{128} << 20;

    struct Entry {
        FileVersion version;
        Bitmap bitmap;
    };

    std::mutex m_lock;
    std::list<Entry> m_entries;
    std::size_t m_bytes = 0;
};

DecodedImages& Cache() {
    static auto* cache = new DecodedImages;
    return *cache;
}

// A file written in the last few seconds may be written again within the same
// tick of its file system's clock, keeping its size and time: it is not kept
// until its time lies further back than the coarsest clock's tick.
bool IsSettled(const files::FileStatus& status) {
    constexpr std::int64_t kSettledAfter = 3'000'000'000;
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    return status.writeTime < now - kSettledAfter;
}

}  // namespace

std::optional<Bitmap> DecodeImage(std::string_view bytes) {
    EnsureApplication();
    if (bytes.size() > kMaxImageFileBytes || !HoldsWholeImage(bytes)) return std::nullopt;
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (!IsReadFormat(format)) return std::nullopt;
    // Without dimensions there is nothing to check before decoding. Rows
    // stored top down give a BMP a height below zero.
    const QSize size = reader.size();
    const long long width = std::llabs(size.width());
    const long long height = std::llabs(size.height());
    if (size == QSize() || width == 0 || height == 0 || width * height > kMaxImagePixels) return std::nullopt;
    QImage image;
    if (IsRunLengthBmp(bytes)) {
        // The reader decodes into an image of the size and format it needs
        // when it is given one; given a cleared one, the pixels the codes
        // leave out keep colour 0 instead of what lay in memory.
        image = QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_Indexed8);
        if (image.isNull()) return std::nullopt;
        image.fill(0);
        const uchar* cleared = image.constBits();
        if (!reader.read(&image) || image.constBits() != cleared) return std::nullopt;
    } else {
        image = reader.read();
    }
    if (image.isNull()) return std::nullopt;
    Bitmap bitmap;
    if (format == "gif") {
        for (const std::uint32_t color : GifColorTable(bytes)) bitmap.colorTable.append(color);
    } else if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono ||
               image.format() == QImage::Format_MonoLSB) {
        bitmap.colorTable = image.colorTable();
    }
    bitmap.image =
        image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (bitmap.image.isNull()) return std::nullopt;
    return bitmap;
}

std::optional<Bitmap> ReadImageFile(std::wstring_view path) {
    const auto before = files::GetStatus(path);
    if (!before || !before->isRegular || before->size > kMaxImageFileBytes) return std::nullopt;
    FileVersion version = VersionOf(path, *before);
    if (auto cached = Cache().Find(version)) return cached;
    const auto bytes = files::ReadWholeFile(path, kMaxImageFileBytes);
    if (!bytes) return std::nullopt;
    auto bitmap = DecodeImage(*bytes);
    // A file that changed while it was read is not kept under either version.
    const auto after = files::GetStatus(path);
    if (bitmap && after && VersionOf(path, *after) == version && IsSettled(*after)) {
        Cache().Add(std::move(version), *bitmap);
    }
    return bitmap;
}

void ForgetDecodedImages() { Cache().Clear(); }

}  // namespace tresk::ui
