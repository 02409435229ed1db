// Fuzz target for the workbook package reader: any input is read or refused
// whole, without a crash and in bounded memory. The first byte chooses the
// form of the rest: an archive as it stands (even), or the package's parts
// themselves (odd), which the target puts into an archive under the parts'
// usual names, so that changes reach the XML of the parts instead of failing
// the archive's checksums. The parts are separated by a line "--part--" in
// the order of kPartNames. A workbook that was read must survive what the
// export does with templates (copying every sheet's cells into another
// workbook) and must be written as a package that reads again with the same
// sheets.
#include <tresk/export/workbook/WorkbookModel.h>
#include <tresk/export/workbook/XlsxReader.h>
#include <tresk/export/workbook/XlsxWriter.h>
#include <tresk/export/workbook/ZipPackage.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr const char* kPartNames[] = {"_rels/.rels",          "xl/workbook.xml",          "xl/_rels/workbook.xml.rels",
                                      "xl/worksheets/sheet1.xml", "xl/styles.xml",        "xl/sharedStrings.xml",
                                      "xl/worksheets/sheet2.xml", "xl/theme/theme1.xml"};
constexpr std::string_view kSeparator = "\n--part--\n";

std::string PackageOfParts(std::string_view parts) {
    tresk::workbook::ZipWriter zip;
    for (const char* name : kPartNames) {
        const std::size_t end = parts.find(kSeparator);
        const std::string_view content = parts.substr(0, end);
        if (!zip.Begin(name) || !zip.Write(content) || !zip.End()) std::abort();
        if (end == std::string_view::npos) break;
        parts.remove_prefix(end + kSeparator.size());
    }
    const auto package = zip.Finish();
    if (!package) std::abort();
    return *package;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tresk::workbook;
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string package = (data[0] & 1) ? PackageOfParts(rest) : std::string(rest);
    const auto workbook = ReadXlsx(package);
    if (!workbook) return 0;

    WorkbookModel copies;
    SheetModel& target = copies.InsertSheet(0, L"Copies");
    for (std::size_t index = 0; index < workbook->SheetCount(); ++index) {
        const auto used = workbook->Sheet(index).UsedRange();
        if (used) target.Paste(workbook->Sheet(index).Copy(*used), used->first);
    }

    const auto written = WriteXlsx(*workbook);
    if (!written) std::abort();
    const auto again = ReadXlsx(*written);
    if (!again || again->SheetCount() != workbook->SheetCount()) std::abort();
    if (!WriteXlsx(copies)) std::abort();
    return 0;
}
