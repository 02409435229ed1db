// The framework's ready-made arrays: texts, integers, untyped and object
// pointers, and CTypedPtrArray, a typed view over a pointer array.
#pragma once

#include <tresk/platform/base/Array.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Object.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

class TRESK_API CStringArray : public CArray<CString, const CString&> {};
class TRESK_API CPtrArray : public CArray<void*, void*> {};
class TRESK_API CObArray : public CArray<CObject*, CObject*> {};
class TRESK_API CDWordArray : public CArray<DWORD, DWORD> {};
class TRESK_API CUIntArray : public CArray<UINT, UINT> {};
class TRESK_API CWordArray : public CArray<WORD, WORD> {};
class TRESK_API CByteArray : public CArray<BYTE, BYTE> {};

// Stores TYPE pointers in a CPtrArray or CObArray and hands them back as TYPE.
template <typename BASE, typename TYPE>
class CTypedPtrArray : public BASE {
public:
    TYPE GetAt(INT_PTR index) const { return static_cast<TYPE>(BASE::GetAt(index)); }
    // The stored pointer seen as a TYPE, as the framework does: the element
    // types are object pointers of the same representation.
    TYPE& ElementAt(INT_PTR index) { return reinterpret_cast<TYPE&>(BASE::ElementAt(index)); }
    void SetAt(INT_PTR index, TYPE element) { BASE::SetAt(index, element); }
    void SetAtGrow(INT_PTR index, TYPE element) { BASE::SetAtGrow(index, element); }
    INT_PTR Add(TYPE element) { return BASE::Add(element); }
    INT_PTR Append(const CTypedPtrArray& source) { return BASE::Append(source); }
    void Copy(const CTypedPtrArray& source) { BASE::Copy(source); }
    void InsertAt(INT_PTR index, TYPE element, INT_PTR count = 1) { BASE::InsertAt(index, element, count); }
    void InsertAt(INT_PTR startIndex, const CTypedPtrArray* source) { BASE::InsertAt(startIndex, source); }
    TYPE operator[](INT_PTR index) const { return GetAt(index); }
    TYPE& operator[](INT_PTR index) { return ElementAt(index); }
};
