// Three-state check boxes on tree controls: the tree's own check box tells
// whether an item is checked at all, and the item's image (from the check-box
// image list, pictures 0, 1 and 2) tells checked from the third state.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/controls/TreeCtrl.h>
#include <tresk/platform/ui/gdi/ImageList.h>

namespace TreeCtrlHelper {

enum ECheck { eUndetermined = -1, eUnchecked = 0, eChecked = 1, eThirdState = 2 };

// The process's one check-box image list (14 by 14 pixels, white masked),
// made from bitmap resource `bitmapId` of the resource modules on the first
// call; later calls return it whatever their argument. The tree takes it as
// its normal image list.
TRESK_API CImageList* LoadCheckBoxImageList(int bitmapId);
TRESK_API ECheck GetCheck(const CTreeCtrl& tree, HTREEITEM item);
TRESK_API void SetCheck(CTreeCtrl& tree, HTREEITEM item, ECheck state);
// The next state after a click on the item's check box: 0, 1, 2, 0 ... with
// `threeStates`, else 0 and 1 in turn; an undetermined `state` counts as 0.
// The new state is stored in `state` and set on the item.
TRESK_API void OnCheckClicked(CTreeCtrl& tree, HTREEITEM item, int threeStates, ECheck& state);

}  // namespace TreeCtrlHelper
