// The help manager: registration of compiled, local and web help, and the
// opening of topics.
#include <tresk/online/help/HelpManager.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <tresk/core/features/BetaCode.h>
#include <tresk/core/files/FilePath.h>
#include <tresk/core/files/FindFiles.h>
#include <tresk/core/files/Path.h>
#include <tresk/core/files/PathFunctions.h>
#include <tresk/core/registry/RegUtil.h>
#include <tresk/core/startup/App.h>
#include <tresk/core/strings/StrUtil.h>
#include <tresk/core/system/SystemFunctions.h>
#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/core/translation/TranslationModule.h>
#include <tresk/online/help/ChmView.h>
#include <tresk/online/help/HelpIndex.h>
#include <tresk/online/help/HelpServers.h>
#include <tresk/online/help/HelpWorker.h>
#include <tresk/online/help/TopicDisplay.h>
#include <tresk/online/http/CurlManager.h>
#include <tresk/platform/system/Clock.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/system/NativePath.h>
#include <tresk/platform/system/OpenFileOrAddress.h>
#include <tresk/regions/localizer/Localizer.h>

namespace {

// Keeps the process's one help manager and decides where a topic is opened. Registration fills
// either the modules of the hidden view (compiled help) or the map of ids to topics (local and web
// help), the latter possibly on the worker thread. Once that map holds a topic, OpenHelpTopic uses
// it and no longer asks the view. Web and local pages go through OpenHelpDocument, which checks
// the target before the desktop's opener gets it. Topics, topic base and main file are shared
// between threads under m_lock, and Release must join the worker before it deletes the manager.
constexpr int kIndexTimeout = 2000;
constexpr const wchar_t* kIndexName = L"index.csv";
constexpr const wchar_t* kMainPage = L"index.html";

std::mutex g_instanceLock;
// A plain pointer, so unloading does not destroy the manager: a job that g_worker still waits for
// in its destructor can go on using it.
CHelpManager* g_instance = nullptr;

// The web-help worker. Unloading the library waits for one still running,
// whose code would otherwise go with the library.
class Worker {
public:
    ~Worker() { Join(); }
    void Start(std::function<void()> job) {
        // Assigning to a thread that is still joinable would end the process, so a second start
        // first blocks until the earlier job is done.
        Join();
        m_thread = std::thread(std::move(job));
    }
    void Join() {
        if (m_thread.joinable()) m_thread.join();
    }

private:
    std::thread m_thread;
};

Worker g_worker;

// The language of local and web help: the library's display language when it
// is German or Russian, else English.
CString WebHelpLanguage() {
    CString language = gpLibTranslation ? gpLibTranslation->GetLanguage() : CString(L"DE");
    // A missing translation object and an empty language both count as German, whereas another
    // language such as "FR" ends up as "EN".
    if (language.IsEmpty()) language = L"DE";
    return language == L"DE" || language == L"RU" ? language : CString(L"EN");
}

bool IsWebAddress(const CString& text) {
    return text.Left(7).CompareNoCase(L"http://") == 0 || text.Left(8).CompareNoCase(L"https://") == 0;
}

// A file address for the desktop's opener: the native path's bytes with
// everything but unreserved characters and '/' written as "%XX".
CString FileAddress(const CString& path, const CString& anchor) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    CString address(L"file://");
    // Bytes are taken unsigned so that the shift below gives 0 to 15 even above 0x7F. A space,
    // 0x20, becomes "%20".
    for (const unsigned char byte : tresk::files::NativePath(path.View())) {
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/') {
            address += static_cast<wchar_t>(byte);
        } else {
            address += L'%';
            address += static_cast<wchar_t>(kHex[byte >> 4]);
            address += static_cast<wchar_t>(kHex[byte & 15]);
        }
    }
    if (!anchor.IsEmpty()) address += L"#" + anchor;
    return address;
}

// The real path of an existing entry; none when it cannot be resolved.
std::optional<std::string> RealPath(const CString& path) {
    const auto native = tresk::files::ResolvedNativePath(path.View());
    if (!native) return std::nullopt;
    // realpath allocates the result with malloc, so it has to be released with free.
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(native->c_str(), nullptr), &std::free);
    if (!real) return std::nullopt;
    return std::string(real.get());
}

