// Workbooks through openpyxl: templates that a test makes, and what openpyxl
// sees in a saved workbook, one line per fact, so that tests check a workbook
// as a spreadsheet program reads it:
//   sheets=<name>,<name>       active=<name>       state:<sheet>=<state>
//   cell:<sheet>!<cell>=<Python repr of the value>
//   font:<sheet>!<cell>=<bold>,<italic>,<size>,<name>
//   fill:<sheet>!<cell>=<ARGB of a solid fill>
//   border:<sheet>!<cell>=<left>,<right>,<top>,<bottom>
//   format:<sheet>!<cell>=<number format other than General>
//   height:<sheet>!<row>=<points>   width:<sheet>!<column>=<width as stored>
//   merge:<sheet>=<range>     selection:<sheet>=<cells>
//   page:<sheet>=<orientation>,<left margin>,<odd header's centre text>
// A workbook openpyxl cannot open gives the single line "error=<message>".
#pragma once

#include <set>
#include <sstream>
#include <string>

#include "support/Python.h"

namespace tresk::testing {

inline constexpr const char* kWorkbookDumpScript = R"PY(
import sys
try:
    import openpyxl
    book = openpyxl.load_workbook(sys.argv[1])
except Exception as error:
    print("error=%s" % error)
    sys.exit(0)
print("sheets=" + ",".join(book.sheetnames))
print("active=" + book.active.title)
for sheet in book.worksheets:
    name = sheet.title
    print("state:%s=%s" % (name, sheet.sheet_state))
    for row in sheet.iter_rows():
        for cell in row:
            where = "%s!%s" % (name, cell.coordinate)
            if cell.value is not None:
                print("cell:%s=%r" % (where, cell.value))
            if cell.has_style:
                font = cell.font
                print("font:%s=%s,%s,%s,%s" % (where, bool(font.b), bool(font.i), font.sz, font.name))
                if cell.fill.fill_type == "solid":
                    print("fill:%s=%s" % (where, cell.fill.fgColor.rgb))
                sides = [getattr(side, "style", None) for side in (cell.border.left, cell.border.right, cell.border.top, cell.border.bottom)]
                print("border:%s=%s,%s,%s,%s" % (where, *sides))
                if cell.number_format != "General":
                    print("format:%s=%s" % (where, cell.number_format))
    for index, dimension in sheet.row_dimensions.items():
        if dimension.height is not None:
            print("height:%s!%d=%s" % (name, index, dimension.height))
    for letter, dimension in sheet.column_dimensions.items():
        if dimension.customWidth:
            print("width:%s!%s=%s" % (name, letter, dimension.width))
    for merged in sheet.merged_cells.ranges:
        print("merge:%s=%s" % (name, merged.coord))
    print("selection:%s=%s" % (name, sheet.sheet_view.selection[0].sqref))
    centre = sheet.oddHeader.center.text if sheet.oddHeader.center.text else ""
    print("page:%s=%s,%s,%s" % (name, sheet.page_setup.orientation, sheet.page_margins.left, centre))
)PY";

inline std::set<std::string> DumpWorkbook(const std::string& path) {
    const PythonRun run = RunPython(kWorkbookDumpScript, {path});
    std::set<std::string> lines;
    std::istringstream output(run.output);
    for (std::string line; std::getline(output, line);) lines.insert(line);
    if (run.status != 0) lines.insert("error=the dump script failed");
    return lines;
}

// Runs `body` with `book` a new openpyxl workbook (its first sheet `sheet`)
// and openpyxl.styles imported, then saves the book at `path`; true when the
// script ran clean.
inline bool MakeWorkbook(const std::string& path, const std::string& body) {
    const std::string script =
        "import sys, openpyxl\n"
        "from openpyxl.styles import Font, PatternFill, Border, Side, Alignment\n"
        "book = openpyxl.Workbook()\n"
        "sheet = book.active\n" +
        body + "\nbook.save(sys.argv[1])\n";
    return RunPython(script, {path}).status == 0;
}

}  // namespace tresk::testing
