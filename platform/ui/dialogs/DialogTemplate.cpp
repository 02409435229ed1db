// Reading and writing the two binary layouts of dialog templates.
#include <tresk/platform/ui/dialogs/DialogTemplate.h>

#include <limits>

#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/ui/window/WindowStyles.h>

namespace tresk::ui {
namespace {

// Reads 16-bit units without ever going past the end; after the first
// failure every read fails.
class UnitReader {
public:
    // Borrows the units without copying them, so they must outlive the reader; count is in 16-bit
    // units, not bytes.
    UnitReader(const WORD* units, std::size_t count) : m_units(units), m_count(count) {}

    bool Ok() const { return m_ok; }

    // A failed read gives 0 and clears m_ok. Callers can therefore read a whole run of fields and
    // test Ok() once at the end.
    WORD Word() {
        if (!m_ok || m_position >= m_count) {
            m_ok = false;
            return 0;
        }
        return m_units[m_position++];
    }
    // The low half comes first: the units 0x0001, 0xFFFF give 0xFFFF0001. The two reads are
    // separate statements because their order must be fixed.
    DWORD DoubleWord() {
        const DWORD low = Word();
        const DWORD high = Word();
        return low | (high << 16);
    }
    short Short() { return static_cast<short>(Word()); }

    // Stops at the terminating zero, which is consumed but not returned. A read past the end also
    // gives 0, so m_ok is what tells a cut-off text from a complete one.
    std::wstring Text() {
        std::u16string units;
        for (WORD unit = Word(); m_ok && unit != 0; unit = Word()) units.push_back(static_cast<char16_t>(unit));
        return m_ok ? codepage::FromUtf16(units) : std::wstring();
    }
    // The first unit decides the form: 0xFFFF announces a number in the next unit, 0 is an empty
    // name, and another value is already the first character of a text.
    TemplateName Name() {
        TemplateName name;
        const WORD first = Word();
        if (first == 0xFFFF) {
            name.isNumber = true;
            name.number = Word();
        } else if (first != 0) {
            // Step back so that Text() reads this first character again.
            --m_position;
            name.text = Text();
        }
        return name;
    }
    // Two bytes come from each unit, low byte first. An odd count still uses up a whole unit: 3
    // bytes take 2 units, and the high byte of the second is dropped.
    std::vector<BYTE> Bytes(std::size_t count) {
        std::vector<BYTE> bytes;
        bytes.reserve(count);
        for (std::size_t i = 0; m_ok && i < count; i += 2) {
            const WORD unit = Word();
            bytes.push_back(static_cast<BYTE>(unit & 0xFF));
            if (i + 1 < count) bytes.push_back(static_cast<BYTE>(unit >> 8));
        }
        return m_ok ? bytes : std::vector<BYTE>();
    }
    // Items start on 32-bit boundaries, counted from the template's start.
    void AlignToDoubleWord() {
        // Two units make 32 bits, so an odd position needs just one unit skipped. The position
        // counts from the start of the template, whatever address the memory has.
        if (m_position % 2) Word();
    }

private:
    const WORD* m_units;
    std::size_t m_count;
    std::size_t m_position = 0;
    bool m_ok = true;
};

// Alignment comes before the item's first field, not after its last, so the final item needs no
// padding behind it. The two layouts hold style and exStyle in opposite order.
DialogItemTemplate ReadItem(UnitReader& reader, bool extended) {
    DialogItemTemplate item;
    reader.AlignToDoubleWord();
    if (extended) {
        item.helpId = reader.DoubleWord();
        item.exStyle = reader.DoubleWord();
        item.style = reader.DoubleWord();
    } else {
        item.style = reader.DoubleWord();
        item.exStyle = reader.DoubleWord();
    }
    item.x = reader.Short();
    item.y = reader.Short();
    item.cx = reader.Short();
    item.cy = reader.Short();
    // The id takes two units in the extended layout and one in the standard; reading the wrong
    // width would shift every field after it.
    item.id = extended ? reader.DoubleWord() : reader.Word();
    item.className = reader.Name();
    item.title = reader.Name();
    const WORD dataBytes = reader.Word();
    item.creationData = reader.Bytes(dataBytes);
    return item;
}

// The fields have no offsets of their own, so they must be read in exactly this order. A failure
// anywhere discards the whole dialog instead of returning part of it.
std::optional<DialogTemplate> Read(const WORD* units, std::size_t count) {
    if (!units) return std::nullopt;
    UnitReader reader(units, count);
    DialogTemplate dialog;
    // The extended layout starts with the units 1 and 0xFFFF. In the standard layout the same
    // place holds the style, so these units are looked at before the reader consumes them.
    dialog.extended = count >= 2 && units[0] == 1 && units[1] == 0xFFFF;
    WORD itemCount = 0;
    if (dialog.extended) {
        // Skips the two marker units already tested above.
        reader.DoubleWord();
        dialog.helpId = reader.DoubleWord();
        dialog.exStyle = reader.DoubleWord();
        dialog.style = reader.DoubleWord();
    } else {
        dialog.style = reader.DoubleWord();
        dialog.exStyle = reader.DoubleWord();
    }
    itemCount = reader.Word();
    dialog.x = reader.Short();
    dialog.y = reader.Short();
    dialog.cx = reader.Short();
    dialog.cy = reader.Short();
    dialog.menu = reader.Name();
    dialog.className = reader.Name();
    dialog.title = reader.Text();
    // The font fields are present in the units only with this style bit; without it the items
    // follow the title directly.
    if (dialog.style & DS_SETFONT) {
        dialog.pointSize = reader.Word();
        if (dialog.extended) {
            dialog.weight = reader.Word();
            // One unit carries both values: 0x8001 is italic with character set 0x80.
            const WORD italicAndCharSet = reader.Word();
            dialog.italic = (italicAndCharSet & 0xFF) != 0;
            dialog.charSet = static_cast<BYTE>(italicAndCharSet >> 8);
        }
        dialog.typeface = reader.Text();
    }
    // Testing Ok() in each round ends the loop early when itemCount promises more items than the
    // units hold.
    for (WORD i = 0; reader.Ok() && i < itemCount; ++i) dialog.items.push_back(ReadItem(reader, dialog.extended));
    if (!reader.Ok()) return std::nullopt;
    return dialog;
}

// The counterpart of UnitReader: each method appends what the reader's method of the same name
// takes in.
class UnitWriter {
public:
    void Word(WORD value) { m_units.push_back(value); }
    void DoubleWord(DWORD value) {
        Word(static_cast<WORD>(value & 0xFFFF));
        Word(static_cast<WORD>(value >> 16));
    }
    void Text(const std::wstring& text) {
        for (const char16_t unit : codepage::ToUtf16(text)) Word(unit);
        Word(0);
    }
    // An empty text becomes a single 0, which the reader takes as an empty name.
    void Name(const TemplateName& name) {
        if (name.isNumber) {
            Word(0xFFFF);
            Word(name.number);
        } else {
            Text(name.text);
        }
    }
    // Packs the low byte first and fills the last high byte with 0 when the size is odd: the bytes
    // 1, 2, 3 become 0x0201, 0x0003.
    void Bytes(const std::vector<BYTE>& bytes) {
        for (std::size_t i = 0; i < bytes.size(); i += 2) {
            Word(static_cast<WORD>(bytes[i] | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0)));
        }
    }
    void AlignToDoubleWord() {
        if (m_units.size() % 2) Word(0);
    }
    std::vector<WORD> Take() { return std::move(m_units); }

private:
    std::vector<WORD> m_units;
};

}  // namespace

