// The revision report of an installation.
#include <ctime>
#include <map>
#include <memory>
#include <string>

#include <tresk/core/files/FileInfo.h>
#include <tresk/core/files/PathSplit.h>
#include <tresk/core/strings/StrUtil.h>
#include <tresk/core/strings/SubStr.h>
#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/ui/window/WindowMessages.h>
#include <tresk/regions/editions/Edition.h>
#include <tresk/regions/editions/EditionServices.h>
#include <tresk/regions/revision/DevelopmentPaths.h>
#include <tresk/regions/revision/ModuleListing.h>
#include <tresk/regions/revision/Revision.h>
#include <tresk/treefiles/TreeItems.h>

namespace {

using Lines = CArray<CString, const CString&>;

// The order of the members makes the defaulted comparison a calendar one: 24.03.2021 is before
// 01.04.2021 because month 3 < 4 decides before the days are looked at. A Day left at zero sorts
// before every real date.
struct Day {
    int year = 0;
    int month = 0;
    int day = 0;
    auto operator<=>(const Day&) const = default;
};

// Uses the local time zone. tm_year counts from 1900 and tm_mon from 0, so 121 and 2 become 2021
// and 3. A time that cannot be converted gives the zero Day.
Day LocalDay(std::int64_t time) {
    const std::time_t seconds = static_cast<std::time_t>(time);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return Day();
    return Day{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

CString DateText(std::int64_t time) {
    const Day day = LocalDay(time);
    CString text;
    text.Format(L"%02d.%02d.%d", day.day, day.month, day.year);
    return text;
}

// "24.03.2021": three integers; what is missing or no number reads as 0.
Day ExpectedDay(const CString& text) {
    CKovSubStr reader;
    reader.GetInit(text, L'.');
    Day day;
    reader.Get(day.day, false);
    reader.Get(day.month, false);
    reader.Get(day.year, false);
    return day;
}

CString Translated(const wchar_t* german) { return tresk::TranslateLibraryText(german); }

bool ContainsNoCase(const CString& text, const wchar_t* part) { return kovStrUtil::FindNoCase(text, part) != nullptr; }

CString ForwardSlashed(const CString& path) { return tresk::paths::WithForwardSlashes(path); }

// Inside a development workspace the product lines' folders have their older names.
CString WorkspacePath(CString path) {
    CString workspace;
    if (!Edition::GetWorkspaceName(workspace)) return path;
    static const wchar_t* const kRenames[][2] = {
        {L"/Fentra/", L"/ProgFE/"}, {L"/Ormic/", L"/ProgOR/"}, {L"/Talvo/", L"/ProgTA/"}};
    for (const auto& rename : kRenames) {
        if (path.Find(rename[0]) >= 0) {
            path.Replace(rename[0], rename[1]);
            // At most one product folder is renamed in a path.
            break;
        }
    }
    return path;
}

// The expected files of all revisions: a later revision's date replaces an
// earlier one's for the same path.
std::map<std::wstring, CString> ExpectedFiles(const CNode& root) {
    // The map also sorts by path, which fixes the order of the report's lines.
    std::map<std::wstring, CString> expected;
    for (const CNode* revision : root.GetChildren()) {
        for (const CLeaf* leaf : revision->GetLeaves()) {
            const bool module = leaf->m_strName == L"Module";
            if (!module && leaf->m_strName != L"File") continue;
            const CString path = ForwardSlashed(kovStrUtil::GetSubStr(leaf->m_strValue, 1, L':'));
            // A Module leaf needs a folder in its path to be checked on disk; a File leaf may be a
            // bare name.
            if (path.IsEmpty() || (module && path.Find(L'/') < 0)) continue;
            // The value has the form "path:date". A later entry without a date also replaces an
            // earlier date, after which only the file's presence is checked.
            expected[std::wstring(path.View())] = kovStrUtil::GetSubStr(leaf->m_strValue, 2, L':');
        }
    }
    return expected;
}

// The file a revision path names, below the installation folder (the one
// above the revision file's folder); empty for a path that leaves it.
CFilePath InstalledFile(const CDirPath& revisionFolder, const CString& path) {
    if (CFilePath(path).IsAbsolute()) return CFilePath();
    const CDirPath installation = revisionFolder.GetParentDirPath().Normalized();
    const CFilePath file = revisionFolder.AppendFile(path).Normalized();
    // Both paths are normalized first, so ".." is resolved before the prefix is compared. With the
    // revision file in /opt/app/Support, "../Dll/a.arx" becomes /opt/app/Dll/a.arx and passes,
    // while "../../b" becomes /opt/b and is refused. The installation folder itself is refused as
    // well.
    if (file.GetLength() <= installation.GetLength() ||
        CString(file.Left(installation.GetLength())).CompareNoCase(installation) != 0) {
        return CFilePath();
    }
    return file;
}

void CompareExpectedFiles(const CNode& root, const CDirPath& revisionFolder, CString& warnings, CString& notes) {
    for (const auto& [storedPath, expectedText] : ExpectedFiles(root)) {
        const CString path = WorkspacePath(CString(storedPath.c_str()));
        const CFilePath file = InstalledFile(revisionFolder, path);
        CTime written;
        // A path that leaves the installation is reported like a file that is not there.
        if (file.IsEmpty() || !GetFileTime(file, eLastWriteTime, written)) {
            warnings.AppendFormat(L"\n  %s: %s", Translated(L"Fehlt"), path);
            continue;
        }
        if (expectedText.IsEmpty()) continue;
        const Day actual = LocalDay(written.GetTime());
        const Day expected = ExpectedDay(expectedText);
        // Whole local days are compared, so a file written at any hour of the expected day passes.
        if (actual < expected) {
            warnings.AppendFormat(L"\n  %s:  %s (%s -> %s)", Translated(L"Zu alt"), path, DateText(written.GetTime()),
                                  expectedText);
        } else if (actual > expected) {
            // Files under User-Standards may be newer because they were modified on site, so they
            // go to the notes; older ones still give a warning above.
            if (ContainsNoCase(file, L"User-Standards")) {
                notes.AppendFormat(L"\n  %s:  %s", Translated(L"modifiziert"), path);
            } else {
                warnings.AppendFormat(L"\n  %s:  %s (%s -> %s)", Translated(L"Zu neu"), path,
                                      DateText(written.GetTime()), expectedText);
            }
        }
    }
}

// The loaded modules of the installation, by kind.
void SortModules(const std::vector<tresk::regions::LoadedModule>& modules, const CString& applicationFolder,
                 Lines& applications, Lines& enablers, Lines& others) {
    const CString folder = CFilePath(ForwardSlashed(applicationFolder)).Normalized();
    for (const tresk::regions::LoadedModule& module : modules) {
        const CFilePath path = CFilePath(module.path).Normalized();
        // An empty application folder must not take part in the search; only the two fixed folder
        // names then decide.
        const bool installed = (!folder.IsEmpty() && ContainsNoCase(path, folder)) ||
                               ContainsNoCase(path, L"/ProgOR/") || ContainsNoCase(path, L"/Dll/");
        if (!installed) continue;
        const CString name = path.GetFileName();
        // Of the modules below /OrmicHost/ only those with an underscore in their name are listed.
        if (ContainsNoCase(path, L"/OrmicHost/") && name.Find(L'_') < 0) continue;
        CString line;
        line.Format(L"\n  %s (%s)", name, DateText(module.fileDate));
        if (path.IsFileExt(L"arx")) {
            applications.Add(line);
        } else if (path.IsFileExt(L"dbx")) {
            enablers.Add(line);
        } else {
            others.Add(line);
        }
    }
}

void AppendSection(CString& report, const wchar_t* title, CString lines) {
    if (lines.IsEmpty()) return;
    // Paths are relative to the revision file's folder; "Zu alt:  ../Dll/a.arx" is shown as "Zu
    // alt:  Dll/a.arx".
    lines.Replace(L":  ../", L":  ");
    report.AppendFormat(L"\n\n### %s: %s", Translated(title), lines);
}

void AppendHistory(const CNode& root, CString& report) {
    report += L"\n\n### Revisionen:";
    for (const CNode* revision : root.GetChildren()) {
        report += L"\n\n### Revision :";
        report += revision->GetStrLeafValue(nullptr, L"Name", 1, L':', L"");
        for (const CLeaf* leaf : revision->GetLeavesByName(L"Comment")) {
            CKovSubStr reader;
            // Get's result only decides whether another round follows. The paragraph just read is
            // appended either way, so the last one is not lost.
            for (bool more = reader.GetInit(leaf->m_strValue, L':'); more;) {
                CString paragraph;
                more = reader.Get(paragraph);
                report += L"\n\n" + paragraph;
            }
        }
    }
}

}  // namespace

// Builds the report from top to bottom: version, editing programs, warnings, notes, loaded modules
// and history. The file comparison and the module sorting only collect lines first, and the
// sections are appended afterwards. A revision file that cannot be read costs the comparison and
// the history, but the module lists still appear.
void GetRevisionText(const wchar_t* applicationFolder, const wchar_t* revisionFile, CString& report,
                     const CString& firstEditedWith, const CString& lastEditedWith) {
    const tresk::regions::ModuleListing listing = tresk::regions::InstalledModuleListing();
    std::vector<tresk::regions::LoadedModule> modules;
    // Without the service, or when it fails, `report` stays as it was passed in, without even a
    // version line.
    if (!listing.listModules || !listing.listModules(modules)) return;
    const CString folder(applicationFolder ? applicationFolder : L"");
    // Asked once, so that the version block and the history at the end agree even if the keys are
    // released meanwhile.
    const bool detail = tresk::regions::IsKeyHeld(VK_SHIFT) && tresk::regions::IsKeyHeld(VK_CONTROL);

    std::unique_ptr<CNode> root;
    if (revisionFile && *revisionFile) {
        // The application folder, not the revision file's own path, decides whether this counts as
        // a development build.
        root.reset(TreeItems::ReadFromFile(CFilePath(revisionFile), tresk::regions::IsDevelopmentPath(folder)));
    }
    // Null for a missing tree and for one without revisions; both show "-" as the version.
    const CNode* last = root ? root->GetLastChild() : nullptr;
    const CString version = Translated(L"Version");
    if (!last) {
        report.AppendFormat(L"%s: -", version);
    } else if (detail) {
        report.AppendFormat(L"%s: %s\n%s", version, last->GetStrLeafValue(nullptr, L"Name", 1, L':', L""),
                            last->GetStrLeafValue(nullptr, L"InternalVersion", 1, L':', L""));
    } else {
        report.AppendFormat(L"%s: %s", version, last->GetStrLeafValue(nullptr, L"Name", 1, L':', L""));
    }
    // The translated text is itself the format string, so each translation has to keep exactly one
    // %s. The same holds for the line below.
    if (!lastEditedWith.IsEmpty()) report.AppendFormat(Translated(L"\nZuletzt bearbeitet mit: %s"), lastEditedWith);
    if (!firstEditedWith.IsEmpty()) {
        report.AppendFormat(Translated(L"\nErstmalig bearbeitet mit: %s"), firstEditedWith);
    }

    CString warnings;
    CString notes;
    // A tree exists only when `revisionFile` was neither null nor empty, so it can be used here
    // unchecked.
    if (root) CompareExpectedFiles(*root, CFilePath(revisionFile).GetDirPath(), warnings, notes);
    Lines applications;
    Lines enablers;
    Lines others;
    SortModules(modules, folder, applications, enablers, others);
    AppendSection(report, L"Warnungen", warnings);
    AppendSection(report, L"Hinweise", notes);
    // The two services are separate functions; without this one the report goes on without module
    // lists.
    if (listing.appendSortedList) {
        listing.appendSortedList(report, Translated(L"Geladene Applikationen"), applications);
        listing.appendSortedList(report, Translated(L"Geladene Enabler"), enablers);
        listing.appendSortedList(report, Translated(L"Geladene Module"), others);
    }
    if (detail && root) AppendHistory(*root, report);
}
