// The web help's server addresses.
#include <tresk/online/help/HelpServers.h>

#include <mutex>

namespace tresk::help {
namespace {

// Keeps the two web help addresses as process-wide texts that several threads may read and
// replace. KnowledgeBase and WebPages hand out references, so the text behind them is read or
// written only while this lock is held, and the public functions return it by value.
std::mutex g_lock;

CString& KnowledgeBase() {
    static CString address(L"https://knowledge-base.kovena.de");
    return address;
}

CString& WebPages() {
    static CString address(L"https://www.kovena.de");
    return address;
}

CString Replace(CString& address, const CString& replacement) {
    const std::lock_guard lock(g_lock);
    CString before = address;
    address = replacement;
    return before;
}

}  // namespace

CString KnowledgeBaseAddress() {
    const std::lock_guard lock(g_lock);
    return KnowledgeBase();
}

CString WebPagesAddress() {
    const std::lock_guard lock(g_lock);
    return WebPages();
}

CString ReplaceKnowledgeBaseAddress(const CString& address) { return Replace(KnowledgeBase(), address); }

CString ReplaceWebPagesAddress(const CString& address) { return Replace(WebPages(), address); }

}  // namespace tresk::help
