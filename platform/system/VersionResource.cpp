// The process's version records, keyed by module handle. A file is matched
// to a module by device and inode, so any spelling of its path finds it.
#include <tresk/platform/system/VersionResource.h>

#include <map>
#include <mutex>
#include <vector>

#include <tresk/platform/system/Files.h>

namespace tresk::resources {
namespace {

struct VersionRegistry {
    std::mutex lock;
    std::map<HINSTANCE, VS_FIXEDFILEINFO> records;
};

VersionRegistry& Registry() {
    // Never destroyed: modules unregister from their own static destructors,
    // which may run after this file's.
    static auto* registry = new VersionRegistry;
    return *registry;
}

HINSTANCE Normalised(HINSTANCE module) { return module ? module : GetModuleHandleW(nullptr); }

}  // namespace

void RegisterVersionInfo(HINSTANCE module, const VS_FIXEDFILEINFO& info) {
    VersionRegistry& registry = Registry();
    const std::lock_guard guard(registry.lock);
    registry.records[Normalised(module)] = info;
}

void UnregisterVersionInfo(HINSTANCE module) {
    VersionRegistry& registry = Registry();
    const std::lock_guard guard(registry.lock);
    registry.records.erase(Normalised(module));
}

std::optional<VS_FIXEDFILEINFO> VersionInfoOfFile(std::wstring_view path) {
    const auto file = files::GetStatus(path);
    if (!file || !file->isRegular) return std::nullopt;
    std::vector<std::pair<HINSTANCE, VS_FIXEDFILEINFO>> records;
    {
        VersionRegistry& registry = Registry();
        const std::lock_guard guard(registry.lock);
        records.assign(registry.records.begin(), registry.records.end());
    }
    for (const auto& [module, info] : records) {
        const auto moduleFile = files::GetStatus(modules::ModuleFilePath(module).View());
        if (moduleFile && moduleFile->device == file->device && moduleFile->inode == file->inode) return info;
    }
    return std::nullopt;
}

VersionInfoRegistration::VersionInfoRegistration(HINSTANCE module, const VS_FIXEDFILEINFO& info)
    : m_module(module) {
    RegisterVersionInfo(module, info);
}

VersionInfoRegistration::~VersionInfoRegistration() { UnregisterVersionInfo(m_module); }

}  // namespace tresk::resources
