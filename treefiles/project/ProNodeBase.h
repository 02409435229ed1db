// The project tree: nodes (CProNodeBase) with named child nodes and named
// attributes (CProAttBase), its text form ("[name]", "name:value" lines,
// "[ENDE_name]"), its files and clipboard formats, and the sub-fields of
// attribute values written and read through the calling thread's cursors.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Position.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Time.h>
#include <tresk/platform/base/TypedLists.h>

class TRESK_API CProAttBase {
public:
    CProAttBase(const wchar_t* name, const wchar_t* value);

    // Writing sub-fields: each is followed by the field separator; inside
    // one, ':' is stored as U+00AE, CR as "&r" and LF as "&n". The buffer
    // holds 1,048,576 characters; what goes beyond it is dropped.
    static void setSubStringReset();
    // A null or empty text appends the separator alone.
    static void setSubString(const wchar_t* text);
    static void setSubString(int value);
    static void setSubString(long value);
    // "%d": a value above 2147483647 is written as the int of the same bits.
    static void setSubString(unsigned int value);
    static void setSubString(const float& value);
    static void setSubString(const double& value);
    // The time's value in upper-case hexadecimal.
    static void setSubString(CTime& value);
    // As for a text; a null text appends nothing.
    static void setSubStringTR(const wchar_t* text);
    // Stores the sub-fields written since the reset as this attribute's
    // value and resets the buffer.
    void setSubStringFlush();

    // Reading sub-fields from `text`, which must live while it is read. A
    // sub-field "?" leaves the variable unchanged; one that starts with
    // U+2248, or is "_TR(...)", reads as its translation.
    static void getSubStringReset(const wchar_t* text);
    static void intl_getSubString(CString& out);
    // An empty sub-field empties `out` only with `clear`.
    static void getSubString(CString& out, bool clear);
    // An empty sub-field stores 0 only with `storeEmpty`.
    static void getSubString(int& value, bool storeEmpty);
    static void getSubString(long& value, bool storeEmpty);
    static void getSubString(unsigned int& value, bool storeEmpty);
    static void getSubString(unsigned long& value, bool storeEmpty);
    static void getSubString(bool& value, bool storeEmpty);
    // ',' reads as '.'; the value is rounded to ten decimals.
    static void getSubString(float& value, bool storeEmpty);
    static void getSubString(double& value, bool storeEmpty);
    // Hexadecimal digits; an empty sub-field gives 0.
    static void getSubString(CTime& value, bool unused);

    CString m_strName;
    CString m_strValue;
};

class TRESK_API CProNodeBase {
public:
    CProNodeBase();
    explicit CProNodeBase(const wchar_t* name);
    CProNodeBase(const CProNodeBase&) = delete;
    // Deletes every child and attribute; deep trees are taken apart without recursion.
    ~CProNodeBase();
    // Copies the name and appends deep copies of the source's children and
    // attributes behind this node's own.
    CProNodeBase& operator=(const CProNodeBase& source);

    CString GetName() const { return m_strName; }
    void SetName(CString name) { m_strName = name; }
    int NrOfChildren() const;
    int NrOfAttrs() const;

    // Added items become owned by this node; null is not added.
    CProNodeBase* AddChild(CProNodeBase* child);
    CProNodeBase* AddChild(CString name);
    CProAttBase* AddAttr(CProAttBase* attr);
    CProAttBase* AddAttr(CString name, CString value);
    // Behind `after`; at the head when `after` is null or not in the list.
    CProNodeBase* InsertChild(CProNodeBase* child, CProNodeBase* after);
    CProNodeBase* InsertChild(CString name, CProNodeBase* after);
    CProAttBase* InsertAttr(CProAttBase* attr, CProAttBase* after);
    CProAttBase* InsertAttr(CString name, CString value, CProAttBase* after);
    // Removes the item, deleting it unless `keep`; false when it is not in the list.
    bool DeleteChild(CProNodeBase* child, bool keep);
    bool DeleteAttr(CProAttBase* attr, bool keep);
    // Empty the lists without deleting the items.
    void DeleteAllChildren();
    void DeleteAllAttrs();
    // Swap two items of the list; with only `b` it moves to the head, with
    // only `a` to the end.
    void ExchangeChilds(CProNodeBase* a, CProNodeBase* b);
    void ExchangeAttrs(CProAttBase* a, CProAttBase* b);
    POSITION GetPositionOfChild(const CProNodeBase* child) const;
    POSITION GetPositionOfAttr(const CProAttBase* attr) const;

    // Counted from 0; null when out of range.
    CProNodeBase* findChild(int index) const;
    CProAttBase* findAttr(int index) const;
    // The first child of that name (case-sensitive).
    CProNodeBase* findChild(const wchar_t* name) const;
    // The next child of that name behind `cursor` (from the head when it is
    // null), which moves to it; null, with a null cursor, when none is left.
    CProNodeBase* findChild(const wchar_t* name, CProNodeBase*& cursor) const;
    // The first attribute of that name behind `after` (from the head when it
    // is null); null when none, or when `after` is not an attribute here.
    CProAttBase* findAttr(const wchar_t* name, CProAttBase* after) const;

    // The text form at `depth` (0 and up indents, negative writes no TABs).
    // getSize is the number of characters written, the NUL not included.
    int getSize(int depth) const;
    // Writes the text and a NUL at `out` (getSize + 1 characters) and returns
    // the position of the NUL.
    wchar_t* WriteToMem(wchar_t* out, int depth) const;
    // A new array (freed by the caller with delete[]) holding the text at
    // depth 0 (`indent`) or without TABs; false when it is too long or its
    // memory cannot be had.
    bool WriteToString(wchar_t*& out, bool unused, bool indent) const;
    // The file: a UTF-8 byte-order mark, the text and a zero byte, every byte
    // shifted when `scrambled`. The old file stays as it was when the write
    // fails.
    bool WriteToFile(const CString& path, bool scrambled, bool indent) const;
    // The root of a file (UTF-8 or UTF-16 with their marks, else code page
    // 1252), owned by the caller; null when it cannot be read or is malformed.
    static CProNodeBase* ReadFromFile(const CString& path, bool scrambled);
    // The root of a text; null, after the reader's message, when malformed.
    static CProNodeBase* ReadFromString(const wchar_t* text, int unused, bool unusedFlag);
    // Reads one node of text into this node, counting lines from `line`;
    // the position behind its end tag, or null after an error message.
    const wchar_t* ReadFromMem(const wchar_t* text, int line);
    // Places the text with ':' on the clipboard as "PRONODE", or as the
    // standard text with `asText`; false, with the clipboard as it was, when
    // that fails.
    bool ClipboardOut(bool asText, bool indent) const;
    // The root read from the clipboard's "PRONODE", else "UPRONODE", else
    // its text; null when none is there or it does not read.
    static CProNodeBase* ClipboardIn(bool unused);

private:
    friend class ProNodeText;
    using ChildList = CTypedPtrList<CPtrList, CProNodeBase*>;
    using AttrList = CTypedPtrList<CPtrList, CProAttBase*>;

    CString m_strName;
    ChildList m_children;
    AttrList m_attrs;
};
