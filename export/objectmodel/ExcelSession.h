// The state of one in-process Excel instance that its automation objects
// share: the open workbooks, the copied cells waiting to be pasted, and the
// application's switches. Internal to the library.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <tresk/export/workbook/SheetModel.h>
#include <tresk/export/workbook/WorkbookModel.h>

namespace tresk::excel {

// A workbook of the instance; its model is gone once it is closed.
struct OpenWorkbook {
    std::unique_ptr<workbook::WorkbookModel> model;
    // The file it was saved to; empty for a workbook never saved.
    std::wstring path;
};

class ExcelSession {
public:
    // Raises the automation error of an instance that has quit.
    void CheckRunning() const;
    // The workbook's model; the automation error once it is closed.
    workbook::WorkbookModel& ModelOf(const OpenWorkbook& book) const;

    // A new workbook with one empty sheet, or one made from the template
    // package at `templatePath`; the automation error when the template
    // cannot be read. The new workbook is the active one.
    std::shared_ptr<OpenWorkbook> AddWorkbook(const std::wstring* templatePath);
    // Writes the workbook to `path`, replacing the file only once the whole
    // package is written; the automation error when it cannot be written.
    void Save(OpenWorkbook& book, const std::wstring& path) const;
    void Close(OpenWorkbook& book);
    // Closes every workbook without saving; later calls raise the error.
    void Quit();

    const std::vector<std::shared_ptr<OpenWorkbook>>& Workbooks() const { return m_workbooks; }
    // Whether `sheet` of `book` is the sheet that takes selections and pastes.
    bool IsActiveSheet(const OpenWorkbook& book, const workbook::SheetModel& sheet) const;
    void Activate(const std::shared_ptr<OpenWorkbook>& book, const workbook::SheetModel& sheet);

    std::optional<workbook::CopiedBlock> clipboard;
    bool screenUpdating = true;
    bool displayAlerts = true;

private:
    std::vector<std::shared_ptr<OpenWorkbook>> m_workbooks;
    std::weak_ptr<OpenWorkbook> m_active;
    bool m_quit = false;
};

}  // namespace tresk::excel
