// CPrintEngine: cutting a body part at a page break. The objects above the
// cut go to the piece; a text that may be cut and spans the cut gives the
// piece the lines that fit under the cut (rich text through the rich-edit
// control, HTML by its laid-out lines, plain text by its line feeds); the
// part keeps the rest, what lay below the cut moved up by the cut height.
#include <algorithm>
#include <memory>

#include <tresk/print/engine/ObjectFont.h>
#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/html/HtmlDrawer.h>
#include <tresk/print/html/Saturated.h>

namespace {

using tresk::html::Saturated;

// Only vertical places change. The difference is taken in long long, so a top near the LONG limit
// cannot overflow before Saturated brings it back into range, and the line's end points move along
// with the rectangle.
void MoveUp(PRINTOBJ& object, int distance) {
    const auto up = [distance](LONG& value) { value = Saturated(static_cast<long long>(value) - distance); };
    up(object.rect.top);
    up(object.rect.bottom);
    up(object.ptStart.y);
    up(object.ptEnd.y);
}

// Starts from 0, so a part without objects, or with bottoms only above its top, has height 0.
int LowestBottom(const CPagePart& part) {
    int lowest = 0;
    for (POSITION position = part.objects.GetHeadPosition(); position;) {
        lowest = std::max(lowest, static_cast<int>(part.objects.GetNext(position)->rect.bottom));
    }
    return lowest;
}

// The height of the lowest bottom, then the fit of the objects to it, as
// fitting a frame does.
void FitToLowestBottom(CPagePart& part) {
    part.height = LowestBottom(part);
    for (POSITION position = part.objects.GetHeadPosition(); position;) {
        PRINTOBJ* object = part.objects.GetNext(position);
        if (object->fitMode == 0) {
            // Only the top changes, so the object is stretched and not moved: 40 to 200 becomes 0
            // to 200.
            object->rect.top = 0;
        } else if (object->fitMode == 1) {
            object->rect.top = Saturated(static_cast<long long>(object->rect.top) + part.height - object->rect.bottom);
        }
    }
}

long long HeightOf(const PRINTOBJ& object) { return static_cast<long long>(object.rect.bottom) - object.rect.top; }

// Takes over just these four members; height and objects are set by the callers, and the piece's
// other flags stay as they were.
void TakeFrameOf(CPagePart& piece, const CPagePart& part) {
    piece.name = part.name;
    piece.repeatHeader = part.repeatHeader;
    piece.breakAfter = part.breakAfter;
    piece.level = part.level;
}

}  // namespace

// Works in two passes: whole objects above the cut change lists first, then the texts that span it
// are divided by the Cut methods. Only then are the heights measured, because they depend on what
// each side finally holds.
void CPrintEngine::SplitPagePart(CPagePart& piece, CPagePart* part, int height, CDC* dc) {
    if (!part) return;
    TakeFrameOf(piece, *part);
    bool moved = false;
    for (POSITION position = part->objects.GetHeadPosition(); position;) {
        // GetNext moves the position on before the object is handled, so removing the current
        // entry leaves the loop a valid place to go on from.
        const POSITION current = position;
        PRINTOBJ* object = part->objects.GetNext(position);
        if (object->rect.bottom <= height) {
            part->objects.RemoveAt(current);
            // The pointer itself changes lists, without a copy, so the object must already be out
            // of the part or both would hold it.
            piece.objects.AddTail(object);
            moved = true;
        }
    }
    for (POSITION position = part->objects.GetHeadPosition(); position;) {
        const POSITION current = position;
        PRINTOBJ* object = part->objects.GetNext(position);
        // With a cut at 300, a text from 200 to 500 spans it and one from 301 to 500 does not. A
        // top of exactly 300 passes too, but leaves no room for a line.
        const bool spans = object->rect.top <= height && height < object->rect.bottom;
        if (!spans || object->type != PRINTOBJ_TEXT || object->fitMode == 0) continue;
        if (object->rtfStream != 0) {
            // The cut stands before "|| moved" so that it runs even when something has moved
            // already; the other order would skip it. It gets the list position because it may
            // take the object out of the part.
            moved = (dc && CutRichText(piece, *part, current, height, *dc)) || moved;
        } else if (object->html) {
            // The context may be null here, since a text that already has a renderer can be cut
            // without measuring.
            moved = CutHtmlText(piece, *object, height, dc) || moved;
        } else if (dc) {
            moved = CutPlainText(piece, *object, height, *dc) || moved;
        }
    }
    piece.height = LowestBottom(piece);
    // Nothing above the cut: the part stays whole for the next page.
    if (!moved) return;
    FitToLowestBottom(piece);
    for (POSITION position = part->objects.GetHeadPosition(); position;) {
        PRINTOBJ* object = part->objects.GetNext(position);
        // An object that starts exactly at the cut counts as below it and lands at 0.
        if (object->rect.top >= height) MoveUp(*object, height);
    }
    part->height = LowestBottom(*part);
}

