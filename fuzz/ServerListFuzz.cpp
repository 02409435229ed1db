// Fuzz target for downloaded server lists: every record kept must name one
// folder below the library root and info files below that folder, and its
// address must be empty or a web address.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <tresk/platform/base/String.h>

#include <tresk/online/archives/MemberNames.h>
#include <tresk/online/libraryfiles/LibraryServers.h>

#include "ScratchFile.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "server list fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tresk::fuzzing::ScratchFile file;
    const CString root = L"/lib/";
    const CString& path = file.Write(std::string_view(reinterpret_cast<const char*>(data), size));
    tresk::libraryfiles::LibraryServers servers;
    (void)tresk::libraryfiles::ReadServerList(path, root, servers);
    for (const auto& [key, server] : servers) {
        if (!tresk::archives::PathBelow(root, server.name.View())) Fail("a server folder lies outside the root");
        if (server.folder != root + server.name + L'/') Fail("the folder is not the root and the name");
        CString scheme = server.address.Left(8);
        scheme.MakeLower();
        if (!server.address.IsEmpty() && !scheme.View().starts_with(L"http://") && scheme != L"https://") {
            Fail("an address of another scheme was kept");
        }
        for (const CString& infoFile : server.infoFiles) {
            if (!tresk::archives::MemberTarget(server.folder, infoFile.View())) Fail("an info file leaves its folder");
        }
    }
    return 0;
}
