// The open workbooks of an in-process Excel instance: made blank or from a
// template package, saved as packages, closed.
#include <tresk/export/objectmodel/ExcelSession.h>

#include <tresk/export/automation/Dispatch.h>
#include <tresk/export/automation/DispatchObject.h>
#include <tresk/export/workbook/XlsxReader.h>
#include <tresk/export/workbook/XlsxWriter.h>
#include <tresk/platform/system/Files.h>

#include <algorithm>

namespace tresk::excel {

// Keeps the workbooks of one instance and tracks which of them is active. An OpenWorkbook is
// shared with the automation objects that refer to it, so closing drops its model and ModelOf
// turns any later use into an error. Quit is final: nothing here resets m_quit, so CheckRunning
// fails from then on.
void ExcelSession::CheckRunning() const {
    if (m_quit) AfxThrowOleException(RPC_E_DISCONNECTED);
}

workbook::WorkbookModel& ExcelSession::ModelOf(const OpenWorkbook& book) const {
    CheckRunning();
    if (!book.model) automation::Refuse(L"The workbook has been closed.");
    return *book.model;
}

std::shared_ptr<OpenWorkbook> ExcelSession::AddWorkbook(const std::wstring* templatePath) {
    CheckRunning();
    auto book = std::make_shared<OpenWorkbook>();
    if (templatePath) {
        const auto package = files::ReadWholeFile(*templatePath, workbook::kMaxPackageBytes);
        if (package) book->model = workbook::ReadXlsx(*package);
        if (!book->model) automation::Refuse(L"The template cannot be opened as a workbook.");
    } else {
        book->model = std::make_unique<workbook::WorkbookModel>();
        book->model->InsertSheet(0, book->model->NewSheetName());
    }
    // Reached only with a model in place: a refused template raises its error before the list or
    // the active workbook changes.
    m_workbooks.push_back(book);
    m_active = book;
    return book;
}

void ExcelSession::Save(OpenWorkbook& book, const std::wstring& path) const {
    const workbook::WorkbookModel& model = ModelOf(book);
    const auto package = workbook::WriteXlsx(model);
    if (!package || !files::WriteFileReplacing(path, *package)) {
        automation::Refuse(L"The workbook cannot be saved under that file name.");
    }
    // Set only after the write has succeeded, so a failed save leaves the earlier path.
    book.path = path;
}

void ExcelSession::Close(OpenWorkbook& book) {
    // Called for its check alone, so that closing a workbook twice raises the error.
    ModelOf(book);
    book.model.reset();
    std::erase_if(m_workbooks, [&](const std::shared_ptr<OpenWorkbook>& open) { return open.get() == &book; });
    if (m_active.expired() || m_active.lock().get() == &book) {
        m_active.reset();
        // The workbook opened last among those remaining takes over; closing one that is not
        // active leaves the active one as it is.
        if (!m_workbooks.empty()) m_active = m_workbooks.back();
    }
}

void ExcelSession::Quit() {
    CheckRunning();
    // Handles can outlive the list, so the models are dropped one by one before it is cleared.
    for (const auto& book : m_workbooks) book->model.reset();
    m_workbooks.clear();
    m_active.reset();
    clipboard.reset();
    m_quit = true;
}

bool ExcelSession::IsActiveSheet(const OpenWorkbook& book, const workbook::SheetModel& sheet) const {
    const auto active = m_active.lock();
    if (active.get() != &book || !book.model) return false;
    const auto index = book.model->IndexOf(sheet);
    return index && *index == book.model->activeSheet;
}

void ExcelSession::Activate(const std::shared_ptr<OpenWorkbook>& book, const workbook::SheetModel& sheet) {
    workbook::WorkbookModel& model = ModelOf(*book);
    const auto index = model.IndexOf(sheet);
    if (!index) automation::Refuse(L"The sheet is not part of the workbook.");
    if (sheet.state != workbook::SheetState::Visible) automation::Refuse(L"A hidden sheet cannot be activated.");
    // Both refusals come before this line, so they leave the active sheet and workbook unchanged.
    model.activeSheet = *index;
    m_active = book;
}

}  // namespace tresk::excel
