// The automation objects of the in-process Excel: application, workbooks,
// workbook, worksheets, worksheet, range and interior, each a handle on the
// instance's shared state that the dispatch drivers reach. Internal to the
// library.
#pragma once

#include <memory>
#include <string>

#include <tresk/export/automation/DispatchObject.h>
#include <tresk/export/objectmodel/ExcelSession.h>
#include <tresk/export/workbook/CellReference.h>
#include <tresk/platform/base/Variant.h>

namespace tresk::excel {

using Session = std::shared_ptr<ExcelSession>;
using Book = std::shared_ptr<OpenWorkbook>;

// Whether an optional argument was left out (missing, empty or null).
bool IsOmitted(const VARIANT& argument);
// The argument as a boolean, a double or a text; the automation error when it
// has no such value.
bool BooleanArgument(const VARIANT& argument);
double NumberArgument(const VARIANT& argument);
std::wstring TextArgument(const VARIANT& argument);

class ApplicationObject : public automation::DispatchObject {
public:
    ApplicationObject() : m_session(std::make_shared<ExcelSession>()) {}
    const Session& State() const { return m_session; }
    LPDISPATCH Workbooks() const;
    void Quit() const;

private:
    Session m_session;
};

class WorkbooksObject : public automation::DispatchObject {
public:
    explicit WorkbooksObject(Session session) : m_session(std::move(session)) {}
    LPDISPATCH Add(const VARIANT& templateFile) const;
    LONG Count() const;
    LPDISPATCH Item(const VARIANT& index) const;

private:
    Session m_session;
};

class WorkbookObject : public automation::DispatchObject {
public:
    WorkbookObject(Session session, Book book) : m_session(std::move(session)), m_book(std::move(book)) {}
    void Close(const VARIANT& saveChanges, const VARIANT& fileName) const;
    void SaveAs(const VARIANT& fileName, const VARIANT& fileFormat, const VARIANT& password,
                const VARIANT& writePassword) const;
    LPDISPATCH Worksheets() const;

private:
    Session m_session;
    Book m_book;
};

class WorksheetsObject : public automation::DispatchObject {
public:
    WorksheetsObject(Session session, Book book) : m_session(std::move(session)), m_book(std::move(book)) {}
    LPDISPATCH Add(const VARIANT& before, const VARIANT& after, const VARIANT& count, const VARIANT& type) const;
    LONG Count() const;
    LPDISPATCH Item(const VARIANT& index) const;

private:
    Session m_session;
    Book m_book;
};

class WorksheetObject : public automation::DispatchObject {
public:
    WorksheetObject(Session session, Book book, workbook::SheetModel& sheet)
        : m_session(std::move(session)), m_book(std::move(book)), m_sheet(&sheet) {}
    LPDISPATCH Range(const VARIANT& first, const VARIANT& last) const;
    std::wstring Name() const;
    void SetName(const std::wstring& name) const;
    void Activate() const;
    void Paste(const VARIANT& destination, const VARIANT& link) const;

    // The sheet; the automation error once its workbook is closed.
    workbook::SheetModel& Sheet() const;
    const Book& Workbook() const { return m_book; }

private:
    Session m_session;
    Book m_book;
    workbook::SheetModel* m_sheet;
};

class RangeObject : public automation::DispatchObject {
public:
    RangeObject(Session session, Book book, workbook::SheetModel& sheet, workbook::CellRange cells)
        : m_session(std::move(session)), m_book(std::move(book)), m_sheet(&sheet), m_cells(cells) {}

    // The sheet and cells of the range; the automation error once its
    // workbook is closed.
    workbook::SheetModel& Sheet() const;
    const workbook::CellRange& Cells() const { return m_cells; }
    const Book& Workbook() const { return m_book; }

    VARIANT Value() const;
    void SetValue(const VARIANT& value) const;
    VARIANT RowHeight() const;
    void SetRowHeight(const VARIANT& points) const;
    VARIANT ColumnWidth() const;
    void SetColumnWidth(const VARIANT& characters) const;
    LPDISPATCH Interior() const;
    void Copy(const VARIANT& destination) const;
    void Select() const;
    // The fill colour of every cell, as automation gives it (0x00BBGGRR).
    void SetColor(const VARIANT& color) const;

private:
    Session m_session;
    Book m_book;
    workbook::SheetModel* m_sheet;
    workbook::CellRange m_cells;
};

class InteriorObject : public automation::DispatchObject {
public:
    explicit InteriorObject(RangeObject& range) : m_range(&range) { m_range->AddRef(); }
    ~InteriorObject() override { m_range->Release(); }
    void SetColor(const VARIANT& color) const { m_range->SetColor(color); }

private:
    RangeObject* m_range;
};

}  // namespace tresk::excel
