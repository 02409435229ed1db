// The registry of window classes: the built-in ones, registered on first use,
// and those the program registers.
#include <tresk/platform/ui/window/WindowClass.h>

#include <map>
#include <mutex>
#include <string_view>

#include <tresk/platform/base/Characters.h>
#include <tresk/platform/system/Resources.h>
#include <tresk/platform/base/Formatter.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowRecord.h>
#include <tresk/platform/ui/window/WindowStyles.h>

namespace tresk::ui {
namespace {

// Orders class names without regard to case, so spellings that differ in case alone are one key:
// once "Grid" is registered, "GRID" finds it and cannot be registered again.
struct NoCaseLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const { return text::CompareNoCase(a, b) < 0; }
};

// Both maps point at the same class objects and must change together under `lock`. Generated atoms
// start at 0xC000, above the fixed ones below, and UnregisterClassW relies on that border.
struct ClassRegistry {
    std::mutex lock;
    std::map<std::wstring, std::shared_ptr<const WindowClass>, NoCaseLess> byName;
    std::map<ATOM, std::shared_ptr<const WindowClass>> byAtom;
    ATOM nextAtom = 0xC000;
};

// The atoms that dialog templates name the system controls by.
constexpr ATOM kButtonAtom = 0x80;
constexpr ATOM kEditAtom = 0x81;
constexpr ATOM kStaticAtom = 0x82;
constexpr ATOM kListBoxAtom = 0x83;
constexpr ATOM kComboBoxAtom = 0x85;
constexpr ATOM kDialogAtom = 0x8002;

// Fills both maps and replaces an entry of the same name or atom without asking, so a caller
// checks for duplicates first. The caller also holds the lock, except while Registry() builds an
// object that no other thread can see yet. Atom 0 asks for the next generated one.
void Add(ClassRegistry& registry, WindowClass windowClass, ATOM atom) {
    windowClass.atom = atom ? atom : registry.nextAtom++;
    auto shared = std::make_shared<const WindowClass>(std::move(windowClass));
    registry.byAtom[shared->atom] = shared;
    registry.byName[shared->name] = shared;
}

ClassRegistry& Registry() {
    static auto* registry = [] {
        auto* created = new ClassRegistry;
        Add(*created, DialogClass(), kDialogAtom);
        Add(*created, ButtonClass(), kButtonAtom);
        Add(*created, EditClass(), kEditAtom);
        Add(*created, StaticClass(), kStaticAtom);
        Add(*created, ListBoxClass(), kListBoxAtom);
        Add(*created, ComboBoxClass(), kComboBoxAtom);
        // The classes from here on take the generated atoms 0xC000 to 0xC006, so the program's
        // first class gets 0xC007. Their atoms do not set them apart from the program's classes,
        // which is why UnregisterClassW looks at `createWidget` as well.
        Add(*created, ListViewClass(), 0);
        Add(*created, ProgressClass(), 0);
        Add(*created, RichEditClass(), 0);
        Add(*created, TabControlClass(), 0);
        Add(*created, ToolBarClass(), 0);
        Add(*created, ToolTipClass(), 0);
        Add(*created, TreeViewClass(), 0);
        return created;
    }();
    return *registry;
}

// Needs the registry's lock held. A pointer value in the range of integer resources is read as an
// atom, so 0x81 finds the edit class; anything else is read as a name.
std::shared_ptr<const WindowClass> FindLocked(ClassRegistry& registry, const wchar_t* nameOrAtom) {
    if (!nameOrAtom) return nullptr;
    if (IS_INTRESOURCE(nameOrAtom)) {
        const auto found = registry.byAtom.find(static_cast<ATOM>(reinterpret_cast<UINT_PTR>(nameOrAtom)));
        return found == registry.byAtom.end() ? nullptr : found->second;
    }
    const auto found = registry.byName.find(nameOrAtom);
    return found == registry.byName.end() ? nullptr : found->second;
}

}  // namespace

// The result shares ownership, so its holder can go on using the class after it has been
// unregistered.
std::shared_ptr<const WindowClass> FindWindowClass(const wchar_t* nameOrAtom) {
    auto& registry = Registry();
    const std::lock_guard guard(registry.lock);
    return FindLocked(registry, nameOrAtom);
}

}  // namespace tresk::ui

using tresk::ui::WindowClass;

