// Topic addresses resolved to local pages and shown in the help window.
#include <tresk/online/help/TopicDisplay.h>

#include <cwchar>
#include <optional>

#include <tresk/core/files/FilePath.h>
#include <tresk/online/archives/MemberNames.h>
#include <tresk/online/help/CompiledHelpFiles.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/ui/controls/HelpPageWindow.h>

namespace tresk::help {
namespace {

// Turns a help topic address into a page on disk and hands it with its anchor to the help window.
// DisplayTopic strips the scheme, cuts off the anchor and changes backslashes to slashes; then it
// takes the rest as the page's path or lets CompiledPage find the page in the folder that
// ExtractedCompiledHelp returns. Both ways meet in one check that the page has an HTML extension
// and exists.
bool IsPage(const CString& path) {
    const CFilePath file(path);
    return file.IsFileExt(L"htm") || file.IsFileExt(L"html");
}

// The page of a compiled help file: "<file>.chm::/<member>".
std::optional<CString> CompiledPage(const CString& location) {
    // "C:/help/a.chm::/html/b.htm" splits into the file "C:/help/a.chm" and the member
    // "html/b.htm"; leading slashes go because the member is joined to a folder as a relative
    // name.
    const int separator = location.Find(L"::");
    if (separator < 0) return std::nullopt;
    const CString file = location.Left(separator);
    CString member = location.Mid(separator + 2);
    while (!member.IsEmpty() && member[0] == L'/') member = member.Mid(1);
    // Both checks come before the extraction, so a refused address unpacks nothing and no path is
    // built from its member name.
    if (!IsHelpFile(file) || !archives::IsSafeMemberName(member.View())) return std::nullopt;
    const std::optional<CString> folder = ExtractedCompiledHelp(file);
    if (!folder) return std::nullopt;
    return archives::MemberTarget(*folder, member.View());
}

}  // namespace

bool IsHelpFile(const CString& path) {
    const std::optional<files::FileStatus> status = files::GetStatus(path.View());
    return status && status->isRegular && (IsPage(path) || CFilePath(path).IsFileExt(L"chm"));
}

bool DisplayTopic(const CString& address) {
    CString location;
    bool compiled = false;
    if (address.Left(static_cast<int>(std::wcslen(kCompiledTopicScheme))) == kCompiledTopicScheme) {
        location = address.Mid(static_cast<int>(std::wcslen(kCompiledTopicScheme)));
        compiled = true;
    } else if (address.Left(static_cast<int>(std::wcslen(kLocalTopicScheme))) == kLocalTopicScheme) {
        location = address.Mid(static_cast<int>(std::wcslen(kLocalTopicScheme)));
    } else {
        return false;
    }
    CString anchor;
    // The cut is at the first '#' and comes before the slashes are changed, so the anchor keeps
    // its own backslashes. Without a '#' the anchor stays empty.
    if (const int hash = location.Find(L'#'); hash >= 0) {
        anchor = location.Mid(hash + 1);
        location = location.Left(hash);
    }
    location.Replace(L'\\', L'/');
    const std::optional<CString> page = compiled ? CompiledPage(location) : std::optional<CString>(location);
    if (!page || !IsPage(*page) || !files::GetStatus(page->View())) return false;
    return ui::ShowHelpPage(*page, anchor);
}

}  // namespace tresk::help
