// TreeItems: the reading functions that turn every failure of the tree
// readers into a null root, a false result and, unless silent, a message.
#include <tresk/treefiles/TreeItems.h>

#include <memory>
#include <new>

#include <tresk/core/startup/App.h>
#include <tresk/core/formatting/Formatting.h>
#include <tresk/core/translation/TranslationModule.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/treefiles/ExcRead.h>

namespace TreeItems {

namespace {

// Wraps the node readers, which throw on malformed input, so that callers get a bool or a root
// pointer instead. The shorter overloads pass on to the fullest one for a file or a text, so each
// source handles its errors in one place. Both full forms clear `root` before anything can fail,
// and on success the caller must delete the tree.
void ShowError(const CString& text) { tresk::messages::ShowBox(text, MB_OK | MB_ICONERROR); }

// The title line, the path and the reader's message or the system's error code.
void ShowReadError(const CFilePath& path, const wchar_t* message, DWORD errorCode) {
    const wchar_t* const title = L"Fehler beim Lesen der Datei:";
    const CString line = gpLibTranslation ? gpLibTranslation->TranslateText(title) : CString(title);
    if (message) {
        ShowError(sformat(L"%s\n%s\nError: %s", line, path, message));
    } else if (errorCode != 0) {
        ShowError(sformat(L"%s\n%s\nError: %d", line, path, errorCode));
    } else {
        ShowError(sformat(L"%s\n%s", line, path));
    }
}

bool EndsInX(const CFilePath& path) {
    const int length = path.GetLength();
    // The length test keeps an empty path from being indexed at -1. "a.TRX" gives true, "a.txt"
    // false.
    return length > 0 && (path[length - 1] == L'x' || path[length - 1] == L'X');
}

}  // namespace

bool ReadFromFile(const CFilePath& path, CNode*& root, bool* isUnicode, unsigned int codePage, bool silent) {
    root = nullptr;
    try {
        root = CNode::ReadFromFile(path, EndsInX(path), L':', isUnicode, codePage);
    } catch (const CExcRead& error) {
        if (!silent) ShowReadError(path, error.m_message, 0);
        return false;
    }
    if (root) return true;
    // The code is fetched before the message is built, because translating and formatting may call
    // system functions that overwrite it.
    const DWORD errorCode = GetLastError();
    if (!silent) ShowReadError(path, nullptr, errorCode);
    return false;
}

bool ReadFromFile(const CFilePath& path, CNode*& root, bool silent) {
    return ReadFromFile(path, root, nullptr, 0, silent);
}

CNode* ReadFromFile(const CFilePath& path, bool silent) {
    CNode* root = nullptr;
    ReadFromFile(path, root, silent);
    return root;
}

bool ReadFromString(const CString& text, CNode*& root, bool silent) {
    root = nullptr;
    if (text.IsEmpty()) return false;
    // Holds the tree while it is being read, so that an exception from ReadFromMem frees it;
    // release() hands it over once complete.
    std::unique_ptr<CNode> node;
    // ReadFromMem moves this pointer forward. Its final position is not looked at, so text behind
    // the first node is ignored.
    const wchar_t* in = text.GetString();
    try {
        node = std::make_unique<CNode>();
        node->ReadFromMem(in, L':');
    } catch (const CExcRead& error) {
        if (!silent) ShowError(error.m_message);
        return false;
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    root = node.release();
    return true;
}

CNode* ReadFromString(const CString& text, bool silent) {
    CNode* root = nullptr;
    ReadFromString(text, root, silent);
    return root;
}

}  // namespace TreeItems
