// The open-file dialog on Qt's QFileDialog, and the choice written into the
// caller's buffer in the structure's layout.
#include <tresk/platform/ui/dialogs/FileDialogs.h>

#include <QFileDialog>
#include <QStringList>

#include <algorithm>
#include <utility>

#include <tresk/platform/ui/window/QtText.h>
#include <tresk/platform/ui/window/UiApplication.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowStyles.h>
#include <tresk/platform/ui/window/WindowWidget.h>

namespace tresk::ui {
namespace {

// One value per thread, so a dialog on one thread does not change what CommDlgExtendedError
// reports on another.
thread_local DWORD lastCommonDialogError = 0;

// Shared by all threads and created on first use. While the function is empty, GetOpenFileNameW
// shows Qt's dialog.
FileDialogChooser& InstalledChooser() {
    static FileDialogChooser chooser;
    return chooser;
}

std::wstring Text(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(); }

// The pattern list of a filter in Qt's form: ';' separates patterns and
// "*.*" means every file, also one without an extension.
std::wstring QtPatterns(std::wstring patterns) {
    // Turning ';' into a blank leaves one separator to split at, and empty pieces are dropped:
    // "*.txt; *.*" becomes "*.txt *".
    std::replace(patterns.begin(), patterns.end(), L';', L' ');
    std::wstring result;
    std::size_t start = 0;
    while (start <= patterns.size()) {
        // find gives npos after the last blank; min turns that into the end of the text, so the
        // last pattern is taken too.
        const std::size_t end = std::min(patterns.find(L' ', start), patterns.size());
        const std::wstring pattern = patterns.substr(start, end - start);
        if (!pattern.empty()) {
            if (!result.empty()) result += L' ';
            result += pattern == L"*.*" ? L"*" : pattern;
        }
        start = end + 1;
    }
    return result;
}

FileDialogRequest RequestOf(const OPENFILENAMEW& ofn) {
    FileDialogRequest request;
    request.title = Text(ofn.lpstrTitle);
    request.initialFolder = Text(ofn.lpstrInitialDir);
    // The search for the NUL stays within nMaxFile, so a buffer without one is taken whole.
    if (ofn.lpstrFile && ofn.nMaxFile) request.initialName.assign(ofn.lpstrFile, std::find(ofn.lpstrFile, ofn.lpstrFile + ofn.nMaxFile, L'\0'));
    request.filters = FileDialogFilters(ofn.lpstrFilter);
    // nFilterIndex counts from 1 and filterIndex from 0. Zero or a number beyond the list leaves
    // the first filter selected, which keeps the index valid for AskWithQt.
    if (ofn.nFilterIndex > 0 && ofn.nFilterIndex <= request.filters.size()) request.filterIndex = ofn.nFilterIndex - 1;
    request.multiple = (ofn.Flags & OFN_ALLOWMULTISELECT) != 0;
    return request;
}

// Qt's own dialog (not the desktop's), modal for the application.
std::optional<std::vector<std::wstring>> AskWithQt(const FileDialogRequest& request, HWND owner) {
    // The owner may be a child control, so the dialog is parented to the widget of its top-level
    // window.
    QWidget* parent = owner ? WidgetOfWindow(GetAncestor(owner, GA_ROOT)) : nullptr;
    QFileDialog dialog(parent, ToQString(request.title), ToQString(request.initialFolder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    QStringList filters;
    for (const std::wstring& filter : request.filters) filters << ToQString(filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters[static_cast<qsizetype>(request.filterIndex)]);
    }
    if (!request.initialName.empty()) dialog.selectFile(ToQString(request.initialName));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    std::vector<std::wstring> paths;
    for (const QString& path : dialog.selectedFiles()) paths.push_back(path.toStdWString());
    return paths;
}

// Splits at the last slash: "/d/a.txt" gives "/d" and "a.txt". For "/a.txt" the slash itself is
// kept as the folder, since an empty folder would mean that the path had none.
std::pair<std::wstring, std::wstring> FolderAndName(const std::wstring& path) {
    const std::size_t slash = path.rfind(L'/');
    if (slash == std::wstring::npos) return {std::wstring(), path};
    return {path.substr(0, slash == 0 ? 1 : slash), path.substr(slash + 1)};
}

// Gives the position after the last dot of the name at nameStart. In "/d/a.txt" the name starts at
// 3 and the dot is at 4, so the result is 5. A dot before nameStart belongs to the folder and
// gives 0.
WORD ExtensionOffset(const std::wstring& block, std::size_t nameStart) {
    const std::size_t end = block.find(L'\0', nameStart);
    const std::size_t dot = block.rfind(L'.', end);
    if (dot == std::wstring::npos || dot < nameStart) return 0;
    return static_cast<WORD>(std::min<std::size_t>(dot + 1, 0xFFFF));
}

// The choice in the structure's layout; nothing when files of several
// folders were chosen.
std::optional<std::wstring> ChoiceBlock(const std::vector<std::wstring>& paths, bool multiple, WORD& nameOffset) {
    // For "/d/a.txt" and "/d/b.txt" the block is "/d", "a.txt" and "b.txt", each with its NUL, and
    // one more NUL: 16 characters, with nameOffset 3. The caller must pass at least one path.
    std::wstring block;
    if (paths.size() == 1) {
        block = paths.front();
        // Without a slash, rfind gives npos and adding 1 wraps to 0, the start of the name.
        nameOffset = static_cast<WORD>(std::min<std::size_t>(block.rfind(L'/') + 1, 0xFFFF));
        block.push_back(L'\0');
        // With multiple selection the block is a list even for one file, so it gets the NUL that
        // ends a list.
        if (multiple) block.push_back(L'\0');
        return block;
    }
    const std::wstring folder = FolderAndName(paths.front()).first;
    block = folder;
    block.push_back(L'\0');
    nameOffset = static_cast<WORD>(std::min<std::size_t>(block.size(), 0xFFFF));
    for (const std::wstring& path : paths) {
        auto [pathFolder, name] = FolderAndName(path);
        // The layout has room for one folder only, and an empty name would read as the end of the
        // list.
        if (pathFolder != folder || name.empty()) return std::nullopt;
        block += name;
        block.push_back(L'\0');
    }
    block.push_back(L'\0');
    return block;
}

// Returns FALSE so that a caller can record the reason and leave in one statement.
BOOL Fail(DWORD error) {
    SetCommonDialogError(error);
    return FALSE;
}

}  // namespace

FileDialogChooser SetFileDialogChooser(FileDialogChooser chooser) {
    return std::exchange(InstalledChooser(), std::move(chooser));
}

std::vector<std::wstring> FileDialogFilters(const wchar_t* filterList) {
    std::vector<std::wstring> filters;
    if (!filterList) return filters;
    // Each round takes a description and its patterns: "Text", NUL, "*.txt", NUL gives "Text
    // (*.txt)". An empty description ends the list.
    for (const wchar_t* entry = filterList; *entry;) {
        const std::wstring description = entry;
        entry += description.size() + 1;
        const std::wstring patterns = entry;
        // Empty patterns mean that entry already stands on the closing NUL; stepping over it would
        // leave the list.
        if (!patterns.empty()) entry += patterns.size() + 1;
        filters.push_back(description + L" (" + QtPatterns(patterns) + L")");
        if (patterns.empty()) break;
    }
    return filters;
}

void SetCommonDialogError(DWORD error) { lastCommonDialogError = error; }

}  // namespace tresk::ui

// The choice passes through three steps: RequestOf reads the structure, the chooser or Qt gives
// the paths, and ChoiceBlock lays them out. The caller's buffer is written only after the size
// check, and each way out sets the thread's error value.
BOOL GetOpenFileNameW(OPENFILENAMEW* ofn) {
    using namespace tresk::ui;
    if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0) return Fail(CDERR_DIALOGFAILURE);
    const FileDialogRequest request = RequestOf(*ofn);
    std::optional<std::vector<std::wstring>> paths;
    // An installed chooser answers before EnsureApplication is called, so this path needs no Qt
    // application.
    if (const FileDialogChooser& chooser = InstalledChooser()) {
        paths = chooser(request);
    } else {
        if (!EnsureApplication()) return Fail(CDERR_DIALOGFAILURE);
        paths = AskWithQt(request, ofn->hwndOwner);
    }
    // Cancelling returns FALSE with error 0, which sets it apart from a failure.
    if (!paths || paths->empty()) return Fail(0);
    WORD nameOffset = 0;
    const std::optional<std::wstring> block = ChoiceBlock(*paths, request.multiple, nameOffset);
    if (!block) return Fail(CDERR_DIALOGFAILURE);
    // The block's size includes its NULs, so a block of 16 characters fits an nMaxFile of 16.
    if (block->size() > ofn->nMaxFile) {
        // As the system does: the size needed, in the buffer's first character.
        ofn->lpstrFile[0] = static_cast<wchar_t>(std::min<std::size_t>(block->size(), 0xFFFF));
        return Fail(FNERR_BUFFERTOOSMALL);
    }
    std::copy(block->begin(), block->end(), ofn->lpstrFile);
    ofn->nFileOffset = nameOffset;
    ofn->nFileExtension = ExtensionOffset(*block, nameOffset);
    // Clears what an earlier failed dialog on this thread left behind.
    SetCommonDialogError(0);
    return TRUE;
}

DWORD CommDlgExtendedError() { return tresk::ui::lastCommonDialogError; }
