// CObject: the root of the framework's collection and window classes. Objects
// of its classes have identity, so they are neither copied nor moved.
#pragma once

#include <tresk/platform/base/Export.h>

class TRESK_API CObject {
public:
    virtual ~CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

protected:
    CObject() = default;
};