// Whether the local file, links resolved, lies below the folder.
bool LiesBelow(const CString& file, const CString& folder) {
    const std::optional<std::string> realFile = RealPath(file);
    const std::optional<std::string> realFolder = RealPath(folder);
    // The character after the folder's length must be a slash. With the folder "/help/topics", 12
    // characters long, "/help/topics/a.html" passes, while "/help/topics2/a.html" has a '2' at
    // that place and fails.
    return realFile && realFolder && realFile->size() > realFolder->size() + 1 &&
           realFile->compare(0, realFolder->size(), *realFolder) == 0 && (*realFile)[realFolder->size()] == '/';
}

bool Open(const CString& address) {
    return tresk::processes::OpenFileOrAddress(address.View(), {}, std::wstring_view()) != nullptr;
}

// Opens a local help page, or an address of web help, with the desktop's
// opener. A local file must be a help file; with `base` it must lie below it.
bool OpenHelpDocument(const CString& target, const CString& base) {
    if (IsWebAddress(target)) {
        // The slash after the base serves the same end as in LiesBelow: an address that merely
        // begins with the same characters is refused.
        return (base.IsEmpty() || target.Left(base.GetLength() + 1) == base + L"/") && Open(target);
    }
    CString file = target;
    CString anchor;
    // The anchor is split off first, because the file type and the real path can only be tested on
    // the bare file name.
    if (const int hash = file.Find(L'#'); hash >= 0) {
        anchor = file.Mid(hash + 1);
        file = file.Left(hash);
    }
    if (!tresk::help::IsHelpFile(file) || (!base.IsEmpty() && !LiesBelow(file, base))) return false;
    return Open(FileAddress(file, anchor));
}

// A name in the private temporary folder no other download uses.
CString FreshDownloadName() {
    std::random_device random;
    CString name;
    name.Format(L"%s.%08X%08X", kIndexName, static_cast<unsigned>(GetTickCount()), static_cast<unsigned>(random()));
    return GetTempPathW().AppendFile(name);
}

}  // namespace

namespace tresk::help {

void WaitForWebHelpWorker() { g_worker.Join(); }

}  // namespace tresk::help

CHelpManager::CHelpManager() = default;

// Does not delete m_view; Release does that before it deletes the manager.
CHelpManager::~CHelpManager() = default;

CHelpManager* CHelpManager::instance() {
    const std::lock_guard lock(g_instanceLock);
    if (!g_instance) g_instance = new CHelpManager;
    return g_instance;
}

// The pointer is taken out under the lock and torn down outside it, so instance() on another
// thread need not wait for the worker. Must not run on the worker thread, which cannot join
// itself.
void CHelpManager::Release() {
    CHelpManager* manager = nullptr;
    {
        const std::lock_guard lock(g_instanceLock);
        manager = g_instance;
        g_instance = nullptr;
    }
    if (!manager) return;
    g_worker.Join();
    if (manager->m_view && ::IsWindow(manager->m_view->GetSafeHwnd())) {
        manager->m_view->DestroyWindow();
    }
    // The view goes before the manager because its destructor runs the callback that writes to the
    // manager's m_view. If DestroyWindow has already led to that callback, the pointer is null and
    // this does nothing.
    delete manager->m_view;
    delete manager;
}

int CHelpManager::RegisterHelpModules(const CDirPath& folder, const CString& mainFile) {
    // The thread hooks are process-wide: the earlier view goes before the new one hooks the keyboard.
    delete m_view;
    m_view = nullptr;
    auto view = std::make_unique<CCHMView>();
    // Without WS_VISIBLE the child window stays hidden. When creation fails, the unique_ptr frees
    // the view and m_view remains null.
    if (!view->Create(nullptr, L"k3dBaseUiHelp", WS_CHILD, CRect(), AfxGetMainWnd(), 0)) return 0;
    m_view = view.release();
    CCHMView* created = m_view;
    m_view->SetDestroyedCallback([this, created] {
        // The comparison keeps a view that is destroyed late from clearing the pointer to a newer
        // one.
        if (m_view == created) m_view = nullptr;
    });

    CDirPath helpFolder = folder.AppendSubDir(L"Help_" + CLocalizer::GetVersionName());
    if (!tresk::files::IsFolder(helpFolder.View())) helpFolder = folder.AppendSubDir(L"Help");
    // The dot stands in for a file name, since the localizer is asked with a file path; it is
    // trimmed off again afterwards.
    CString localized = CLocalizer::instance().GetLocalizedFile(CFilePath(CString(helpFolder) + L"."), true);
    localized.TrimRight(L'.');
    helpFolder = CDirPath(localized);

    CFindFiles aliasFiles(helpFolder, L"*.ali", true);
    for (CString name; aliasFiles.GetNext(name);) {
        auto module = std::make_unique<CHelpModule>();
        // A module is kept when its file could be read, even if no line in it was usable.
        if (module->ReadAliasFile(helpFolder.AppendFile(name))) m_view->AddModule(std::move(module));
    }
    CString main = helpFolder.AppendFile(mainFile);
    NormalizePath(main);
    const std::lock_guard lock(m_lock);
    m_mainFile = main;
    return 1;
}

