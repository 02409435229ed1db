// The dispatch driver of Excel's Application: its workbooks, its screen
// updating and alerts, quitting. Members that return an object return a new
// reference, for a driver to attach.
#pragma once

#include <tresk/export/automation/DispatchDriver.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/base/Variant.h>

class TRESK_API Application : public COleDispatchDriver {
public:
    Application() = default;
    explicit Application(LPDISPATCH dispatch) : COleDispatchDriver(dispatch) {}
    Application(const Application& other) = default;
    Application& operator=(const Application& other) = default;

    LPDISPATCH GetWorkbooks();
    BOOL GetScreenUpdating();
    void SetScreenUpdating(BOOL updating);
    BOOL GetDisplayAlerts();
    void SetDisplayAlerts(BOOL alerts);
    // Closes every workbook without saving and ends the instance.
    void Quit();
};