std::optional<DialogTemplate> ReadDialogTemplate(std::span<const WORD> units) { return Read(units.data(), units.size()); }

std::optional<DialogTemplate> ReadDialogTemplate(const DLGTEMPLATE* memory) {
    // With no known size, the count is the largest whose byte length still fits ptrdiff_t. Reading
    // then ends by the template's own counts and text terminators, so the memory must hold a
    // complete template.
    return Read(reinterpret_cast<const WORD*>(memory), std::numeric_limits<std::ptrdiff_t>::max() / sizeof(WORD));
}

// Mirrors Read field by field; a change to the order or width of a field must be made in both.
std::vector<WORD> WriteDialogTemplate(const DialogTemplate& dialog) {
    UnitWriter writer;
    if (dialog.extended) {
        writer.Word(1);
        writer.Word(0xFFFF);
        writer.DoubleWord(dialog.helpId);
        writer.DoubleWord(dialog.exStyle);
        writer.DoubleWord(dialog.style);
    } else {
        writer.DoubleWord(dialog.style);
        writer.DoubleWord(dialog.exStyle);
    }
    writer.Word(static_cast<WORD>(dialog.items.size()));
    writer.Word(static_cast<WORD>(dialog.x));
    writer.Word(static_cast<WORD>(dialog.y));
    writer.Word(static_cast<WORD>(dialog.cx));
    writer.Word(static_cast<WORD>(dialog.cy));
    writer.Name(dialog.menu);
    writer.Name(dialog.className);
    writer.Text(dialog.title);
    if (dialog.style & DS_SETFONT) {
        writer.Word(dialog.pointSize);
        if (dialog.extended) {
            writer.Word(dialog.weight);
            writer.Word(static_cast<WORD>((dialog.italic ? 1 : 0) | (dialog.charSet << 8)));
        }
        writer.Text(dialog.typeface);
    }
    for (const DialogItemTemplate& item : dialog.items) {
        // Must come before each item, as ReadItem skips the same padding unit. An item that ends
        // on an odd unit count gets one 0 behind it when another follows.
        writer.AlignToDoubleWord();
        if (dialog.extended) {
            writer.DoubleWord(item.helpId);
            writer.DoubleWord(item.exStyle);
            writer.DoubleWord(item.style);
        } else {
            writer.DoubleWord(item.style);
            writer.DoubleWord(item.exStyle);
        }
        writer.Word(static_cast<WORD>(item.x));
        writer.Word(static_cast<WORD>(item.y));
        writer.Word(static_cast<WORD>(item.cx));
        writer.Word(static_cast<WORD>(item.cy));
        if (dialog.extended) {
            writer.DoubleWord(item.id);
        } else {
            writer.Word(static_cast<WORD>(item.id));
        }
        writer.Name(item.className);
        writer.Name(item.title);
        writer.Word(static_cast<WORD>(item.creationData.size()));
        writer.Bytes(item.creationData);
    }
    return writer.Take();
}

}  // namespace tresk::ui
