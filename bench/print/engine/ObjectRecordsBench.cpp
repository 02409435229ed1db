// 100,000 OBJ records written to a UTF-16 file and read back into print
// objects, beside the same records formatted as UTF-8, turned into UTF-16LE
// by iconv and written with fwrite, then read back, turned back by iconv and
// split into lines and fields.
#include <iconv.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <tresk/core/strings/StrUtil.h>
#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/engine/RecordFields.h>

#include "support/ScratchFolder.h"

namespace {

// Compares two round trips of the same objects through a UTF-16LE file: one by the engine's record
// writer and parser, one by snprintf and iconv. Both get their objects from MakeObjects before
// timing starts, and in each iteration they truncate the file, write a byte order mark and the
// records, close it and read it back. Each side counts the records it recovers and reports an
// error unless the count equals kRecords.
constexpr int kRecords = 100000;

std::vector<std::unique_ptr<PRINTOBJ>> MakeObjects() {
    std::vector<std::unique_ptr<PRINTOBJ>> objects;
    for (int i = 0; i < kRecords; ++i) {
        auto object = std::make_unique<PRINTOBJ>();
        object->text.Format(L"Position %d Heizkoerper", i);
        object->face = L"Arial";
        object->variable = L"Bezeichnung";
        object->size = 10;
        // The top edge stays between 0 and 1999: object 2345 gets top 345 and bottom 385.
        object->rect = CRect(100, i % 2000, 900, i % 2000 + 40);
        object->ptStart = object->rect.TopLeft();
        object->ptEnd = object->rect.BottomRight();
        object->backColor = 0xFFFFFF;
        objects.push_back(std::move(object));
    }
    return objects;
}

void BM_ObjectRecords_Tresk(benchmark::State& state) {
    const tresk::testing::ScratchFolder scratch;
    const CString path = scratch.Path("page.tmp");
    const auto objects = MakeObjects();
    std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
    for (auto _ : state) {
        FILE* file = std::fopen(scratch.Native("page.tmp").c_str(), "wb");
        std::fwrite("\xFF\xFE", 1, 2, file);
        for (const auto& object : objects) {
            // The writer gets a copy, so the shared objects stay the same for later iterations
            // even if it changes its argument.
            PRINTOBJ copy;
            copy = *object;
            engine->WriteObjectRecord(file, copy, 0, 0);
        }
        std::fclose(file);
        CStringList lines;
        kovStrUtil::readStringlistFromFile(lines, path, 1252, false);
        CString tag;
        CStringArray fields;
        int read = 0;
        for (POSITION position = lines.GetHeadPosition(); position;) {
            // GetNext has already moved the position on, so skipping a line that is no record
            // cannot stall the loop.
            if (!tresk::print::SplitRecordLine(lines.GetNext(position), tag, fields)) continue;
            PRINTOBJ object;
            CPrintEngine::ParseObjectRecord(object, tag, fields, 1.0, nullptr);
            ++read;
        }
        if (read != kRecords) state.SkipWithError("records lost");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// One iconv call is enough because the buffer covers the worst growth: an ASCII byte becomes two
// bytes of UTF-16, and a two-byte UTF-16 unit at most three of UTF-8. A line of 100 ASCII bytes
// gets 216 bytes of room, leaves 16 unused and returns 200.
std::string Convert(iconv_t converter, const std::string& bytes) {
    std::string out(bytes.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* target = out.data();
    std::size_t outLeft = out.size();
    iconv(converter, &in, &inLeft, &target, &outLeft);
    out.resize(out.size() - outLeft);
    return out;
}

void BM_ObjectRecords_Iconv(benchmark::State& state) {
    const tresk::testing::ScratchFolder scratch;
    const std::string path = scratch.Native("page.tmp").string();
    const auto objects = MakeObjects();
    // iconv_open takes the target encoding first. Naming the byte order keeps iconv from adding a
    // mark to each line, so the file's single mark is written by hand.
    iconv_t toUtf16 = iconv_open("UTF-16LE", "UTF-8");
    iconv_t fromUtf16 = iconv_open("UTF-8", "UTF-16LE");
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite("\xFF\xFE", 1, 2, file);
        char line[1024];
        for (const auto& object : objects) {
            const std::string text = CStringA(object->text).GetString();
            // Writes 34 fields, the number the reading loop checks for. snprintf returns the full
            // length even when it cuts the text, so a record has to stay shorter than the 1024
            // bytes of line for length to be usable below.
            const int length = std::snprintf(
                line, sizeof line,
                "OBJ(%d,%s,%s,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%s,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,"
                "%d)\r\n",
                object->type, text.c_str(), "Arial", object->size, object->rect.left, object->ptStart.x,
                object->ptEnd.x, object->rect.top, object->ptStart.y, object->ptEnd.y, object->rect.Width(),
                object->rect.Height(), 0, 0, 0, 0, 0, 0, 0, 0, 0, "Bezeichnung", 0, 0, 0, 255, 255, 255, 0, 0, -1, -1,
                0, 0);
            const std::string utf16 = Convert(toUtf16, std::string(line, static_cast<std::size_t>(length)));
            std::fwrite(utf16.data(), 1, utf16.size(), file);
        }
        std::fclose(file);
        file = std::fopen(path.c_str(), "rb");
        std::string bytes;
        char buffer[65536];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, got);
        std::fclose(file);
        const std::string text = Convert(fromUtf16, bytes.substr(2));
        int read = 0;
        std::vector<std::string_view> fields;
        for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
            const std::string_view record(text.data() + start, end - start);
            fields.clear();
            // Starts after the four characters of "OBJ(". At the last field comma becomes the
            // record's size, so from ends up past it and the loop stops: "OBJ(1,2)" gives "1" and
            // "2)", with the closing parenthesis kept.
            for (std::size_t from = 4, comma; from <= record.size(); from = comma + 1) {
                comma = record.find(',', from);
                if (comma == std::string_view::npos) comma = record.size();
                fields.push_back(record.substr(from, comma - from));
            }
            read += fields.size() >= 34;
        }
        if (read != kRecords) state.SkipWithError("records lost");
    }
    iconv_close(toUtf16);
    iconv_close(fromUtf16);
    state.SetItemsProcessed(state.iterations() * kRecords);
}

BENCHMARK(BM_ObjectRecords_Tresk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObjectRecords_Iconv)->Unit(benchmark::kMillisecond);

}  // namespace
