// The clipboard: QClipboard, reached on the interface thread.
#include <tresk/platform/ui/window/Clipboard.h>

#include <memory>

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/ReplaceableFunction.h>
#include <tresk/platform/ui/window/QtText.h>
#include <tresk/platform/ui/window/UiApplication.h>
#include <tresk/platform/ui/window/WindowFunctions.h>

namespace tresk::clipboard {
namespace {

// Text leaves either through an installed replacement or through QClipboard; typed blocks and
// reads use QClipboard directly. Both writers refuse a non-null owner that is no window before
// they touch anything. Writes to QClipboard are read back, because Qt's setters return nothing
// that tells whether the clipboard took the content. kTextType goes through QMimeData's text
// calls, other types as raw bytes.
detail::ReplaceableFunction<TextStore>& Store() {
    static detail::ReplaceableFunction<TextStore> store;
    return store;
}

// Null when there is no application to own a clipboard; callers test for it and report failure or
// no data.
QClipboard* Clipboard() {
    if (!ui::EnsureApplication()) return nullptr;
    return QGuiApplication::clipboard();
}

bool PutOnQtClipboard(const CString& text) {
    QClipboard* clipboard = Clipboard();
    if (!clipboard) return false;
    const QString wanted = ui::ToQString(text.View());
    clipboard->setText(wanted);
    return clipboard->text() == wanted;
}

QString TypeOf(std::string_view mimeType) {
    return QString::fromUtf8(mimeType.data(), static_cast<qsizetype>(mimeType.size()));
}

bool IsText(std::string_view mimeType) { return mimeType == kTextType; }

}  // namespace

TextStore SetTextStore(TextStore store) { return Store().Replace(std::move(store)); }

bool SetText(HWND owner, const CString& text) {
    if (owner && !IsWindow(owner)) return false;
    // An installed store replaces QClipboard entirely: its answer is returned as it is, and no
    // application is needed.
    const auto store = Store().Current();
    return store ? (*store)(text) : PutOnQtClipboard(text);
}

// The name L"Rows" gives "application/x-tresk-Rows".
std::string RegisteredFormatType(std::wstring_view name) {
    return "application/x-tresk-" + codepage::ToUtf8(name);
}

bool SetData(HWND owner, const std::vector<Block>& blocks) {
    if (blocks.empty() || (owner && !IsWindow(owner))) return false;
    QClipboard* clipboard = Clipboard();
    if (!clipboard) return false;
    auto data = std::make_unique<QMimeData>();
    for (const Block& block : blocks) {
        const QByteArray bytes(block.bytes.data(), static_cast<qsizetype>(block.bytes.size()));
        if (IsText(block.mimeType)) {
            // Text passes through QString, so malformed UTF-8 does not survive unchanged; other
            // blocks keep their exact bytes.
            data->setText(QString::fromUtf8(bytes));
        } else {
            data->setData(TypeOf(block.mimeType), bytes);
        }
    }
    // The clipboard takes ownership of the QMimeData, hence the release.
    clipboard->setMimeData(data.release());
    const QMimeData* placed = clipboard->mimeData();
    // Only the first block's type is looked for, as a sign that the whole set arrived.
    return placed && placed->hasFormat(TypeOf(blocks.front().mimeType));
}

bool HasData(std::string_view mimeType) {
    QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data) return false;
    return IsText(mimeType) ? data->hasText() : data->hasFormat(TypeOf(mimeType));
}

std::optional<std::string> GetData(std::string_view mimeType) {
    QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data) return std::nullopt;
    if (IsText(mimeType)) {
        // Tested apart from the text itself, so that empty text yields an empty string and missing
        // text yields nullopt.
        if (!data->hasText()) return std::nullopt;
        return data->text().toUtf8().toStdString();
    }
    const QString type = TypeOf(mimeType);
    if (!data->hasFormat(type)) return std::nullopt;
    const QByteArray bytes = data->data(type);
    // The explicit length keeps zero bytes inside the data.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace tresk::clipboard
