// CWindowResizing: makes a window's child controls follow its size. It
// records where each child lay when the window was initialised, derives
// anchoring flags from those places (changeable by the window), lays the
// children out again from the recorded places on every size change, holds a
// minimum size while the user drags the frame, paints a size grip in the
// bottom-right corner and makes that corner a sizing handle. It is not a
// window: its owner hands it each of its messages first.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Map.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/PointSizeRect.h>
#include <tresk/platform/ui/window/WindowTypes.h>

class CWnd;

class TRESK_API CWindowResizing {
public:
    // The anchoring flags; they combine by OR. A control with neither
    // eAlignRight nor eAlignSize keeps its horizontal place and width, one
    // with neither eAlignBottom nor eAlignSize its vertical place and height.
    enum EAligning {
        // The left edge stays.
        eAlignLeft = 1,
        // Alone: the control moves with the right side; with eAlignLeft its
        // right edge does (it stretches).
        eAlignRight = 2,
        eAlignTop = 4,
        eAlignBottom = 8,
        // Right and bottom edges move with the size, whatever the others say.
        eAlignSize = 16,
    };

    explicit CWindowResizing(CWnd* owner = nullptr);

    void SetOwner(CWnd* owner);
    void SetMinSize(int cx, int cy);
    // Records the owner's client rectangle and each child's rectangle, and
    // derives the children's flags; flags set before are forgotten.
    void CapturePositions();
    // Replace the flags of the owner's child with the id (nothing when it has
    // none) or of a window.
    void SetAligning(UINT id, int flags);
    void SetAligning(HWND hwnd, int flags);
    // ORs flags into those of a child that has an entry already.
    void AddAligning(UINT id, int flags);
    // Gives `flags` to the group box `groupId` and to every recorded window
    // whose initial rectangle meets the group box's rectangle (with 0: the
    // owner's whole window rectangle).
    void SetAligningInGroupBox(UINT groupId, int flags);
    // Records `rect` as the window's initial rectangle; an empty one removes
    // the window, which the resizer then never moves.
    void SetInitialPos(HWND hwnd, const CRect& rect);

    // Paints the size grip into the bottom-right corner of a window that is
    // not a child window.
    static void DrawResizingCorner(CWnd* wnd);

    // To be called with each of the owner's messages before the owner's own
    // processing, which follows only while m_bCallDefault is non-zero;
    // otherwise the owner answers m_lResult.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    int m_bCallDefault = 1;
    LRESULT m_lResult = 0;

private:
    void OnInitDialog();
    void LayOut();
    void KeepMinimumSize(WPARAM edge, RECT& sizing) const;
    void HitTest(LPARAM lParam);
    bool OwnerIsPopup() const;

    CWnd* m_pOwner = nullptr;
    CMap<HWND, HWND const&, int, int const&> m_mapAligning;
    CMap<HWND, HWND const&, CRect, CRect const&> m_mapInitialPos;
    int m_nMinWidth = 0;
    int m_nMinHeight = 0;
};
