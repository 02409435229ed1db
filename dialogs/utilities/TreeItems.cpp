// Walking tree controls item by item, and the forward search over their
// item texts.
#include <tresk/dialogs/utilities/WndUtil.h>

#include <memory>

#include <re2/re2.h>

#include <tresk/core/strings/StrUtil.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/ui/controls/TreeCtrl.h>

namespace {

// The item after `item` in the tree's order: its first child when
// `intoChildren`, else the next sibling of the item or of its nearest
// ancestor that has one. The climb ends at `stopAt` when given.
HTREEITEM Following(const CTreeCtrl& tree, HTREEITEM item, bool intoChildren, HTREEITEM stopAt) {
    if (intoChildren) {
        if (HTREEITEM child = tree.GetChildItem(item)) return child;
    }
    for (HTREEITEM level = item; level;) {
        if (HTREEITEM next = tree.GetNextSiblingItem(level)) return next;
        level = tree.GetParentItem(level);
        if (level && level == stopAt) return nullptr;
    }
    return nullptr;
}

// Whether an item text holds the pattern: a case-insensitive regular
// expression, matched by an engine whose work grows only linearly with the
// text; a pattern that is no valid expression is searched for as it is.
class TextMatcher {
public:
    explicit TextMatcher(const CString& pattern) : m_pattern(pattern) {
        RE2::Options options;
        options.set_case_sensitive(false);
        options.set_log_errors(false);
        auto expression = std::make_unique<RE2>(".*" + tresk::codepage::ToUtf8(pattern.View()) + ".*", options);
        if (expression->ok()) m_expression = std::move(expression);
    }

    bool Matches(const CString& text) const {
        if (m_expression) return RE2::PartialMatch(tresk::codepage::ToUtf8(text.View()), *m_expression);
        return kovStrUtil::FindNoCase(text, m_pattern) != nullptr;
    }

private:
    CString m_pattern;
    std::unique_ptr<RE2> m_expression;
};

}  // namespace

HTREEITEM GetNextTreeItem(CTreeCtrl* tree, HTREEITEM item, bool intoChildren) {
    if (!tree || !tree->m_hWnd || !item) return nullptr;
    return Following(*tree, item, intoChildren, tree->GetRootItem());
}

HTREEITEM GetPrevTreeItem(CTreeCtrl* tree, HTREEITEM item, bool intoChildren) {
    if (!tree || !tree->m_hWnd || !item) return nullptr;
    HTREEITEM previous = tree->GetPrevSiblingItem(item);
    if (!previous) return tree->GetParentItem(item);
    if (!intoChildren) return previous;
    // The last descendant: the last child's last child, and so on.
    for (HTREEITEM child = tree->GetChildItem(previous); child; child = tree->GetChildItem(previous)) {
        previous = child;
        for (HTREEITEM next = tree->GetNextSiblingItem(previous); next; next = tree->GetNextSiblingItem(previous)) {
            previous = next;
        }
    }
    return previous;
}

void SearchTreeForward(CTreeCtrl& tree, const CString& pattern) {
    if (!tree.m_hWnd) return;
    const HTREEITEM root = tree.GetRootItem();
    if (!root) return;
    const HTREEITEM selected = tree.GetSelectedItem();
    HTREEITEM item = selected ? Following(tree, selected, true, nullptr) : root;
    if (!item) item = root;
    const TextMatcher matcher(pattern);
    // Every item is tested at most once: the walk goes round the tree in its
    // order and ends at the selection, or at the end without one.
    for (UINT tested = 0, count = tree.GetCount(); item && item != selected && tested <= count; ++tested) {
        if (matcher.Matches(tree.GetItemText(item))) {
            tree.SelectItem(item);
            return;
        }
        item = Following(tree, item, true, nullptr);
        if (!item && selected) item = root;
    }
}
