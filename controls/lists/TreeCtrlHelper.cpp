/*
 * Keeps an item's three-state check in two places, the tree's own check flag and the item's image
 * index, and reads it back from both. A click goes through OnCheckClicked, which reads the state
 * with GetCheck, advances it and writes it with SetCheck. The values of ECheck double as image
 * indexes, so the pictures in the loaded bitmap must stand in that order.
 */
#include <tresk/controls/lists/TreeCtrlHelper.h>

#include <tresk/platform/system/ModuleState.h>
#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/gdi/Gdi.h>
#include <tresk/platform/ui/gdi/Icons.h>

namespace TreeCtrlHelper {
namespace {

constexpr int kCheckBoxSize = 14;
constexpr COLORREF kMaskColor = 0xFFFFFF;

// The first resource module that has bitmap `id`: the current resource
// module, then the module state's resource chain; null when none has it.
HINSTANCE BitmapModule(UINT id) {
    const AFX_MODULE_STATE* state = AfxGetModuleState();
    if (!tresk::resources::FindBitmapResource(state->m_hCurrentResourceHandle, id).empty()) {
        return state->m_hCurrentResourceHandle;
    }
    for (const HINSTANCE module : state->ResourceChain()) {
        if (!tresk::resources::FindBitmapResource(module, id).empty()) return module;
    }
    return nullptr;
}

}  // namespace

CImageList* LoadCheckBoxImageList(int bitmapId) {
    // The initialiser runs once per process. If no module has the bitmap or loading fails, the
    // list is still returned, but without pictures.
    static CImageList* const images = [bitmapId] {
        auto* list = new CImageList;
        list->Create(kCheckBoxSize, kCheckBoxSize, ILC_COLOR8 | ILC_MASK, 0, 1);
        const auto id = static_cast<UINT>(bitmapId);
        if (const HINSTANCE module = BitmapModule(id)) {
            const auto bitmap = static_cast<HBITMAP>(
                LoadImageW(module, reinterpret_cast<const wchar_t*>(static_cast<UINT_PTR>(id)), IMAGE_BITMAP, 0, 0, 0));
            if (bitmap) {
                // The bitmap is cut into pictures 14 pixels wide, so three states need 42. The
                // list keeps its own copy, which is why the bitmap is deleted next.
                list->Add(bitmap, kMaskColor);
                ::DeleteObject(bitmap);
            }
        }
        return list;
    }();
    return images;
}

ECheck GetCheck(const CTreeCtrl& tree, HTREEITEM item) {
    if (!tree.GetCheck(item)) return eUnchecked;
    int image = 0;
    int selectedImage = 0;
    if (!tree.GetItemImage(item, image, selectedImage)) return eUndetermined;
    // Any picture other than the third state's counts as checked, because the check flag is
    // already known to be set.
    return image == eThirdState ? eThirdState : eChecked;
}

void SetCheck(CTreeCtrl& tree, HTREEITEM item, ECheck state) {
    tree.SetCheck(item, state != eUnchecked);
    // The same picture serves the selected and unselected item, so selecting a row does not change
    // its box.
    tree.SetItemImage(item, state, state);
}

void OnCheckClicked(CTreeCtrl& tree, HTREEITEM item, int threeStates, ECheck& state) {
    const int current = state == eUndetermined ? eUnchecked : GetCheck(tree, item);
    // If GetCheck could not read the image, current is -1, and both forms then give 0, unchecked.
    const int next = threeStates ? (current + 1) % 3 : (current == eUnchecked ? eChecked : eUnchecked);
    state = static_cast<ECheck>(next);
    SetCheck(tree, item, state);
}

}  // namespace TreeCtrlHelper
