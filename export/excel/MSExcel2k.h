// CMSExcel2k: one Excel instance, started by RunMSExcel and ended, without
// prompts, with the object.
#pragma once

#include <tresk/export/automation/OleVariant.h>
#include <tresk/export/excel/Workbook.h>
#include <tresk/export/objectmodel/Application.h>
#include <tresk/export/objectmodel/Workbooks.h>
#include <tresk/platform/base/Export.h>

class TRESK_API CMSExcel2k {
public:
    CMSExcel2k();
    // Closes Excel without prompts, whatever workbooks are still open.
    virtual ~CMSExcel2k();
    CMSExcel2k(const CMSExcel2k&) = delete;
    CMSExcel2k& operator=(const CMSExcel2k&) = delete;

    // Starts Excel with screen updating off and takes its workbooks
    // collection: 1, or 0 when it cannot be started.
    int RunMSExcel();
    // The same; a failure with `showError` set shows the start-failed message.
    int RunMSExcel(int showError);
    static void ShowExcelStartFailedMessage();

    Application m_application;
    Workbooks m_workbooks;
    // A workbook, for the caller's use.
    CWorkbook m_workbook;
    // Prepared arguments: an omitted optional one, true, and empty.
    COleVariant m_missing;
    COleVariant m_true;
    COleVariant m_empty;
};