// Cuts by the lines the renderer holds, and wraps the text first only when it has no renderer,
// which needs a context to measure with.
bool CPrintEngine::CutHtmlText(CPagePart& piece, PRINTOBJ& object, int height, CDC* dc) {
    if (!object.htmlRenderer) {
        if (!dc) return false;
        tresk::print::SelectedObjectFont font(object, *dc);
        WrapHtmlText(object, *dc, font.Info());
    }
    // The lines are counted from the object's top.
    const int room = Saturated(static_cast<long long>(height) - object.rect.top);
    const auto& lines = object.htmlRenderer->Lines();
    // Tested before ExpandHtmlObject, so the piece gets nothing when there is no line or the first
    // one is higher than the room.
    if (lines.empty() || lines.front()->height > room) return false;
    // The count before the call is the index of the first object appended by it, which is taken as
    // the border below.
    const INT_PTR before = piece.objects.GetCount();
    ExpandHtmlObject(&piece, &object, room);
    if (object.frame) {
        PRINTOBJ* border = piece.objects.GetAt(piece.objects.FindIndex(before));
        // The border is closed at the cut itself, not at the last line that fitted.
        border->rect.bottom = height;
        border->ptEnd.y = height;
    }
    return true;
}

bool CPrintEngine::CutPlainText(CPagePart& piece, PRINTOBJ& object, int height, CDC& dc) {
    int lineHeight = 0;
    {
        tresk::print::SelectedObjectFont font(object, dc);
        lineHeight = dc.GetTextExtent(CString(L"Wg")).cy;
    }
    if (lineHeight <= 0) return false;
    long long room = static_cast<long long>(height) - object.rect.top;
    int taken = 0;
    int lines = 0;
    // A line is taken only when it is lower than the room left, so one that would fill it exactly
    // stays behind, as does a last line without a line feed.
    for (int feed = object.text.Find(L'\n'); feed >= 0 && lineHeight < room; feed = object.text.Find(L'\n', taken)) {
        taken = feed + 1;
        room -= lineHeight;
        ++lines;
    }
    const long long used = static_cast<long long>(lines) * lineHeight;
    if (used < 1) return false;
    auto* copy = new PRINTOBJ;
    *copy = object;
    // The line feed belongs to the lines taken, so the rest begins with the first character of the
    // next line.
    copy->text = object.text.Left(taken);
    copy->rect.bottom = Saturated(copy->rect.top + used);
    piece.objects.AddTail(copy);
    object.text = object.text.Mid(taken);
    object.rect.bottom = Saturated(object.rect.bottom - used);
    return true;
}

// A null part gives an empty frame with default members. Otherwise objects to be continued are
// moved or copied into the returned frame, while those that end by the cut or have fitMode 0 stay
// whole in the part.
CPagePart CPrintEngine::SplitPagePart(CPagePart* part, int height, CDC* dc) {
    CPagePart rest;
    if (!part) return rest;
    part->height = Saturated(static_cast<long long>(height) - 4);
    TakeFrameOf(rest, *part);
    for (POSITION position = part->objects.GetHeadPosition(); position;) {
        const POSITION current = position;
        PRINTOBJ* object = part->objects.GetNext(position);
        if (object->rect.top > height || object->fitMode == 1) {
            part->objects.RemoveAt(current);
            MoveUp(*object, height);
            rest.objects.AddTail(object);
            continue;
        }
        if (object->rect.bottom <= height || object->fitMode == 0) continue;
        // Held by a unique_ptr until the list takes it, so a copy that is not added is deleted.
        auto copy = std::make_unique<PRINTOBJ>();
        *copy = *object;
        MoveUp(*copy, height);
        if (copy->type == PRINTOBJ_TEXT) {
            int lineHeight = 0;
            if (dc) {
                tresk::print::SelectedObjectFont font(*object, *dc);
                lineHeight = dc->GetTextExtent(object->text).cy;
            }
            // Without a context, or with an extent of 0, this keeps the division below from
            // dividing by zero.
            if (lineHeight == 0) lineHeight = 1;
            const int feeds = static_cast<int>(std::count(object->text.View().begin(), object->text.View().end(), L'\n'));
            copy->text = object->text.Left(object->text.ReverseFind(L'\n') + 1);
            const long long lines = static_cast<long long>(feeds) + 1 - HeightOf(*object) / lineHeight + 1;
            copy->rect.bottom = Saturated(copy->rect.top + lines * lineHeight);
        }
        if (HeightOf(*copy) >= 1) rest.objects.AddTail(copy.release());
    }
    FitToLowestBottom(rest);
    return rest;
}
