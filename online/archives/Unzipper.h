// CUnzipper: extracts zip archives, whole or an entry at a time, optionally
// only where the archive's copy is newer, and tells a window about its
// progress. UZ_FileInfo: what it reads of an entry's header.
//
// Entry names use '/' as their separator ('\' in a stored name becomes '/').
// An entry is only ever written below the folder it is extracted into: a name
// that is absolute, holds a drive or ':', a ".." component or a NUL is
// refused and counts as a failed entry. An entry is written under a new name
// beside its target and renamed over it once the whole entry is read and its
// CRC-32 checked, so a failed extraction leaves the old file, never a partial
// one.
//
// Messages posted to the notify window (lParam 0): WM_APP+2 when an entry's
// extraction starts; WM_APP+3 with the bytes of each chunk written, and with
// the existing file's size for an entry skipped as up to date; WM_APP+1 when
// an entry's extraction ends, successfully or not.
#pragma once

#include <atomic>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Time.h>
#include <tresk/platform/base/TypedLists.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/system/FileTypes.h>
#include <tresk/platform/ui/window/WindowTypes.h>

struct UZ_FileInfo {
    // The entry's name, '/' separators, at most MAX_PATH characters.
    wchar_t fileName[MAX_PATH + 1];
    // The entry's comment (its first 255 bytes, in the OEM code page).
    wchar_t comment[255 + 2];
    DWORD versionMadeBy;
    DWORD versionNeeded;
    DWORD flags;
    DWORD compressionMethod;
    // Date in the high 16 bits, time in the low 16.
    DWORD dosDateTime;
    DWORD crc32;
    DWORD compressedSize;
    DWORD uncompressedSize;
    DWORD internalAttributes;
    DWORD externalAttributes;
    // The name ends with '/'.
    bool isFolder;
    // The entry's date at 00:00:00 local standard time.
    CTime modificationTime;
};

class TRESK_API CUnzipper {
public:
    // The argument is not used; no archive is opened.
    explicit CUnzipper(const wchar_t* archive = nullptr);
    CUnzipper(const CUnzipper&) = delete;
    CUnzipper& operator=(const CUnzipper&) = delete;
    virtual ~CUnzipper();

    // Closes any open archive and opens `archive`; the output folder becomes
    // its path without the extension. Whether an archive is open.
    int OpenZip(const wchar_t* archive);
    // Whether the open archive closed without error; 0 when none was open.
    int CloseZip();
    // The number of entries; 0 without an archive.
    int GetFileCount();
    // The current entry's header, or that of the entry `index`.
    int GetFileInfo(UZ_FileInfo& info);
    int GetFileInfo(int index, UZ_FileInfo& info);
    // Makes the entry `index` (from 0) current.
    int GotoFile(int index);
    // Makes current the entry of that name (without regard to case), or with
    // `ignorePath` the first entry in a folder whose file name it is.
    int GotoFile(const wchar_t* name, int ignorePath);
    // The first or next entry, or with `extension` (without its dot) the
    // first or next one whose name has that extension.
    int GotoFirstFile(const wchar_t* extension);
    int GotoNextFile(const wchar_t* extension);
    // Creates the folder with its parents and makes it the output folder; 0
    // when the path names something else or the folder cannot be had.
    int SetOutputFolder(const wchar_t* folder);
    void SetNotifyWnd(HWND window);

    // Every entry into the output folder.
    int Unzip(int ignorePath, int onlyIfNewer);
    // Every entry of `archive`, opened now, into `folder` (null: the
    // archive's output folder).
    int Unzip(const wchar_t* archive, int onlyIfNewer, const wchar_t* folder, int ignorePath);
    // Every entry into `folder` (null: the output folder), from the first
    // on; ends with 0 at the first entry that fails or when m_abort is set
    // after an entry. The filters, the check mode and the problem list are
    // those of the second UnzipFile.
    int UnzipTo(const wchar_t* folder, int onlyIfNewer, const wchar_t* prefix, const wchar_t* suffix,
                int ignorePath, int checkOnly, CStringList* problems);
    // The entry `index` into `folder` (null: the output folder).
    int UnzipFile(int index, int onlyIfNewer, const wchar_t* folder, int ignorePath);
    // The current entry into `folder` (null: the output folder). A folder
    // entry gives 1. With `ignorePath` only the name's last part is used.
    // An entry whose name does not begin with `prefix` or end with `suffix`
    // (without regard to case) is skipped with 1; with a prefix, the name's
    // rest after it is placed in the folder. With `onlyIfNewer` an existing
    // file at least as new as the entry is kept (1). With `checkOnly`
    // nothing is written: an existing file that cannot be written
    // exclusively now goes to the head of `problems`, and the result is 1.
    // A file that cannot be written, and a refused name, go to the head of
    // `problems`, and the result is 0.
    int UnzipFile(const wchar_t* folder, int onlyIfNewer, const wchar_t* prefix, const wchar_t* suffix,
                  int ignorePath, int checkOnly, CStringList* problems);
    // The first entry whose whole name equals `name` (without regard to
    // case, '/' and '\' alike) into `folder` (null: the output folder).
    int UnzipSingleFile(const wchar_t* name, const wchar_t* folder, int onlyIfNewer);

    // A host sets it to stop UnzipTo after the entry in progress; it may be
    // set from another thread. Nothing in the library sets it.
    std::atomic<int> m_abort{0};

private:
    void Notify(UINT message, WPARAM wParam) const;

    // minizip's archive handle; null when none is open.
    void* m_archive = nullptr;
    CString m_outputFolder;
    HWND m_notifyWindow = nullptr;
};
