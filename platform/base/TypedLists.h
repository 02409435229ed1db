// The framework's ready-made lists of texts, untyped and object pointers, and
// CTypedPtrList, a typed view over a pointer list.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/List.h>
#include <tresk/platform/base/Object.h>
#include <tresk/platform/base/Position.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

class TRESK_API CStringList : public CList<CString, const CString&> {
public:
    using CList::CList;
};

class TRESK_API CPtrList : public CList<void*, void*> {
public:
    using CList::CList;
};

class TRESK_API CObList : public CList<CObject*, CObject*> {
public:
    using CList::CList;
};

// Stores TYPE pointers in a CPtrList or CObList and hands them back as TYPE.
// References to elements see the stored pointer as a TYPE, as the framework
// does: the element types are object pointers of the same representation.
template <typename BASE, typename TYPE>
class CTypedPtrList : public BASE {
public:
    using BASE::BASE;

    TYPE& GetHead() { return reinterpret_cast<TYPE&>(BASE::GetHead()); }
    TYPE GetHead() const { return static_cast<TYPE>(BASE::GetHead()); }
    TYPE& GetTail() { return reinterpret_cast<TYPE&>(BASE::GetTail()); }
    TYPE GetTail() const { return static_cast<TYPE>(BASE::GetTail()); }
    TYPE RemoveHead() { return static_cast<TYPE>(BASE::RemoveHead()); }
    TYPE RemoveTail() { return static_cast<TYPE>(BASE::RemoveTail()); }

    TYPE& GetNext(POSITION& position) { return reinterpret_cast<TYPE&>(BASE::GetNext(position)); }
    TYPE GetNext(POSITION& position) const { return static_cast<TYPE>(BASE::GetNext(position)); }
    TYPE& GetPrev(POSITION& position) { return reinterpret_cast<TYPE&>(BASE::GetPrev(position)); }
    TYPE GetPrev(POSITION& position) const { return static_cast<TYPE>(BASE::GetPrev(position)); }
    TYPE& GetAt(POSITION position) { return reinterpret_cast<TYPE&>(BASE::GetAt(position)); }
    TYPE GetAt(POSITION position) const { return static_cast<TYPE>(BASE::GetAt(position)); }
    void SetAt(POSITION position, TYPE element) { BASE::SetAt(position, element); }

    POSITION AddHead(TYPE element) { return BASE::AddHead(element); }
    POSITION AddTail(TYPE element) { return BASE::AddTail(element); }
    void AddHead(const CTypedPtrList* list) { BASE::AddHead(list); }
    void AddTail(const CTypedPtrList* list) { BASE::AddTail(list); }
    POSITION InsertBefore(POSITION position, TYPE element) { return BASE::InsertBefore(position, element); }
    POSITION InsertAfter(POSITION position, TYPE element) { return BASE::InsertAfter(position, element); }
};
