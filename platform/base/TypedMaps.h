// The framework's ready-made maps keyed by texts, pointers and 16-bit words.
// Text keys are looked up by content through plain character pointers.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Map.h>
#include <tresk/platform/base/Object.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

class TRESK_API CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR> {
public:
    using CMap::CMap;
};

class TRESK_API CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*> {
public:
    using CMap::CMap;
};

class TRESK_API CMapStringToOb : public CMap<CString, LPCTSTR, CObject*, CObject*> {
public:
    using CMap::CMap;
};

class TRESK_API CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
public:
    using CMap::CMap;
};

class TRESK_API CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
public:
    using CMap::CMap;
};
