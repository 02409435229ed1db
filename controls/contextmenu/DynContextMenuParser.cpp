// The reader of menu descriptions: heads split into fields, groups found by
// counting brackets, items placed below their parent's id.
#include <tresk/controls/contextmenu/DynContextMenuParser.h>

#include <algorithm>
#include <cwchar>

#include <tresk/core/strings/StrUtil.h>
#include <tresk/platform/base/Characters.h>
#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/gdi/Icons.h>

namespace tresk::controls {
namespace {

// A group's content as offsets into the menu part, and the id its items
// are placed below.
struct PendingGroup {
    // Offsets just behind the group's '<' and at its '>', so `end` itself is not part of the
    // content.
    std::size_t begin;
    std::size_t end;
    // Ids start at 1, so 0 or -1 here means the top level.
    int parent;
};

// Gives a view into the same text, not a copy; text made of blanks alone comes back empty.
std::wstring_view Trimmed(std::wstring_view text) {
    while (!text.empty() && tresk::text::IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && tresk::text::IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// For each '<' of the text the offset of its closing '>', or the text's end
// for a group still open there; one pass, so nesting costs nothing extra.
std::vector<std::size_t> ClosingBrackets(std::wstring_view text) {
    // Preset to the text's end, so a group that is never closed needs no handling later. For
    // "<a<b>" the inner '<' at 2 gets 4, while the outer one at 0 keeps 5.
    std::vector<std::size_t> closing(text.size(), text.size());
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'<') {
            open.push_back(i);
        } else if (text[i] == L'>' && !open.empty()) {
            // The innermost open '<' takes this '>'. One with nothing open is skipped.
            closing[open.back()] = i;
            open.pop_back();
        }
    }
    return closing;
}

// A path of an image file rather than a bitmap number.
bool IsImageFilePath(const CString& field) {
    // A drive letter must stand before the colon: "C:\a.bmp" gives 1, while a field starting with
    // ":\" gives 0 and is no path.
    const int drive = field.Find(L":\\");
    return drive > 0 || field.Left(1) == L"/";
}

// Null means the item goes without an image; the item itself is still made. Image files are loaded
// for top-level items only. Below that a path is read as a number, which for "C:\a.bmp" gives 0
// and so no image.
std::unique_ptr<CImage> LoadItemImage(const CString& field, bool topLevel, HINSTANCE bitmapModule) {
    auto image = std::make_unique<CImage>();
    if (topLevel && IsImageFilePath(field)) {
        if (image->Load(field) != S_OK) return nullptr;
        return image;
    }
    const long id = std::wcstol(field.GetString(), nullptr, 10);
    if (id <= 0) return nullptr;
    // Resource ids are 16 bits wide, so higher bits are dropped: 65537 asks for bitmap 1.
    const auto resource = static_cast<UINT_PTR>(id & 0xFFFF);
    const HANDLE bitmap = LoadImageW(bitmapModule, MAKEINTRESOURCEW(resource), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    image->Attach(static_cast<HBITMAP>(bitmap));
    if (image->IsNull()) return nullptr;
    return image;
}

// Serves a single parse: the id counter lives here, so each ParseMenuPart call numbers its items
// from 1 again.
class Reader {
public:
    Reader(ParsedKeyWords& keyWords, ContextMenuItems* items, HINSTANCE bitmapModule)
        : m_keyWords(keyWords), m_items(items), m_bitmapModule(bitmapModule) {}

    // Takes groups off a stack, reads each head and puts the child groups back. "<a<b><c>><d>" is
    // read as a, b, c, d with ids 1 to 4, b and c below 1, a and d on the top level.
    void Read(std::wstring_view menuPart) {
        const std::vector<std::size_t> closing = ClosingBrackets(menuPart);
        std::vector<PendingGroup> pending{{0, menuPart.size(), -1}};
        std::vector<PendingGroup> children;
        while (!pending.empty()) {
            const PendingGroup group = pending.back();
            pending.pop_back();
            const std::wstring_view content = menuPart.substr(group.begin, group.end - group.begin);
            // Without a '<' find gives npos, which min turns into the full length: a group without
            // children is all head.
            const std::size_t headLength = std::min(content.find(L'<'), content.size());
            const std::wstring_view head = Trimmed(content.substr(0, headLength));
            if (!head.empty()) ReadHead(CString(head), group.parent);
            // The groups of this level, each from its '<' to its '>'; what
            // lies between them is ignored.
            children.clear();
            for (std::size_t at = group.begin + headLength; at < group.end; ++at) {
                if (menuPart[at] != L'<') continue;
                const std::size_t close = std::min(closing[at], group.end);
                // The head was read above, so m_lastId is now the id of this group's item and
                // becomes its children's parent. For the whole menu part with no head of its own
                // it is still 0, the top level.
                children.push_back({at + 1, close, m_lastId});
                // Nested groups are jumped over here; they get their turn when this child is taken
                // off the list.
                at = close;
            }
            // Pushed in reverse because the list is emptied from the back: the first child is read
            // next, with its whole submenu, before its siblings.
            pending.insert(pending.end(), children.rbegin(), children.rend());
        }
    }

private:
    // Empty fields fall back to the one before, so a head with nothing but its first field uses it
    // as internal keyword, translated keyword and text.
    void ReadHead(const CString& head, int parent) {
        const CString internal = kovStrUtil::GetSubStr(head, 1, L'|');
        CString translated = kovStrUtil::GetSubStr(head, 2, L'|');
        if (translated.IsEmpty()) translated = internal;
        CString text = kovStrUtil::GetSubStr(head, 3, L'|');
        if (text.IsEmpty()) text = translated;
        const CString imageField = kovStrUtil::GetSubStr(head, 4, L'|');
        // Both lists grow together, so one index fits both. The internal keyword is stored
        // unchanged, the translated one with its characters replaced. "SEPARATOR" adds no keyword,
        // but the fallback makes it the item's text, which marks a separator.
        if (!internal.IsEmpty() && internal != L"SEPARATOR" && internal != L"-") {
            m_keyWords.internal.push_back(internal);
            m_keyWords.translated.push_back(ReplaceKeyWordCharacters(translated));
        }
        // A text of "-" keeps the keywords but makes no item and uses no id. A menu without items
        // also ends here, with its keyword lists filled.
        if (text == L"-" || !m_items) return;
        auto item = std::make_unique<ContextMenuItem>();
        item->text = text;
        const int comma = internal.Find(L',');
        // The item's command ends at the first comma: "line,3" gives "_line", while the keyword
        // list keeps "line,3".
        item->keyword = L"_" + (comma < 0 ? internal : internal.Left(comma));
        item->id = ++m_lastId;
        item->image = LoadItemImage(imageField, parent < 1, m_bitmapModule);
        Place(std::move(item), parent);
    }

    // Searches the top level only. In "<a<b<c>>>" c has parent 2, which is a sub-item, so c is not
    // found and is destroyed with `item`; its keywords are already in the lists.
    void Place(std::unique_ptr<ContextMenuItem> item, int parent) {
        if (parent < 1) {
            m_items->push_back(std::move(item));
            return;
        }
        const auto owner = std::find_if(m_items->begin(), m_items->end(),
                                        [parent](const auto& candidate) { return candidate->id == parent; });
        if (owner != m_items->end()) (*owner)->subItems.push_back(std::move(item));
    }

    ParsedKeyWords& m_keyWords;
    ContextMenuItems* m_items;
    HINSTANCE m_bitmapModule;
    int m_lastId = 0;
};

}  // namespace

void ParseMenuPart(std::wstring_view menuPart, ParsedKeyWords& keyWords, ContextMenuItems* items,
                   HINSTANCE bitmapModule) {
    Reader(keyWords, items, bitmapModule).Read(menuPart);
}

CString ReplaceKeyWordCharacters(const CString& keyword) {
    // Written as escapes so that the set does not depend on the encoding of the source file.
    static constexpr std::wstring_view kKept = L"-\u00E4\u00F6\u00FC\u00DF,%";
    CString result = keyword;
    for (int i = 0; i < result.GetLength(); ++i) {
        const wchar_t c = result[i];
        // Replaces one character by one, so the length and the loop's bound stay the same: "a b.c"
        // becomes "a-b-c".
        if (!text::IsAlnum(c) && kKept.find(c) == std::wstring_view::npos) result.SetAt(i, L'-');
    }
    return result;
}

}  // namespace tresk::controls