ATOM RegisterClassExW(const WNDCLASSEXW* windowClass) {
    // A class name in the integer resource range would later be looked up as an atom. A negative
    // window extra would turn into a huge size when CreateWindowExW allocates the extra bytes.
    if (!windowClass || !windowClass->lpfnWndProc || !windowClass->lpszClassName ||
        IS_INTRESOURCE(windowClass->lpszClassName) || !*windowClass->lpszClassName || windowClass->cbWndExtra < 0 ||
        windowClass->cbClsExtra < 0) {
        return 0;
    }
    auto& registry = tresk::ui::Registry();
    const std::lock_guard guard(registry.lock);
    if (registry.byName.count(windowClass->lpszClassName)) return 0;
    WindowClass entry;
    entry.name = windowClass->lpszClassName;
    entry.style = windowClass->style;
    entry.procedure = windowClass->lpfnWndProc;
    entry.classExtra = windowClass->cbClsExtra;
    entry.windowExtra = windowClass->cbWndExtra;
    entry.instance = windowClass->hInstance;
    entry.icon = windowClass->hIcon;
    entry.cursor = windowClass->hCursor;
    entry.background = windowClass->hbrBackground;
    if (windowClass->lpszMenuName && !IS_INTRESOURCE(windowClass->lpszMenuName)) entry.menuName = windowClass->lpszMenuName;
    tresk::ui::Add(registry, std::move(entry), 0);
    // `entry` has been moved from, so the atom is read back from the registry, still under the
    // same lock.
    return registry.byName[windowClass->lpszClassName]->atom;
}

ATOM RegisterClassW(const WNDCLASSW* windowClass) {
    if (!windowClass) return 0;
    const WNDCLASSEXW extended{sizeof(WNDCLASSEXW),         windowClass->style,         windowClass->lpfnWndProc,
                               windowClass->cbClsExtra,     windowClass->cbWndExtra,    windowClass->hInstance,
                               windowClass->hIcon,          windowClass->hCursor,       windowClass->hbrBackground,
                               windowClass->lpszMenuName,   windowClass->lpszClassName, nullptr};
    return RegisterClassExW(&extended);
}

BOOL UnregisterClassW(const wchar_t* className, HINSTANCE instance) {
    auto& registry = tresk::ui::Registry();
    const std::lock_guard guard(registry.lock);
    const auto found = tresk::ui::FindLocked(registry, className);
    // The built-in classes cannot go.
    if (!found || found->createWidget || found->atom < 0xC000 || found->instance != instance) return FALSE;
    // `found` keeps the class alive through both erasures, the second of which uses its name as
    // the key. Existing windows hold the class too and keep working.
    registry.byAtom.erase(found->atom);
    registry.byName.erase(found->name);
    return TRUE;
}

// The name handed out points into the registered class and is not a copy, so it must not be used
// after the class is gone.
BOOL GetClassInfoW(HINSTANCE, const wchar_t* className, WNDCLASSW* windowClass) {
    const auto found = tresk::ui::FindWindowClass(className);
    if (!found || !windowClass) return FALSE;
    *windowClass = WNDCLASSW{found->style,    found->procedure, found->classExtra,    found->windowExtra,
                             found->instance, found->icon,      found->cursor,        found->background,
                             nullptr,         found->name.c_str()};
    return TRUE;
}

int GetClassNameW(HWND hWnd, wchar_t* className, int maxCount) {
    const auto record = tresk::ui::FindWindowRecord(hWnd);
    if (!record || !className || maxCount <= 0) return 0;
    const std::wstring& name = record->windowClass->name;
    // One place is kept for the terminator: with `maxCount` 4, a name of six letters gives three
    // letters and the return value 3.
    const int copied = std::min(static_cast<int>(name.size()), maxCount - 1);
    std::copy_n(name.data(), copied, className);
    className[copied] = L'\0';
    return copied;
}

const wchar_t* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
    std::wstring name;
    const tresk::format::Argument arguments[] = {
        tresk::format::MakeArgument(classStyle), tresk::format::MakeArgument(reinterpret_cast<ULONGLONG>(cursor)),
        tresk::format::MakeArgument(reinterpret_cast<ULONGLONG>(background)),
        tresk::format::MakeArgument(reinterpret_cast<ULONGLONG>(icon))};
    // The name is made from the arguments, so equal arguments lead to the same class: style 3 with
    // three null handles gives "Afx:3:0:0:0".
    tresk::format::AppendFormatted(name, L"Afx:%x:%llx:%llx:%llx", arguments);
    auto& registry = tresk::ui::Registry();
    {
        const std::lock_guard guard(registry.lock);
        const auto found = registry.byName.find(name);
        if (found != registry.byName.end()) return found->second->name.c_str();
    }
    // RegisterClassW takes the registry's lock itself, and the mutex is not recursive, so the
    // block above has to end first. Should another thread register the name in between, this
    // registration fails and the lookup below returns that thread's class.
    const WNDCLASSW windowClass{classStyle, DefWindowProcW, 0, 0, nullptr, icon, cursor, background, nullptr,
                                name.c_str()};
    RegisterClassW(&windowClass);
    const auto found = tresk::ui::FindWindowClass(name.c_str());
    return found ? found->name.c_str() : nullptr;
}
