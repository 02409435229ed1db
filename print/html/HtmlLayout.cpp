// CHtmlDrawer::Layout: the positions of the words of the lines, for the
// rectangle's size and the text's rotation. A turned text reads along one
// direction and stacks its lines along another: for 0 degrees from the
// top-left corner rightward and downward, for 90 from the top-right corner
// downward and leftward, for 180 from the bottom-right corner leftward and
// upward, for 270 from the bottom-left corner upward and rightward.
#include <tresk/print/html/HtmlDrawer.h>

#include <algorithm>

#include <tresk/print/fonts/DynamicFont.h>
#include <tresk/print/html/Saturated.h>

namespace {

using tresk::html::Saturated;

struct Vector {
    long long x;
    long long y;
};

// How a text of one rotation runs: where its first line starts, the
// direction it reads in (along) and the one its lines follow each other in
// (down). Another rotation than the four stands still.
struct Directions {
    Vector start;
    Vector along;
    Vector down;
    // Lines run along the rectangle's height.
    bool vertical;
};

Directions DirectionsOf(int rotation, long long width, long long height) {
    switch (rotation) {
    case 0: return {{0, 0}, {1, 0}, {0, 1}, false};
    case 90: return {{width, 0}, {0, 1}, {-1, 0}, true};
    case 180: return {{width, height}, {-1, 0}, {0, -1}, false};
    case 270: return {{0, height}, {0, -1}, {1, 0}, true};
    default: return {{0, 0}, {0, 0}, {0, 0}, false};
    }
}

// The point moved by `distance` in the direction, each coordinate kept
// within 32 bits.
Vector Moved(Vector point, Vector direction, long long distance) {
    return {Saturated(point.x + direction.x * distance), Saturated(point.y + direction.y * distance)};
}

void MoveAtom(CHtmlAtom& atom, Vector direction, long long distance) {
    const Vector moved = Moved({atom.x, atom.y}, direction, distance);
    atom.x = static_cast<int>(moved.x);
    atom.y = static_cast<int>(moved.y);
}

// A raised dot centred over the word before it: half the difference of
// their widths along the line, and one and a half times it against the
// direction of the lines.
void PlaceDot(CHtmlAtom& dot, const CHtmlAtom& previous, const Directions& directions) {
    const long long difference = static_cast<long long>(previous.cx) - dot.cx;
    dot.x = previous.x;
    dot.y = previous.y;
    MoveAtom(dot, directions.along, difference / 2);
    MoveAtom(dot, directions.down, -((9 * difference) / 6));
}

}  // namespace

int CHtmlDrawer::Layout(int width, int height, CDC* dc, int rotation, bool centreVertically, int scale) {
    const Directions directions = DirectionsOf(rotation, width, height);
    const long long s = scale;
    long long total = 0;
    Vector lineStart = directions.start;
    for (const auto& line : m_lines) {
        // The words of a line sit on one baseline, the greatest descent
        // above the line's bottom.
        Vector point = lineStart;
        long long lineHeight = 0;
        long long descent = 0;
        long long length = 0;
        const CHtmlAtom* previous = nullptr;
        for (const auto& atom : line->atoms) {
            if (atom->text.IsEmpty()) continue;
            // Built at the scale, so that its descent is the scale's.
            atom->font->GetFont(dc, scale);
            if (atom->dot && previous) {
                PlaceDot(*atom, *previous, directions);
            } else {
                atom->x = static_cast<int>(point.x);
                atom->y = static_cast<int>(point.y);
                descent = std::max<long long>(descent, atom->font->descent);
                lineHeight = std::max<long long>(lineHeight, Saturated(s * atom->cy));
                point = Moved(point, directions.along, s * atom->cx);
                length = Saturated(length + s * atom->cx);
            }
            previous = atom.get();
        }
        const long long free = line->alignment <= 0 ? 0 : (directions.vertical ? height : width) - length;
        const long long shift = line->alignment == 1 ? free / 2 : free;
        for (const auto& atom : line->atoms) {
            if (atom->text.IsEmpty()) continue;
            const long long cellHeight = Saturated(s * atom->cy);
            long long offset = atom->font->descent - cellHeight - descent + lineHeight;
            if (atom->font->subscript) offset += cellHeight / 2;
            MoveAtom(*atom, directions.down, offset);
            MoveAtom(*atom, directions.along, shift);
        }
        // An empty line is as high as the relative size 3.
        if (lineHeight == 0) lineHeight = Saturated(-(s * CDynamicFont::RelativeSizeToHeight(-3)));
        line->height = static_cast<int>(lineHeight);
        total = Saturated(total + lineHeight);
        lineStart = Moved(lineStart, directions.down, lineHeight);
    }
    if (centreVertically) {
        // Upright texts taller than the rectangle keep their first line at
        // its edge; turned ones are centred whatever their height.
        const long long spare = directions.vertical ? (width - total) / 2 : std::max(0LL, (height - total) / 2);
        for (const auto& line : m_lines) {
            for (const auto& atom : line->atoms) MoveAtom(*atom, directions.down, spare);
        }
    }
    return static_cast<int>(total);
}
