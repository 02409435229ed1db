// Laid-out HTML texts written to a page as one text object per word, cut at
// the height that fits.
#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/html/HtmlDrawer.h>
#include <tresk/print/html/Saturated.h>

namespace {

// The rectangle reaches down to the limit, not to the HTML object's own bottom. The caller takes
// over the new object.
PRINTOBJ* FrameRectangle(const PRINTOBJ& html, int limit) {
    auto* rectangle = new PRINTOBJ;
    rectangle->type = PRINTOBJ_RECTANGLE;
    rectangle->frame = 1;
    rectangle->rect = CRect(html.rect.left, html.rect.top, html.rect.right, limit);
    rectangle->ptStart = CPoint(html.rect.left, html.rect.top);
    rectangle->ptEnd = CPoint(html.rect.right, limit);
    rectangle->frameWidth = html.frameWidth;
    rectangle->textColor = html.textColor;
    rectangle->backColor = html.backColor;
    rectangle->size = 1;
    return rectangle;
}

PRINTOBJ* WordObject(const PRINTOBJ& html, const CHtmlAtom& word) {
    using tresk::html::Saturated;
    auto* object = new PRINTOBJ;
    // Word positions are relative to the HTML object's corner: a word at x 20 in an object whose
    // left is 100 starts at 120.
    const int left = Saturated(static_cast<long long>(html.rect.left) + word.x);
    const int top = Saturated(static_cast<long long>(html.rect.top) + word.y);
    object->rect = CRect(left, top, Saturated(static_cast<long long>(left) + word.cx),
                         Saturated(static_cast<long long>(top) + word.cy));
    object->ptStart = object->rect.TopLeft();
    object->ptEnd = object->rect.BottomRight();
    object->text = word.text;
    // A word without a font keeps the values a new PRINTOBJ starts with.
    if (const CDynamicFont* font = word.font) {
        object->face = font->face;
        // Raised and lowered words get three quarters of the size in whole numbers: 12 becomes 9,
        // 10 becomes 7.
        object->size = font->subscript || font->superscript ? font->size * 3 / 4 : font->size;
        object->textColor = font->color;
        object->bold = font->bold;
        object->italic = font->italic;
        object->underline = font->underline;
    }
    object->backColor = html.backColor;
    object->variable = html.variable;
    object->autoSize = html.autoSize;
    object->align = html.align;
    object->fitMode = html.fitMode;
    object->rotation = html.rotation;
    return object;
}

}  // namespace

// Moves the lines that fit from the object's renderer to the target and leaves the rest there, so
// a later call with another target goes on where this one stopped. Without a renderer nothing
// happens.
void CPrintEngine::ExpandHtmlObject(CPagePart* target, PRINTOBJ* object, int limit) {
    if (!target || !object || !object->htmlRenderer) return;
    // Added before the words and on each call, so every part of a split text has its own frame,
    // even one that takes no line.
    if (object->frame) target->objects.AddTail(FrameRectangle(*object, limit));
    auto& lines = object->htmlRenderer->Lines();
    long long used = 0;
    while (!lines.empty()) {
        CHtmlLine& line = *lines.front();
        if (used + line.height > limit) {
            for (auto& remaining : lines) {
                for (auto& word : remaining->atoms) word->y = tresk::html::Saturated(word->y - used);
            }
            object->rect.bottom = tresk::html::Saturated(object->rect.bottom - used);
            return;
        }
        used += line.height;
        for (const auto& word : line.atoms) {
            if (!word->text.IsEmpty()) target->objects.AddTail(WordObject(*object, *word));
        }
        // Removed only after its words were copied; the loop always takes the front line, so this
        // is also what moves it on.
        lines.erase(lines.begin());
    }
}
