// The documents of the document viewer: collected from several folders,
// numbered names filtered and ordered, the names the list shows, and the
// opening of documents and of the web site's pages. Internal to the
// library.
#pragma once

#include <vector>

#include <tresk/core/files/DirPath.h>
#include <tresk/core/files/FilePath.h>
#include <tresk/platform/base/Array.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace tresk::dialogs {

// Whether `name` carries a number prefix: it starts with a digit and holds
// " - " at a position from 1 to 7.
TRESK_TESTABLE bool HasNumberPrefix(const CString& name);
// The name without its number prefix (from the character after " - "), or
// the whole name.
TRESK_TESTABLE CString ShownDocumentName(const CString& name);
// Orders two file names: by their leading numbers when both start with a
// digit (digit runs compare by length, then digit by digit, so no run is too
// long), otherwise by ordinal, case-sensitive comparison.
TRESK_TESTABLE bool DocumentNameLess(const CString& a, const CString& b);

// The files of the folders that match `pattern`, in folder order, a number
// prefix taken only from the first folder it occurs in, sorted stably by
// DocumentNameLess.
TRESK_TESTABLE std::vector<CFilePath> CollectDocuments(const CArray<CDirPath>& folders, const wchar_t* pattern);

// Opens a document with the desktop's opener, its absolute path the one
// argument, never through a shell; false when nothing could be started.
TRESK_TESTABLE bool OpenDocument(const CFilePath& file);

// The language of the web site's pages for a user-interface language: the
// language when it is one of "DE;EN;RU;", else "EN", in lower case.
TRESK_TESTABLE CString WebPageLanguage(const CString& language);
// The address of a page of the maker's web site: its base address (a
// setting) followed by `pathFormat` with the page language of the library's
// user-interface language for "%s".
TRESK_TESTABLE CString WebSitePage(const wchar_t* pathFormat);
// The ideas portal's address (a setting); a replacement gives the earlier one back.
TRESK_TESTABLE CString IdeasPortalAddress();
TRESK_TESTABLE CString ReplaceIdeasPortalAddress(const CString& address);
// Opens an http or https address in the user's browser; false for any other
// scheme or when nothing could be started.
TRESK_TESTABLE bool OpenWebPage(const CString& address);

}  // namespace tresk::dialogs
