// Fuzz target for the data files of the regions: the first byte chooses a
// region map, an edition file, a language-filter file or a revision file,
// the rest is the file's content. Every merged "Files" field must lie in the
// map folder or be an absolute path the map names itself (rooted at either
// separator, or with a drive letter).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <tresk/core/strings/StrUtil.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/regions/editions/Edition.h>
#include <tresk/regions/editions/EditionServices.h>
#include <tresk/regions/langfilter/LangFilter.h>
#include <tresk/regions/localizer/Localizer.h>
#include <tresk/regions/revision/Revision.h>

namespace {

// A temporary folder laid out like an installed program, shared by all inputs of one process. The
// constructor also sets the registry variables, so it has to run before library code reads them;
// the destructor deletes the folder with all that the readers left in it.
class Installation {
public:
    Installation() {
        const char* base = std::getenv("TMPDIR");
        // TMPDIR counts only as an absolute path; unset, empty or relative, it gives way to /tmp.
        // mkdtemp overwrites the six X in place, hence the writable string.
        std::string pattern = std::string(base && base[0] == '/' ? base : "/tmp") + "/tresk-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        m_folder = pattern;
        std::filesystem::create_directories(m_folder / "app/Support");
        // The registry of the fuzzer is its own.
        ::setenv("TRESK_USER_REGISTRY", (m_folder / "user.db").c_str(), 1);
        ::setenv("TRESK_MACHINE_REGISTRY", (m_folder / "machine.db").c_str(), 1);
    }
    ~Installation() {
        std::error_code ignored;
        // The error_code overload reports a failed removal without throwing, which in a destructor
        // would end the process.
        std::filesystem::remove_all(m_folder, ignored);
    }
    CString Write(const char* relative, std::string_view bytes) const {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a reader opens the path returned below. Truncation drops the content of an
        // earlier, longer input under the same name.
        std::ofstream(m_folder / relative, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return Path(relative);
    }
    CString Path(const char* relative) const {
        return CString(tresk::files::FromFileName((m_folder / relative).native()).c_str());
    }

private:
    std::filesystem::path m_folder;
};

void CheckFilesOfRegion(const CNode& region, const CString& mapFolder) {
    const CNode* files = region.FindChild(L"Files", nullptr, false);
    if (!files) return;
    for (const CLeaf* leaf : files->GetLeaves()) {
        for (int field = 1; field <= 2; ++field) {
            const CString path = kovStrUtil::GetSubStr(leaf->m_strValue, field, L':');
            if (path.IsEmpty() || path[0] == L'/' || path[0] == L'\\') continue;
            // Fields are cut at ':', so a drive colon gets here only from its escaped form, U+00AE
            // in the record.
            if (path.GetLength() > 1 && path[1] == L':') continue;
            if (path.Left(mapFolder.GetLength()) != mapFolder || path.Find(L"/../") >= 0) std::abort();
        }
    }
}

// The map must be on disk before init is given the program folder. The token of each region found
// then drives both the node check and the switch.
void ReadRegionMap(const Installation& installation, std::string_view content) {
    installation.Write("app/Support/Map_Fuzz.Region", content);
    CLocalizer& localizer = CLocalizer::instance();
    localizer.init(CDirPath(installation.Path("app/")));
    CStringList regions;
    localizer.GetAvailableRegions(regions);
    for (POSITION position = regions.GetHeadPosition(); position;) {
        const CString token = kovStrUtil::GetSubStr(regions.GetNext(position), 1, L':');
        if (const CNode* region = localizer.GetRegionsNodeFor(token)) {
            CheckFilesOfRegion(*region, installation.Path("app/Support/"));
        }
        // Tried even when the token has no node, so that switching to such a region is exercised
        // too.
        localizer.changeRegionTo(token, false);
    }
    // These lookups run with the region switched to last, or with none switched to if the list was
    // empty.
    localizer.GetLocalizedString(L"Key");
    int number = 0;
    localizer.GetLocalizedVariable(L"Key", number);
    // The localizer is shared through instance(), so it is ended here to let the next input start
    // with a new one.
    CLocalizer::destroy();
}

void ReadEditionFile(const Installation& installation, std::string_view content) {
    const CString file = installation.Write("app/Support/data.ppd", content);
    Edition::LoadData(CFilePath(file), L"FuzzEdition", nullptr);
    Edition::GetVersionNr();
    Edition::CheckVersionInEditionFile(CFilePath(file));
}

void ReadFilterFile(const Installation& installation, std::string_view content) {
    const CString file = installation.Write("app/filter.lng", content);
    CLangFilter filter;
    // Features are loaded only after Init accepts the file, but the language check below also runs
    // on a filter that refused it.
    if (filter.Init(CFilePath(file), L"Product25")) filter.LoadFeatures();
    CString code = L"FR";
    filter.CheckLanguage(code, CLangFilter::eDisplay);
    CStringList regions;
    regions.AddTail(CString(L"DEU:Deutschland:x"));
    filterRegions(&regions, file, L"Product25");
}

void ReadRevisionFile(const Installation& installation, std::string_view content) {
    const CString file = installation.Write("app/Support/rev.prd", content);
    CString report;
    GetRevisionText(installation.Path("app/"), file, report, L"", L"");
    // The report must hold some text even for a malformed or empty file.
    if (report.IsEmpty()) std::abort();
    CString name;
    double version = 0;
    double internal = 0;
    GetVersionInfo(file, name, version, internal);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The statics are set up on the first call only, the folder and its registry variables ahead
    // of the hooks.
    static const Installation installation;
    static const auto silence = tresk::messages::SetSink([](const CString&, const CString&, UINT) {});
    // Answers a choice without a dialog: the first item, or -1 when there is none.
    static const auto choice = tresk::regions::SetStringChoice(
        [](const CStringArray& items, const CString&, const wchar_t*, int, CWnd*) { return items.IsEmpty() ? -1 : 0; });
    static const auto keys = tresk::regions::SetKeyHeldQuery([](int) { return true; });
    if (size == 0) return 0;
    // The empty input has returned by now, so size - 1 cannot wrap; a single byte gives an empty
    // file.
    const std::string_view content(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The remainder picks the reader: a first byte of 6 gives 2, the filter file.
    switch (data[0] % 4) {
        case 0: ReadRegionMap(installation, content); break;
        case 1: ReadEditionFile(installation, content); break;
        case 2: ReadFilterFile(installation, content); break;
        default: ReadRevisionFile(installation, content); break;
    }
    return 0;
}
