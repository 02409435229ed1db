// A host program as the building-services programs are: it loads the library
// at run time, then its own module, which uses the library's services, and
// unloads both at the end.
#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

void* Load(const std::string& path, int flags) {
    void* handle = dlopen(path.c_str(), flags);
    if (!handle) std::fprintf(stderr, "cannot load %s: %s\n", path.c_str(), dlerror());
    return handle;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe");
    const std::string library = argc > 1 ? argv[1] : (program.parent_path().parent_path() / "libTreskV1.so").string();
    const std::string hostModule = (program.parent_path() / "libtresk-demo-host.so").string();

    std::printf("Loading the library %s\n", library.c_str());
    void* tresk = Load(library, RTLD_NOW | RTLD_GLOBAL);
    if (!tresk) return 1;

    std::printf("Loading the host module %s\n", hostModule.c_str());
    void* host = Load(hostModule, RTLD_NOW);
    if (!host) return 1;

    using RunFunction = int (*)();
    auto run = reinterpret_cast<RunFunction>(dlsym(host, "TreskDemoRun"));
    const int result = run ? run() : 1;

    dlclose(host);
    std::printf("Unloading the library\n");
    dlclose(tresk);
    // The library is gone from the process once its shutdown has run.
    void* stillLoaded = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    std::printf(stillLoaded ? "The library is still loaded\n" : "The library has shut down and is unloaded\n");
    if (stillLoaded) dlclose(stillLoaded);
    return result;
}