bool CHelpManager::ReadWebIndex(const CString& file, std::map<UINT, CString>& topics) const {
    CStringList lines;
    if (!kovStrUtil::readStringlistFromFile(lines, file, 1252, false)) return false;
    for (POSITION position = lines.GetHeadPosition(); position;) {
        // Unusable lines are skipped and the last line for an id wins. The result is true for any
        // readable file, so the map may still be empty.
        if (const auto line = tresk::help::ParseIndexLine(lines.GetNext(position))) topics[line->id] = line->topic;
    }
    return true;
}

void CHelpManager::Publish(std::map<UINT, CString> topics, const CString& topicBase, const CString* mainFile) {
    // The topics and their base change under one lock, so GetHelpTopicFile cannot join a new topic
    // to the old base.
    const std::lock_guard lock(m_lock);
    for (auto& [id, topic] : topics) m_topics[id] = std::move(topic);
    m_topicBase = topicBase;
    if (mainFile) m_mainFile = *mainFile;
}

int CHelpManager::RegisterHtmlHelp(const CDirPath& folder) {
    const CString language = WebHelpLanguage();
    CString lower = language;
    lower.MakeLower();
    const CDirPath languageFolder = folder.AppendSubDir(language);
    const CString topicBase = languageFolder.AppendSubDir(lower).AppendSubDir(L"topics");
    std::map<UINT, CString> topics;
    if (!ReadWebIndex(languageFolder.AppendFile(kIndexName), topics)) {
        // Without an index only the topic base is set; topics and main file stay as they were.
        const std::lock_guard lock(m_lock);
        m_topicBase = topicBase;
        return 0;
    }
    const CString main = languageFolder.AppendFile(kMainPage);
    Publish(std::move(topics), topicBase, &main);
    return 1;
}

bool CHelpManager::RegisterWebHelp(const wchar_t* product, unsigned int version, const wchar_t* application) {
    if (CLocalizer::GetEditionName().Left(6).CompareNoCase(L"Kovena") != 0 && version > 1) return false;
    int enabled = 1;
    // The setting can only switch web help off: when the value cannot be read, registration goes
    // on.
    if (CRegUtil::GetProfileIntCurUser(enabled, CRegUtil::getEnvKeyName(false), L"EnableWebHelp") && enabled == 0) {
        return false;
    }
    CString versionText;
    if (BetaCode::Check(L"WebHelpTesting")) {
        versionText = L"testing";
    } else {
        versionText.Format(L"V%i", static_cast<int>(version));
    }
    const CString language = WebHelpLanguage();
    CString lower = language;
    lower.MakeLower();
    const CString server = tresk::help::KnowledgeBaseAddress();
    CString path;
    path.Format(L"/%s/%s/%s/", product ? product : L"", versionText.GetString(), language.GetString());
    const CString app = application ? application : L"";
    CString base = server + path;
    if (!app.IsEmpty()) base = Path::AppendPath(base, app);

    // The index goes to a fresh name in the user's private temporary folder
    // and is always fetched: no file found there is taken for it.
    const CString download = FreshDownloadName();
    if (GetTempPathW().IsEmpty() ||
        GetCurlManager(1).downloadFile(download, Path::AppendPath(base, kIndexName), false, kIndexTimeout) !=
            kovCurlManager::eOK) {
        return false;
    }
    std::map<UINT, CString> topics;
    const bool read = ReadWebIndex(download, topics);
    // Removed before the result is looked at, so the downloaded index does not stay behind when
    // reading fails.
    tresk::files::RemoveFile(download.View());
    if (!read) return false;

    const wchar_t* pages = app == L"AC" ? L"/services/knowledge-base-autocad" :
                           app == L"RV" ? L"/services/knowledge-base-revit" : nullptr;
    // For these two applications the index comes from the server but the pages from another
    // address. The server's part of the base is cut off and the rest kept: with product P, version
    // 3, German and AC, "/P/V3/DE/AC" moves behind the web-pages address, "/de" and the pages
    // path.
    if (pages) base = tresk::help::WebPagesAddress() + L"/" + lower + pages + base.Mid(server.GetLength());
    const CString main = Path::AppendPath(base, kMainPage);
    Publish(std::move(topics), Path::AppendPath(Path::AppendPath(base, lower), L"topics"), &main);
    return true;
}

