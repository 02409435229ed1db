// The library servers the manager knows: the records read from the server
// list "serverlist.inf", kept process-wide by their key (the library root
// followed by the server's name and '/', in lower case). Everything in a
// record comes from a download, so a record is kept only when its name is one
// path component, its address is empty or http(s) and its info files are
// relative paths that stay below its library folder. Internal to the library.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

class CNode;

namespace tresk::libraryfiles {

struct LibraryServer {
    CString name;
    CString address;
    // The library root followed by the name and '/', in the root's case.
    CString folder;
    // Relative paths with '/' separators, in the list's order.
    std::vector<CString> infoFiles;
};

// The records by key, in key order.
using LibraryServers = std::map<std::wstring, LibraryServer>;

// The process-wide records.
TRESK_TESTABLE LibraryServers& KnownServers();

// The record of one server node of the list below `root` (ending with '/'):
// the first fields of its leaves "Name", "ServerAddress" and every
// "InfoFile" (a missing leaf gives an empty text); none for an unsafe record.
TRESK_TESTABLE std::optional<LibraryServer> ReadServerRecord(const CNode& node, const CString& root);

// Reads the server list file into the records (a later record of a key
// replaces the earlier one); false when the file cannot be read.
TRESK_TESTABLE bool ReadServerList(const CString& file, const CString& root, LibraryServers& servers);

// The key of a server of that name below `root`.
std::wstring ServerKey(const CString& root, const CString& name);

}  // namespace tresk::libraryfiles
