// 10,000 design objects of 30 attributes each (ten texts, ten lengths, ten
// counts): our side builds each object's attribute nodes, compresses the root
// and writes all roots as tree text, then reads the text and decompresses each
// root; pugixml writes and parses the same data as one element per object with
// one attribute per attribute, its value the six fields our compressed form
// holds (worked out once, ahead of the timing: pugixml does no unit work).
#include <tresk/units/attributes/AttrHelper.h>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <tresk/platform/base/CodePage.h>
#include <tresk/treefiles/Node.h>
#include <tresk/treefiles/TreeItems.h>

namespace {

// Compares writing and reading the same attribute data as tree text and as XML. ObjectAttributes
// makes repeatable input, CompressedObject turns one object's attributes into a compressed root,
// and Fixture uses both to prepare the tree text, the XML values and the XML text. Data builds
// that fixture once, and each benchmark fetches it before its loop, so the preparation is not
// timed. The tree write builds and compresses its nodes in every iteration, while the XML write
// starts from finished strings.
constexpr int kObjects = 10000;
constexpr int kAttributesPerKind = 10;
constexpr auto kNoGroup = KOV_BuiltInParameterGroupNone;

// The kind decides which one of text, length and count is meaningful; ObjectAttributes leaves the
// other two empty or zero.
struct Attribute {
    CString key;
    int kind;  // 0 text, 1 length in metres, 2 count
    CString text;
    double length;
    int count;
};

// Values depend only on the object number and the index, so repeated runs work on identical data.
// The kinds alternate as text, length, count, ten times over.
std::vector<Attribute> ObjectAttributes(int object) {
    std::vector<Attribute> attributes;
    for (int index = 0; index < kAttributesPerKind; ++index) {
        const std::wstring suffix = std::to_wstring(index);
        // The hex escape ends before the r, which is not a hex digit, so it yields a single
        // o-umlaut. That character takes two bytes once converted to UTF-8.
        attributes.push_back({CString((L"KOV_TEXT_" + suffix).c_str()), 0,
                              CString((L"Heizk\x00F6rper " + std::to_wstring(object)).c_str()), 0.0, 0});
        // The key holds two names joined by a colon. For object 1000 and index 3 the length is
        // 0.001 * 23 + 3 = 3.023 m, since 1000 % 977 is 23.
        attributes.push_back({CString((L"KOV_LENGTH_" + suffix + L":KOV_OLD_LENGTH_" + suffix).c_str()), 1, CString(),
                              0.001 * (object % 977) + index, 0});
        attributes.push_back({CString((L"KOV_COUNT_" + suffix).c_str()), 2, CString(), 0.0, object * 31 + index});
    }
    return attributes;
}

// Returns a raw pointer that the caller has to place: Fixture wraps one in a unique_ptr to read
// its leaves, and the tree writers hand it to a parent node. Compression comes last, after all
// children have been added.
CNode* CompressedObject(const std::vector<Attribute>& attributes) {
    CNode* root = new CNode(L"Attributes");
    for (const Attribute& attribute : attributes) {
        switch (attribute.kind) {
            case 0: root->AddChild(kovAttrHelper::createNode(attribute.key, attribute.text, false, kNoGroup)); break;
            case 1:
                root->AddChild(kovAttrHelper::createNode(attribute.key, attribute.length, eUnitMeter,
                                                         static_cast<enUnitPrec>(-1), false, kNoGroup));
                break;
            default: root->AddChild(kovAttrHelper::createNode(attribute.key, attribute.count, true, kNoGroup)); break;
        }
    }
    kovAttrHelper::compressRootNode(root);
    return root;
}

// The steps build on each other: objects first, then xmlValues from their compressed leaves, then
// the tree text, and XmlText last because it reads xmlValues.
struct Fixture {
    Fixture() {
        objects.reserve(kObjects);
        for (int object = 0; object < kObjects; ++object) objects.push_back(ObjectAttributes(object));
        // The records our compressed form holds, as pugixml's attribute values.
        for (const auto& attributes : objects) {
            // This tree is needed only until its leaves have been copied into strings, and is
            // freed at the end of each pass.
            std::unique_ptr<CNode> root(CompressedObject(attributes));
            std::vector<std::pair<std::string, std::string>> values;
            for (const CLeaf* leaf : root->GetLeaves()) {
                const std::string record = tresk::codepage::ToUtf8(leaf->m_strValue.GetString());
                // The name ends at the first semicolon or colon and the value starts after the
                // first colon, so "A;B:1" gives name A and value 1. Without a colon, find returns
                // npos, npos + 1 wraps to 0, and the value is the whole record.
                std::string name = record.substr(0, record.find_first_of(";:"));
                values.emplace_back(std::move(name), record.substr(record.find(':') + 1));
            }
            xmlValues.push_back(std::move(values));
        }
        CNode all(L"Objects");
        for (const auto& attributes : objects) all.AddChild(CompressedObject(attributes));
        // The arguments match those in BM_AttributeTreesWrite_Tresk. Change them together, so that
        // the read benchmark parses the same form of text that the write benchmark produces.
        all.WriteToString(treeText, false, true, false, 0, L':');
        xmlText = XmlText();
    }

