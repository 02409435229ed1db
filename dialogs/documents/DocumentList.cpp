// Collecting, naming and opening the document viewer's documents and pages.
#include <tresk/dialogs/documents/DocumentList.h>

#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include <tresk/core/files/FileListing.h>
#include <tresk/core/startup/App.h>
#include <tresk/core/translation/TranslationModule.h>
#include <tresk/online/help/HelpServers.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/NativePath.h>
#include <tresk/platform/system/OpenFileOrAddress.h>
#include <tresk/platform/system/ProcessLauncher.h>

namespace tresk::dialogs {
namespace {

// Accepts ASCII digits only, which the comparison by length and character code relies on.
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The leading digits of `name` without their leading zeros ("0" for zeros only).
std::wstring_view LeadingNumber(const CString& name) {
    // The result is a view into `name` and is valid only while that string lives unchanged.
    const std::wstring_view text(static_cast<const wchar_t*>(name), static_cast<std::size_t>(name.GetLength()));
    std::size_t end = 0;
    while (end < text.size() && IsDigit(text[end])) ++end;
    // Stopping one short of the end keeps the last digit: "007" gives "7" and "000" gives "0".
    // Without a leading digit the result is empty.
    std::size_t start = 0;
    while (start + 1 < end && text[start] == L'0') ++start;
    return text.substr(start, end - start);
}

// Both numbers must come without leading zeros, as only then is the longer one the larger: "10"
// beats "9" by length. Nothing is converted to an integer, so nothing can overflow.
int CompareNumbers(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

// Guards the address below. Callers hold it while they use the reference and hand out copies only.
std::mutex g_lock;

CString& IdeasPortal() {
    static CString address(L"https://ideas.kovena.de");
    return address;
}

}  // namespace

bool HasNumberPrefix(const CString& name) {
    if (name.IsEmpty() || !IsDigit(name[0])) return false;
    // Find gives -1 when the separator is absent, which fails the range test. Only the first
    // character has to be a digit, so "1a - Plan" counts as well as "12 - Plan".
    const int dash = name.Find(L" - ");
    return dash >= 1 && dash <= 7;
}

CString ShownDocumentName(const CString& name) {
    // The 3 is the length of the separator: in "12 - Plan" it is at 2, and the name shown starts
    // at 5.
    return HasNumberPrefix(name) ? name.Mid(name.Find(L" - ") + 3) : name;
}

// "2 - B" comes before "10 - A", which a plain text comparison would reverse. "1 - A" and "01 - B"
// are equal here, so neither is less.
bool DocumentNameLess(const CString& a, const CString& b) {
    if (!a.IsEmpty() && !b.IsEmpty() && IsDigit(a[0]) && IsDigit(b[0])) {
        return CompareNumbers(LeadingNumber(a), LeadingNumber(b)) < 0;
    }
    return a.Compare(b) < 0;
}

std::vector<CFilePath> CollectDocuments(const CArray<CDirPath>& folders, const wchar_t* pattern) {
    struct Document {
        CString name;
        CFilePath path;
    };
    std::vector<Document> documents;
    std::set<std::wstring, std::less<>> earlierNumbers;
    for (INT_PTR f = 0; f < folders.GetSize(); ++f) {
        CArray<CString> names;
        GetFileNames(folders[f], pattern, names);
        // This folder's numbers are kept apart until it is done, so two of its files may share a
        // number. With "1 - A" and "01 - B" in the first folder, both stay, and a "1 - C" in the
        // second is dropped. Names without a prefix are never dropped.
        std::set<std::wstring, std::less<>> numbers;
        for (INT_PTR i = 0; i < names.GetSize(); ++i) {
            const CString& name = names[i];
            if (HasNumberPrefix(name)) {
                const std::wstring_view number = LeadingNumber(name);
                if (earlierNumbers.find(number) != earlierNumbers.end()) continue;
                numbers.emplace(number);
            }
            documents.push_back({name, folders[f].AppendFile(name)});
        }
        earlierNumbers.merge(numbers);
    }
    // A stable insertion sort: it stays sound whatever the order of names
    // with and without numbers makes of the comparison.
    for (std::size_t i = 1; i < documents.size(); ++i) {
        // The test is strict, so equal names are not swapped and keep their folder order.
        for (std::size_t j = i; j > 0 && DocumentNameLess(documents[j].name, documents[j - 1].name); --j) {
            std::swap(documents[j], documents[j - 1]);
        }
    }
    std::vector<CFilePath> paths;
    paths.reserve(documents.size());
    for (Document& document : documents) paths.push_back(std::move(document.path));
    return paths;
}

bool OpenDocument(const CFilePath& file) {
    // An absolute path starts with a slash, so a file name that begins with a dash cannot be read
    // as an option by the opener.
    const std::string absolute = files::AbsoluteNativePath(files::NativePath(static_cast<const wchar_t*>(file)));
    if (absolute.empty()) return false;
    return processes::StartProgram({L"xdg-open", {files::FromFileName(absolute)}, L""}) != nullptr;
}

CString WebPageLanguage(const CString& uiLanguage) {
    CString language = uiLanguage;
    // The search is case-sensitive and comes before the lowering: "RU" gives "ru", while "FR" and
    // "de" both give "en". The semicolon test rejects values such as "DE;EN", which the list would
    // otherwise contain.
    if (language.IsEmpty() || language.Find(L';') >= 0 || CString(L"DE;EN;RU;").Find(language) < 0) {
        language = L"EN";
    }
    language.MakeLower();
    return language;
}

CString WebSitePage(const wchar_t* pathFormat) {
    CString path;
    // Without a translation object the language is German. The format must hold a single "%s":
    // "/%s/x" becomes "/de/x".
    const CString language = WebPageLanguage(gpLibTranslation ? gpLibTranslation->GetLanguage() : CString(L"DE"));
    path.Format(pathFormat, static_cast<const wchar_t*>(language));
    return help::WebPagesAddress() + path;
}

CString IdeasPortalAddress() {
    const std::lock_guard lock(g_lock);
    return IdeasPortal();
}

CString ReplaceIdeasPortalAddress(const CString& address) {
    const std::lock_guard lock(g_lock);
    // Reading and replacing under one lock means that no other thread's change is lost between the
    // two.
    CString before = IdeasPortal();
    IdeasPortal() = address;
    return before;
}

bool OpenWebPage(const CString& address) {
    CString scheme = address.SpanExcluding(L":");
    scheme.MakeLower();
    // SpanExcluding returns the whole text when there is no colon, so equal lengths mean no
    // scheme, and a bare "http" is refused. "HTTPS:" passes because of the lowering above.
    if (scheme.GetLength() == address.GetLength() || (scheme != L"http" && scheme != L"https")) return false;
    return processes::OpenFileOrAddress(static_cast<const wchar_t*>(address), {}, L"") != nullptr;
}

}  // namespace tresk::dialogs
