// CStList: the parts list, a list of CArticle pointers allocated with new,
// which the Excel export cuts into pieces that fit its pages.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Position.h>
#include <tresk/platform/base/TypedLists.h>

class TRESK_API CStList : public CPtrList {
public:
    // Replaces the article at `position` by copies whose texts are pieces of
    // its text: the first piece gets the free lines of the page (`rowsLeft`,
    // or a whole page of `rowsPerPage` when fewer than 5 are free), and no
    // piece more than `maxLines` lines or than the piece before it. The
    // article is unlinked, not deleted; `position` names the first piece
    // (null when the text is empty). Returns the number of pieces.
    int SplitArticle(POSITION& position, int rowsPerPage, int rowsLeft, int maxLines);
};
