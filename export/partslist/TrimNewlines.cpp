// Line feeds around an article's text.
#include <tresk/export/partslist/TrimNewlines.h>

void TrimNewlines(CString& text) {
    text.TrimLeft(L'\n');
    text.TrimRight(L'\n');
}
