// The proxy of an automatic-configuration file.
#include <tresk/online/connection/AutoConfigProxy.h>

namespace tresk::connection {
namespace {

// Takes the proxy out of a script by text search, without evaluating it: find the port, then walk
// back over host characters.
bool IsHostCharacter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'.' ||
           c == L'-';
}

}  // namespace

CString FindAutoConfigProxy(const CString& script) {
    const int port = script.Find(L":8080");
    if (port <= 0) return CString();
    int start = port;
    while (start > 0 && IsHostCharacter(script[start - 1])) --start;
    // For "PROXY a.b:8080", port is 9 and start stops at 6.
    if (start == 0 || start == port) return CString();
    return script.Mid(start, port - start) + L":8080";
}

}  // namespace tresk::connection