    // Builds a fresh document from xmlValues on each call. The constructor uses it for the text to
    // be parsed, and the pugixml write benchmark times it. The raw format adds no indentation or
    // line breaks.
    std::string XmlText() const {
        pugi::xml_document document;
        pugi::xml_node list = document.append_child("Objects");
        for (const auto& values : xmlValues) {
            pugi::xml_node element = list.append_child("Object");
            for (const auto& [name, value] : values) element.append_attribute(name.c_str()) = value.c_str();
        }
        std::ostringstream out;
        document.save(out, "", pugi::format_raw);
        return out.str();
    }

    std::vector<std::vector<Attribute>> objects;
    std::vector<std::vector<std::pair<std::string, std::string>>> xmlValues;
    CString treeText;
    std::string xmlText;
};

const Fixture& Data() {
    static const Fixture fixture;
    return fixture;
}

void BM_AttributeTreesWrite_Tresk(benchmark::State& state) {
    const Fixture& data = Data();
    for (auto _ : state) {
        CNode all(L"Objects");
        for (const auto& attributes : data.objects) all.AddChild(CompressedObject(attributes));
        CString text;
        all.WriteToString(text, false, true, false, 0, L':');
        benchmark::DoNotOptimize(text.GetLength());
    }
}

void BM_AttributeTreesWrite_Pugixml(benchmark::State& state) {
    const Fixture& data = Data();
    for (auto _ : state) {
        const std::string text = data.XmlText();
        benchmark::DoNotOptimize(text.size());
    }
}

void BM_AttributeTreesRead_Tresk(benchmark::State& state) {
    const Fixture& data = Data();
    for (auto _ : state) {
        // The unique_ptr frees the whole tree at the end of each iteration, so its destruction is
        // part of the measured time.
        std::unique_ptr<CNode> all(TreeItems::ReadFromString(data.treeText, true));
        std::size_t attributes = 0;
        POSITION position = all->GetFirstChildPos();
        // GetNextChild moves the position on and returns null after the last child, which ends the
        // loop.
        while (CNode* object = all->GetNextChild(position)) {
            kovAttrHelper::deCompressRootNode(object);
            // Counted after decompression, so the sum covers the nodes restored from the
            // compressed form.
            attributes += object->NrOfChildren();
        }
        benchmark::DoNotOptimize(attributes);
    }
}

void BM_AttributeTreesRead_Pugixml(benchmark::State& state) {
    const Fixture& data = Data();
    for (auto _ : state) {
        pugi::xml_document document;
        // load_buffer parses its own copy, so the shared text stays intact for the next iteration.
        document.load_buffer(data.xmlText.data(), data.xmlText.size());
        std::size_t attributes = 0;
        // The default parse options drop the XML declaration, so the first child is the Objects
        // element.
        for (pugi::xml_node object : document.first_child().children()) {
            // Looks at the first character of each value and adds 1 if it is not empty. A missing
            // value reads as an empty string, so index 0 is valid.
            for (pugi::xml_attribute attribute : object.attributes()) attributes += attribute.value()[0] != 0;
        }
        benchmark::DoNotOptimize(attributes);
    }
}

}  // namespace

BENCHMARK(BM_AttributeTreesWrite_Tresk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AttributeTreesWrite_Pugixml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AttributeTreesRead_Tresk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AttributeTreesRead_Pugixml)->Unit(benchmark::kMillisecond);
