// The process's registry of module resources, keyed by module handle,
// resource type and id.
#include <tresk/platform/system/Resources.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>

#include <tresk/platform/system/ModuleState.h>

namespace tresk::resources {
namespace {

// The resource types the layer registers. Other types (bitmaps, sounds) join
// this list with their bytes as the data.
enum class ResourceType { String, DialogTemplate, Icon, Bitmap };

struct ResourceKey {
    HINSTANCE module;
    ResourceType type;
    UINT id;
    auto operator<=>(const ResourceKey&) const = default;
};

// Where a resource's data lives in its module, and its size in units of the
// type (characters for strings, 16-bit units for dialog templates, bytes for
// icons).
struct ResourceData {
    const void* data;
    std::size_t size;
};

struct ResourceRegistry {
    std::mutex lock;
    std::map<ResourceKey, ResourceData> resources;
};

ResourceRegistry& Registry() {
    // Never destroyed: modules unregister from their own static destructors,
    // which may run after this file's.
    static auto* registry = new ResourceRegistry;
    return *registry;
}

HINSTANCE Normalised(HINSTANCE module) { return module ? module : GetModuleHandleW(nullptr); }

std::optional<ResourceData> Find(HINSTANCE module, ResourceType type, UINT id) {
    auto& registry = Registry();
    const std::lock_guard guard(registry.lock);
    const auto entry = registry.resources.find({Normalised(module), type, id});
    if (entry == registry.resources.end()) return std::nullopt;
    return entry->second;
}

// The text of a non-empty string resource; empty when missing.
std::wstring_view FindString(HINSTANCE module, UINT id) {
    const auto found = Find(module, ResourceType::String, id);
    if (!found) return {};
    return {static_cast<const wchar_t*>(found->data), found->size};
}

// The text of string `id` as the current module state finds it.
std::wstring_view FindStringForState(UINT id) {
    const AFX_MODULE_STATE* state = AfxGetModuleState();
    std::wstring_view text = FindString(state->m_hCurrentResourceHandle, id);
    if (!text.empty()) return text;
    for (const HINSTANCE module : state->ResourceChain()) {
        text = FindString(module, id);
        if (!text.empty()) return text;
    }
    return {};
}

// Copies at most capacity-1 characters and a terminator; returns the count.
int CopyTerminated(std::wstring_view text, wchar_t* buffer, std::size_t capacity) {
    const std::size_t copied = std::min(text.size(), capacity - 1);
    std::copy_n(text.data(), copied, buffer);
    buffer[copied] = L'\0';
    return static_cast<int>(copied);
}

}  // namespace

void RegisterStringTable(HINSTANCE module, std::span<const StringResource> table) {
    module = Normalised(module);
    auto& registry = Registry();
    const std::lock_guard guard(registry.lock);
    for (const StringResource& entry : table) {
        if (!entry.text) continue;
        registry.resources.try_emplace({module, ResourceType::String, entry.id},
                                       ResourceData{entry.text, std::wcslen(entry.text)});
    }
}

void UnregisterModule(HINSTANCE module) {
    module = Normalised(module);
    auto& registry = Registry();
    const std::lock_guard guard(registry.lock);
    std::erase_if(registry.resources, [module](const auto& entry) { return entry.first.module == module; });
}

void RegisterDialogTemplates(HINSTANCE module, std::span<const DialogTemplateResource> templates) {
    module = Normalised(module);
    auto& registry = Registry();
    const std::lock_guard guard(registry.lock);
    for (const DialogTemplateResource& entry : templates) {
        if (!entry.units || entry.count == 0) continue;
        registry.resources.try_emplace({module, ResourceType::DialogTemplate, entry.id},
                                       ResourceData{entry.units, entry.count});
    }
}

void RegisterIcons(HINSTANCE module, std::span<const IconResource> icons) {
    module = Normalised(module);
    auto& registry = Registry();
    const std::lock_guard guard(registry.lock);
    for (const IconResource& entry : icons) {
        if (!entry.bytes || entry.size == 0) continue;
        registry.resources.try_emplace({module, ResourceType::Icon, entry.id}, ResourceData{entry.bytes, entry.size});
    }
}

void RegisterBitmaps(HINSTANCE module, std::span<const BitmapResource> bitmaps) {
    module = Normalised(module);
    auto& registry = Registry();
    const std::lock_guard guard(registry.lock);
    for (const BitmapResource& entry : bitmaps) {
        if (!entry.bytes || entry.size == 0) continue;
        registry.resources.try_emplace({module, ResourceType::Bitmap, entry.id}, ResourceData{entry.bytes, entry.size});
    }
}

std::span<const unsigned char> FindBitmapResource(HINSTANCE module, UINT id) {
    const auto found = Find(module, ResourceType::Bitmap, id);
    if (!found) return {};
    return {static_cast<const unsigned char*>(found->data), found->size};
}

IconRegistration::IconRegistration(HINSTANCE module, std::span<const IconResource> icons) : m_module(module) {
    RegisterIcons(module, icons);
}

IconRegistration::~IconRegistration() { UnregisterModule(m_module); }

std::span<const unsigned char> FindIcon(HINSTANCE module, UINT id) {
    const auto found = Find(module, ResourceType::Icon, id);
    if (!found) return {};
    return {static_cast<const unsigned char*>(found->data), found->size};
}

DialogTemplateRegistration::DialogTemplateRegistration(HINSTANCE module,
                                                       std::span<const DialogTemplateResource> templates)
    : m_module(module) {
    RegisterDialogTemplates(module, templates);
}

DialogTemplateRegistration::~DialogTemplateRegistration() { UnregisterModule(m_module); }

std::span<const WORD> FindDialogTemplate(HINSTANCE module, UINT id) {
    const auto found = Find(module, ResourceType::DialogTemplate, id);
    if (!found) return {};
    return {static_cast<const WORD*>(found->data), found->size};
}

HINSTANCE FindDialogTemplateModule(UINT id) {
    const AFX_MODULE_STATE* state = AfxGetModuleState();
    if (!FindDialogTemplate(state->m_hCurrentResourceHandle, id).empty()) return state->m_hCurrentResourceHandle;
    for (const HINSTANCE module : state->ResourceChain()) {
        if (!FindDialogTemplate(module, id).empty()) return module;
    }
    // A module that made another module's resources current (the library's
    // dialog base does, for dialogs of a host) still finds its own.
    const HINSTANCE own = Normalised(state->m_hCurrentInstanceHandle);
    return FindDialogTemplate(own, id).empty() ? nullptr : own;
}

StringTableRegistration::StringTableRegistration(HINSTANCE module, std::span<const StringResource> table)
    : m_module(module) {
    RegisterStringTable(module, table);
}

StringTableRegistration::~StringTableRegistration() { UnregisterModule(m_module); }

}  // namespace tresk::resources

int LoadStringW(HINSTANCE module, UINT id, wchar_t* buffer, int bufferMax) {
    if (!buffer || bufferMax < 0) return 0;
    const std::wstring_view text = tresk::resources::FindString(module, id);
    if (bufferMax == 0) {
        if (text.empty()) return 0;
        const wchar_t* pointer = text.data();
        // The caller passed the address of a pointer variable as the buffer.
        std::memcpy(static_cast<void*>(buffer), &pointer, sizeof pointer);
        return static_cast<int>(text.size());
    }
    return tresk::resources::CopyTerminated(text, buffer, static_cast<std::size_t>(bufferMax));
}

BOOL AfxLoadString(UINT id, CString& text) {
    const std::wstring_view found = tresk::resources::FindStringForState(id);
    text = CString(found);
    return found.empty() ? FALSE : TRUE;
}

int AfxLoadString(UINT id, wchar_t* buffer, UINT maxLength) {
    if (!buffer || maxLength == 0) return 0;
    return tresk::resources::CopyTerminated(tresk::resources::FindStringForState(id), buffer, maxLength);
}