void CHelpManager::RegisterWebHelpAsync(const wchar_t* product, unsigned int version, const wchar_t* application,
                                        const CDirPath& folder) {
    // The job outlives this call, so the texts are captured as strings rather than as the caller's
    // pointers. It also uses the manager itself, which is why Release joins first.
    g_worker.Start([this, product = CString(product ? product : L""), version,
                            application = CString(application ? application : L""), folder = CDirPath(folder)] {
        if (!RegisterWebHelp(product, version, application)) RegisterHtmlHelp(folder);
    });
}

// Takes m_lock itself, and a std::mutex is not recursive, so no caller may hold it already.
// Nothing here removes topics, so once true it stays true for this manager.
bool CHelpManager::IsWebOrHtmlMode() const {
    const std::lock_guard lock(m_lock);
    return !m_topics.empty();
}

int CHelpManager::GetHelpTopicFile(unsigned int id, CString& path) const {
    const std::lock_guard lock(m_lock);
    const auto found = m_topics.find(id);
    if (found == m_topics.end()) return 0;
    path = Path::AppendPath(m_topicBase, found->second);
    return 1;
}

int CHelpManager::OpenHelpTopic(unsigned int id, bool developerCopy) {
    if (id == 0) return 0;
    if (developerCopy && BetaCode::Check(L"DEVELOPER_TOOLS")) {
        CString text;
        text.Format(L"%u", id);
        WriteTextToClipboard(nullptr, text);
    }
    if (IsWebOrHtmlMode()) {
        CString path;
        // In this mode an id without a topic fails outright; the compiled modules are not tried.
        if (!GetHelpTopicFile(id, path)) return 0;
        CString base;
        {
            // The base is copied and the lock released before the page is opened, so a slow opener
            // does not hold up registration.
            const std::lock_guard lock(m_lock);
            base = m_topicBase;
        }
        return OpenHelpDocument(path, base) ? 1 : 0;
    }
    if (!m_view) return 0;
    // When the id itself cannot be shown, the one with its low 16 bits cleared is tried:
    // 0x00020015 falls back to 0x00020000.
    return m_view->ShowTopic(id) || m_view->ShowTopic(id & 0xFFFF0000u) ? 1 : 0;
}

int CHelpManager::OpenMainHelpTopic() {
    CString main;
    {
        const std::lock_guard lock(m_lock);
        main = m_mainFile;
    }
    // Compiled help is tried first, through the module named like the main file. A missing module,
    // or a main topic id of 0, which OpenHelpTopic refuses, leads on to opening the main file
    // itself, and the message appears only when that fails too.
    if (!IsWebOrHtmlMode() && !CFilePath(main).IsFileExt(L"html") && m_view) {
        const CHelpModule* module = m_view->FindModule(CFilePath(main).GetShortFileName());
        if (module && OpenHelpTopic(module->MainTopicId(), true)) return 1;
    }
    if (!main.IsEmpty() && OpenHelpDocument(main, CString())) return 1;
    tresk::messages::ShowBox(tresk::TranslateLibraryText(L"Online-Hilfe konnte nicht gefunden werden!"),
                             MB_OK | MB_ICONERROR);
    return 0;
}

// Empties the view but keeps it; topics of local and web help are not touched.
void CHelpManager::UnregisterHelpModules() {
    if (m_view) m_view->RemoveModules();
}

