// Fuzz target for the dialog-template reader and writer, in both binary
// layouts. A template that reads must write units that read again to the
// same template and write the same units, and the written template cut by
// one unit must be refused; any input may be refused, but never read past.
//
// Input: the template's 16-bit units, little-endian.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include <tresk/platform/ui/dialogs/DialogTemplate.h>

namespace {

using tresk::ui::DialogItemTemplate;
using tresk::ui::DialogTemplate;
using tresk::ui::TemplateName;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "dialog template fuzz: %s\n", what);
    std::abort();
}

bool Same(const TemplateName& a, const TemplateName& b) {
    return a.isNumber == b.isNumber && (a.isNumber ? a.number == b.number : a.text == b.text);
}

bool Same(const DialogItemTemplate& a, const DialogItemTemplate& b) {
    return a.helpId == b.helpId && a.style == b.style && a.exStyle == b.exStyle && a.x == b.x && a.y == b.y &&
           a.cx == b.cx && a.cy == b.cy && a.id == b.id && Same(a.className, b.className) && Same(a.title, b.title) &&
           a.creationData == b.creationData;
}

bool Same(const DialogTemplate& a, const DialogTemplate& b) {
    if (a.extended != b.extended || a.helpId != b.helpId || a.style != b.style || a.exStyle != b.exStyle ||
        a.x != b.x || a.y != b.y || a.cx != b.cx || a.cy != b.cy || !Same(a.menu, b.menu) ||
        !Same(a.className, b.className) || a.title != b.title || a.pointSize != b.pointSize ||
        a.weight != b.weight || a.italic != b.italic || a.charSet != b.charSet || a.typeface != b.typeface ||
        a.items.size() != b.items.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        if (!Same(a.items[i], b.items[i])) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exact-size copy, so that reading past the end is caught.
    std::vector<WORD> units(size / 2);
    if (!units.empty()) std::memcpy(units.data(), data, units.size() * sizeof(WORD));
    const auto read = tresk::ui::ReadDialogTemplate(std::span<const WORD>(units));
    if (!read) return 0;

    const std::vector<WORD> written = tresk::ui::WriteDialogTemplate(*read);
    if (written.size() > units.size()) Fail("the written template is longer than what was read");
    const auto again = tresk::ui::ReadDialogTemplate(std::span<const WORD>(written));
    if (!again) Fail("a written template does not read");
    if (!Same(*read, *again)) Fail("reading what was written gives another template");
    if (tresk::ui::WriteDialogTemplate(*again) != written) Fail("writing again gives other units");
    const auto fromMemory = tresk::ui::ReadDialogTemplate(reinterpret_cast<const DLGTEMPLATE*>(written.data()));
    if (!fromMemory || !Same(*read, *fromMemory)) Fail("the template read from memory differs");

    const std::span<const WORD> cut(written.data(), written.size() - 1);
    std::vector<WORD> cutCopy(cut.begin(), cut.end());
    if (tresk::ui::ReadDialogTemplate(std::span<const WORD>(cutCopy))) Fail("a template cut short was read");
    // The input holds the template at its start: cut where the written one
    // ends, it still reads, and a unit shorter it does not.
    if (!tresk::ui::ReadDialogTemplate(std::span<const WORD>(units.data(), written.size()))) {
        Fail("the input cut after its template does not read");
    }
    if (tresk::ui::ReadDialogTemplate(std::span<const WORD>(units.data(), written.size() - 1))) {
        Fail("the input cut inside its template was read");
    }
    return 0;
}
