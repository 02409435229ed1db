// CPagePart: one frame of a mask page, an ordered list of print objects
// with a height, copied freely while pages are generated.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedLists.h>
#include <tresk/print/engine/PrintObject.h>

class TRESK_API CPagePart {
public:
    CPagePart() = default;
    CPagePart(const CPagePart& source);
    // Replaces the objects by copies of the source's and copies the other
    // members, except headerRegistered, which stays as it was.
    CPagePart& operator=(const CPagePart& source);
    ~CPagePart();

    // Deletes every object and empties the list.
    void RemoveObjects();

    CString name;
    int height = 0;
    // 1: a group header repeated at the top of following pages.
    int repeatHeader = 0;
    // 1: may be cut at a page break.
    int splittable = 0;
    // A page break follows.
    int breakAfter = 0;
    // Made for the last child tree of its parent.
    int lastSibling = 0;
    // The frame forces a page break.
    int pageWrap = 0;
    // On the mask's frames: a copy was registered as a repeat header.
    int headerRegistered = 0;
    int level = 0;
    CTypedPtrList<CPtrList, PRINTOBJ*> objects;
};
