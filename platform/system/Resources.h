// Resources compiled into a module and registered under the module's handle
// when it loads: string tables and dialog templates. Lookups follow the
// framework's rules (the current resource handle first, then the resource
// chain).
#pragma once

#include <span>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/system/Module.h>

struct StringResource {
    UINT id;
    const wchar_t* text;
};

// A dialog template: its 16-bit units in the original platform's binary
// layout (standard or extended).
struct DialogTemplateResource {
    UINT id;
    const WORD* units;
    std::size_t count;
};

// An icon: the bytes of an icon file (one or more images of several sizes).
struct IconResource {
    UINT id;
    const unsigned char* bytes;
    std::size_t size;
};

// A bitmap: the bytes of a bitmap file (BMP, or any image file the window
// layer reads).
struct BitmapResource {
    UINT id;
    const unsigned char* bytes;
    std::size_t size;
};

// A resource name that is a number: its value, in a pointer, below 0x10000.
inline const wchar_t* MAKEINTRESOURCEW(UINT_PTR id) {
    return reinterpret_cast<const wchar_t*>(static_cast<UINT_PTR>(static_cast<WORD>(id)));
}
#define MAKEINTRESOURCE(id) MAKEINTRESOURCEW(id)
inline bool IS_INTRESOURCE(const void* name) { return (reinterpret_cast<UINT_PTR>(name) >> 16) == 0; }

namespace tresk::resources {

// Registers a module's strings. The texts are not copied: they must stay
// valid until the module is unregistered (static data of the module). An id
// the module has already registered keeps its first text; the null handle
// names the program.
TRESK_TESTABLE void RegisterStringTable(HINSTANCE module, std::span<const StringResource> table);
// Forgets every resource registered under the module's handle.
TRESK_TESTABLE void UnregisterModule(HINSTANCE module);

// Registers a string table under the handle of the module that holds the
// object, for as long as the module stays loaded.
class TRESK_API StringTableRegistration {
public:
    StringTableRegistration(HINSTANCE module, std::span<const StringResource> table);
    ~StringTableRegistration();
    StringTableRegistration(const StringTableRegistration&) = delete;
    StringTableRegistration& operator=(const StringTableRegistration&) = delete;

private:
    HINSTANCE m_module;
};

// Registers a module's dialog templates; the units are not copied and must
// stay valid until the module is unregistered. An id the module has already
// registered keeps its first template.
TRESK_TESTABLE void RegisterDialogTemplates(HINSTANCE module, std::span<const DialogTemplateResource> templates);

class TRESK_API DialogTemplateRegistration {
public:
    DialogTemplateRegistration(HINSTANCE module, std::span<const DialogTemplateResource> templates);
    ~DialogTemplateRegistration();
    DialogTemplateRegistration(const DialogTemplateRegistration&) = delete;
    DialogTemplateRegistration& operator=(const DialogTemplateRegistration&) = delete;

private:
    HINSTANCE m_module;
};

// Registers a module's icons; the bytes are not copied and must stay valid
// until the module is unregistered. An id the module has already registered
// keeps its first icon.
TRESK_TESTABLE void RegisterIcons(HINSTANCE module, std::span<const IconResource> icons);

class TRESK_API IconRegistration {
public:
    IconRegistration(HINSTANCE module, std::span<const IconResource> icons);
    ~IconRegistration();
    IconRegistration(const IconRegistration&) = delete;
    IconRegistration& operator=(const IconRegistration&) = delete;

private:
    HINSTANCE m_module;
};

// Registers a module's bitmaps as RegisterIcons does its icons; they leave
// with the module's other resources.
TRESK_TESTABLE void RegisterBitmaps(HINSTANCE module, std::span<const BitmapResource> bitmaps);
// The bytes of the module's bitmap `id`; empty when it has none.
std::span<const unsigned char> FindBitmapResource(HINSTANCE module, UINT id);

// The bytes of the module's icon `id`; empty when it has none.
std::span<const unsigned char> FindIcon(HINSTANCE module, UINT id);

// The units of the module's dialog template `id`; empty when it has none.
std::span<const WORD> FindDialogTemplate(HINSTANCE module, UINT id);
// The module a dialog with template `id` is made from: the current module
// state's resource handle when it has the template, else the first module of
// the state's resource chain that has it, else the state's own module; null
// when none has it.
TRESK_TESTABLE HINSTANCE FindDialogTemplateModule(UINT id);

}  // namespace tresk::resources

#define TRESK_RESOURCES_CONCAT_(a, b) a##b
#define TRESK_RESOURCES_NAME_(line) TRESK_RESOURCES_CONCAT_(treskStringTable_, line)
// Put in one source file of a module, at namespace scope, with an array of
// StringResource: the module's strings are registered when it loads.
#define TRESK_REGISTER_STRING_TABLE(table)                                             \
    [[maybe_unused]] static const ::tresk::resources::StringTableRegistration      \
        TRESK_RESOURCES_NAME_(__LINE__)(TRESK_THIS_MODULE(), (table))

#define TRESK_DIALOG_TEMPLATES_NAME_(line) TRESK_RESOURCES_CONCAT_(treskDialogTemplates_, line)
// Put in one source file of a module, at namespace scope, with an array of
// DialogTemplateResource: the module's dialog templates are registered when
// it loads.
#define TRESK_REGISTER_DIALOG_TEMPLATES(table)                                          \
    [[maybe_unused]] static const ::tresk::resources::DialogTemplateRegistration      \
        TRESK_DIALOG_TEMPLATES_NAME_(__LINE__)(TRESK_THIS_MODULE(), (table))

#define TRESK_ICONS_NAME_(line) TRESK_RESOURCES_CONCAT_(treskIcons_, line)
// Put in one source file of a module, at namespace scope, with an array of
// IconResource: the module's icons are registered when it loads.
#define TRESK_REGISTER_ICONS(icons)                                                      \
    [[maybe_unused]] static const ::tresk::resources::IconRegistration               \
        TRESK_ICONS_NAME_(__LINE__)(TRESK_THIS_MODULE(), (icons))

// Loads string `id` of the module. With bufferMax > 0 the text is copied
// (cut to bufferMax-1 characters) and terminated, and its length returned.
// With bufferMax 0, `buffer` is taken as the address of a `const wchar_t*`
// that receives a read-only pointer to the text itself (not necessarily
// terminated), and the text's full length is returned. 0 when the string is
// missing or empty, for a null buffer or a negative bufferMax.
TRESK_API int LoadStringW(HINSTANCE module, UINT id, wchar_t* buffer, int bufferMax);

// Loads string `id` from the current module state's resource handle, else from
// the modules of its resource chain. FALSE, with `text` emptied, when no
// module has a non-empty string of that id.
TRESK_API BOOL AfxLoadString(UINT id, CString& text);
// The same into a buffer of maxLength characters: the text is cut to
// maxLength-1 characters and terminated; returns the length copied (0 when
// missing, with the buffer emptied).
TRESK_API int AfxLoadString(UINT id, wchar_t* buffer, UINT maxLength);
