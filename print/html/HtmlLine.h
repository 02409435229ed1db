// CHtmlAtom and CHtmlLine: the laid-out words of an HTML print text and the
// lines that hold them, as CHtmlDrawer builds them and page layout reads
// and cuts them.
#pragma once

#include <memory>
#include <vector>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/print/fonts/DynamicFont.h>

// One measured word.
struct TRESK_API CHtmlAtom {
    // After entity decoding; a word may keep the blank or hyphen it was cut
    // after.
    CString text;
    // Relative to the rectangle's top-left corner, set by the layout.
    int x = 0;
    int y = 0;
    // Measured at scale 1; for sub- and superscript words cy is enlarged by
    // half of itself.
    int cx = 0;
    int cy = 0;
    // A raised dot (a superscript U+25CF) centred over the word before it.
    bool dot = false;
    // A font of the cache of temporary fonts, not owned.
    CDynamicFont* font = nullptr;
};

struct TRESK_API CHtmlLine {
    // In reading order.
    std::vector<std::unique_ptr<CHtmlAtom>> atoms;
    // 0 left, 1 centred, 2 right.
    int alignment = 0;
    // Set by the layout.
    int height = 0;
};
