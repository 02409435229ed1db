// CPagePart: copying and deleting the frame's objects.
#include <tresk/print/engine/PagePart.h>

// Copies a frame by making a new PRINTOBJ for every object in the source, so no two frames delete
// the same one.
CPagePart::CPagePart(const CPagePart& source) { *this = source; }

CPagePart::~CPagePart() { RemoveObjects(); }

CPagePart& CPagePart::operator=(const CPagePart& source) {
    // Without this check, RemoveObjects would delete the very objects about to be copied.
    if (this == &source) return *this;
    RemoveObjects();
    for (POSITION position = source.objects.GetHeadPosition(); position;) {
        auto* copy = new PRINTOBJ;
        *copy = *source.objects.GetNext(position);
        objects.AddTail(copy);
    }
    // Plain values follow the objects; headerRegistered is not carried over.
    name = source.name;
    height = source.height;
    repeatHeader = source.repeatHeader;
    splittable = source.splittable;
    breakAfter = source.breakAfter;
    lastSibling = source.lastSibling;
    pageWrap = source.pageWrap;
    level = source.level;
    return *this;
}

void CPagePart::RemoveObjects() {
    while (!objects.IsEmpty()) delete objects.RemoveHead();
}
