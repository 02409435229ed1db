// Takes "Excel.Application" away for the life of the object, as on a machine
// without Excel, and puts it back afterwards.
#pragma once

#include <tresk/export/automation/CreatableClasses.h>

namespace tresk::testing {

class NoExcelInstalled {
public:
    NoExcelInstalled() : m_factory(automation::RegisterCreatableClass(L"Excel.Application", {})) {}
    ~NoExcelInstalled() { automation::RegisterCreatableClass(L"Excel.Application", m_factory); }
    NoExcelInstalled(const NoExcelInstalled&) = delete;
    NoExcelInstalled& operator=(const NoExcelInstalled&) = delete;

private:
    automation::ObjectFactory m_factory;
};

}  // namespace tresk::testing
