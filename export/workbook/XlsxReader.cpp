// A workbook package: its relationships lead from the package to the
// workbook part, and from it to the styles, shared strings, theme and
// worksheet parts.
#include <tresk/export/workbook/XlsxReader.h>

#include <tresk/export/workbook/PackageXml.h>
#include <tresk/export/workbook/XlsxSheetReader.h>
#include <tresk/export/workbook/XlsxStylesReader.h>
#include <tresk/export/workbook/XmlText.h>
#include <tresk/export/workbook/ZipPackage.h>

#include <map>
#include <optional>
#include <vector>

namespace tresk::workbook {
namespace {

// Turns the bytes of a workbook package into a model, or into null with a reason. ReadXlsx opens
// the archive and hands it to ReadPackage, which follows relationships from the package to the
// workbook part and from there to the other parts. Formats and shared texts are read before the
// worksheets, because cells refer to them by index. Parts are read through one Package object,
// whose running total bounds the bytes inflated over the whole read. Helpers report bad input with
// Refuse, and the refusal ends in ReadXlsx, so a half-filled model is never returned.
struct Relationship {
    std::string type;
    std::string target;  // the part name it leads to, without a leading '/'
};

using Relationships = std::map<std::string, Relationship>;

// The parts of the package, read at most to the package's byte limit.
class Package {
public:
    explicit Package(ZipReader& zip) : m_zip(zip) {}

    // The part's content; nothing when the package has no such part.
    std::optional<std::string> Read(const std::string& part) {
        // An absent part is left to the caller to judge, since some parts are optional; a part
        // that is present but cannot be read refuses the package here.
        if (!m_zip.Has(part)) return std::nullopt;
        // The smaller of the part limit and what is left of the package limit applies: after 450
        // MiB the next part may take 62 MiB, not 128. As no part exceeds the remainder, the
        // subtraction cannot wrap below zero.
        auto content = m_zip.Read(part, std::min(kMaxPartBytes, kMaxPackageBytes - m_inflated));
        if (!content) Refuse(part + ": damaged or too large");
        m_inflated += content->size();
        return content;
    }

private:
    ZipReader& m_zip;
    std::size_t m_inflated = 0;
};

// Keeps the trailing slash, so a file name can be appended directly: "xl/workbook.xml" gives
// "xl/", and a part at the top level gives an empty string.
std::string FolderOf(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". The empty name stands for the package
// itself and gives "_rels/.rels".
std::string RelationshipsPartOf(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    const std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
    return FolderOf(part) + "_rels/" + file + ".rels";
}

// The part a relationship's target names from `folder`; nothing for a target
// that leaves the package.
std::optional<std::string> ResolveTarget(const std::string& folder, std::string_view target) {
    // A target with a leading slash counts from the package root and ignores `folder`; others are
    // relative to it.
    const bool absolute = !target.empty() && target.front() == '/';
    const std::string path = absolute ? std::string(target.substr(1)) : folder + std::string(target);
    std::vector<std::string> segments;
    std::size_t start = 0;
    // The last segment ends at path.size(), which sets start one past the end and stops the loop.
    // From "xl/worksheets/", the target "../theme/theme1.xml" drops "worksheets" and gives
    // "xl/theme/theme1.xml".
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, slash - start);
        if (segment == "..") {
            // A ".." with nothing left to drop would climb above the package root.
            if (segments.empty()) return std::nullopt;
            segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = slash + 1;
    }
    std::string resolved;
    for (const std::string& segment : segments) resolved += (resolved.empty() ? "" : "/") + segment;
    // Targets such as "/" or "." leave no segments and so name no part.
    if (resolved.empty()) return std::nullopt;
    return resolved;
}

// A part without a relationships part simply has no relationships. Targets are resolved against
// the folder of `part` itself, not against the _rels folder that holds the file.
Relationships ReadRelationships(Package& package, const std::string& part) {
    Relationships relationships;
    auto content = package.Read(RelationshipsPartOf(part));
    if (!content) return relationships;
    pugi::xml_document document;
    const pugi::xml_node root = ParseXmlPart(document, *content, RelationshipsPartOf(part));
    const std::string folder = FolderOf(part);
    for (const pugi::xml_node element : root.children()) {
        if (!IsNamed(element, "Relationship")) continue;
        // External targets lie outside the package, so there is no part to look up for them.
        if (std::string_view(element.attribute("TargetMode").value()) == "External") continue;
        const auto target = ResolveTarget(folder, element.attribute("Target").value());
        if (!target) continue;
        // emplace keeps the first relationship when an id is repeated.
        relationships.emplace(element.attribute("Id").value(),
                              Relationship{element.attribute("Type").value(), *target});
    }
    return relationships;
}

// Compares the last segment of the type, whatever stands before it. The slash check makes `kind`
// match a whole segment rather than the tail of a longer word, and the strict size comparison
// keeps its index from going below zero.
bool HasType(const Relationship& relationship, std::string_view kind) {
    const std::string_view type = relationship.type;
    return type.size() > kind.size() && type.substr(type.size() - kind.size()) == kind &&
           type[type.size() - kind.size() - 1] == '/';
}

// The map is ordered by id as text, so with several matches "rId10" comes before "rId2". The
// pointer leads into the map and is valid only while the map lives.
const Relationship* FindOfType(const Relationships& relationships, std::string_view kind) {
    for (const auto& [id, relationship] : relationships) {
        if (HasType(relationship, kind)) return &relationship;
    }
    return nullptr;
}

// The name is checked as UTF-8 before it is decoded, so DecodeCellText gets valid input.
std::wstring SheetName(std::string_view name) {
    if (!IsValidUtf8(name)) Refuse("a sheet name that is not UTF-8");
    return DecodeCellText(name);
}

// A missing or unknown state counts as visible.
SheetState StateOf(std::string_view state) {
    if (state == "hidden") return SheetState::Hidden;
    if (state == "veryHidden") return SheetState::VeryHidden;
    return SheetState::Visible;
}

// Position i of the result holds the workbook's index for the file's shared string i. Without a
// shared strings relationship the list is empty, and a cell that refers to a shared string is then
// refused in ReadCellValue.
std::vector<std::uint32_t> ReadSharedTexts(Package& package, const Relationships& relationships, SharedTexts& texts) {
    std::vector<std::uint32_t> indexes;
    const Relationship* shared = FindOfType(relationships, "sharedStrings");
    if (!shared) return indexes;
    auto content = package.Read(shared->target);
    if (!content) Refuse("the shared strings part is missing");
    pugi::xml_document document;
    const pugi::xml_node root = ParseXmlPart(document, *content, shared->target);
    for (const pugi::xml_node item : root.children()) {
        // Elements other than <si> take no position, which keeps the numbering in step with the
        // cells' indexes.
        if (IsNamed(item, "si")) indexes.push_back(texts.Intern(ReadTextElement(item)));
    }
    return indexes;
}

// The theme is optional: without a relationship or a part the result is empty, whereas a missing
// styles or shared strings part is a refusal.
std::string ReadTheme(Package& package, const Relationships& relationships) {
    const Relationship* theme = FindOfType(relationships, "theme");
    if (!theme) return {};
    auto content = package.Read(theme->target);
    if (!content) return {};
    // The theme is written again as it stands, so it must be a sound document.
    std::string parsed = *content;
    pugi::xml_document document;
    ParseXmlPart(document, parsed, theme->target);
    if (!IsValidUtf8(*content)) Refuse("the theme is not UTF-8");
    return std::move(*content);
}

std::unique_ptr<WorkbookModel> ReadPackage(ZipReader& zip) {
    Package package(zip);
    const Relationships root = ReadRelationships(package, "");
    const Relationship* office = FindOfType(root, "officeDocument");
    if (!office) Refuse("the package names no workbook");
    const std::string workbookPart = office->target;
    auto workbookContent = package.Read(workbookPart);
    if (!workbookContent) Refuse("the workbook part is missing");
    pugi::xml_document workbookDocument;
    const pugi::xml_node workbookRoot = ParseXmlPart(workbookDocument, *workbookContent, workbookPart);
    if (!IsNamed(workbookRoot, "workbook")) Refuse("the workbook part holds no workbook");
    const Relationships relationships = ReadRelationships(package, workbookPart);

    std::vector<CellFormat> formats;
    if (const Relationship* styles = FindOfType(relationships, "styles")) {
        auto content = package.Read(styles->target);
        if (!content) Refuse("the styles part is missing");
        formats = ReadCellFormats(*content);
    }
    // Cells without a format attribute get index 0, the workbook's default, so the file's first
    // record is made that default.
    auto workbook = std::make_unique<WorkbookModel>(formats.empty() ? DefaultCellFormat() : formats.front());
    SheetReferences references;
    // One entry is added per record, in file order, so that a cell's format index can be looked up
    // directly in this list.
    for (const CellFormat& format : formats) references.formats.push_back(workbook->Formats().Intern(format));
    references.texts = ReadSharedTexts(package, relationships, workbook->Texts());
    workbook->theme = ReadTheme(package, relationships);

    const std::uint32_t activeTab =
        UnsignedAttribute(ChildNamed(ChildNamed(workbookRoot, "bookViews"), "workbookView"), "activeTab").value_or(0);
    std::uint32_t position = 0;
    for (const pugi::xml_node element : ChildNamed(workbookRoot, "sheets").children()) {
        if (!IsNamed(element, "sheet")) continue;
        // activeTab counts all sheets of the file, so chart sheets take a position too. With a
        // chart sheet first and activeTab 2, the third sheet is active and becomes sheet 1 of the
        // model.
        const std::uint32_t tab = position++;
        const auto relationship = relationships.find(AttributeNamed(element, "id").value());
        // Relationships with external or unresolvable targets were dropped earlier, so a sheet
        // that uses one is refused here as well.
        if (relationship == relationships.end()) Refuse("a sheet without its part");
        // Chart and dialog sheets are not worksheets: the model leaves them out.
        if (!HasType(relationship->second, "worksheet")) continue;
        std::wstring name = SheetName(element.attribute("name").value());
        // The name must be checked before the sheet is inserted, while the workbook holds just the
        // sheets read so far.
        if (!workbook->CanName(name, nullptr)) Refuse("a sheet name that is invalid or repeated");
        auto content = package.Read(relationship->second.target);
        if (!content) Refuse(relationship->second.target + ": missing");
        SheetModel& sheet = workbook->InsertSheet(workbook->SheetCount(), std::move(name));
        sheet.state = StateOf(element.attribute("state").value());
        ReadSheet(*content, relationship->second.target, references, sheet);
        if (tab == activeTab) workbook->activeSheet = workbook->SheetCount() - 1;
    }
    // A package that holds only chart or dialog sheets ends here, since those were skipped above.
    if (workbook->SheetCount() == 0) Refuse("the workbook has no worksheet");
    return workbook;
}

}  // namespace

// Turns refusals and memory exhaustion into null with a reason; `why` is left alone on success.
// The partly built workbook is released as the exception leaves ReadPackage.
std::unique_ptr<WorkbookModel> ReadXlsx(std::string_view package, std::string* why) {
    const auto zip = ZipReader::Open(package);
    if (!zip) {
        if (why) *why = "not a zip archive";
        return nullptr;
    }
    try {
        return ReadPackage(*zip);
    } catch (const PackageRefusal& refusal) {
        if (why) *why = refusal.what();
    } catch (const std::bad_alloc&) {
        if (why) *why = "out of memory";
    }
    return nullptr;
}

}  // namespace tresk::workbook
