// Writing and reading a million separated-field records (numbers and texts
// with escapes): CKovSubStr against the same data written and parsed as CSV
// with libcsv. Both readers get the records as one buffer, the text of a
// whole file, and split it into records themselves.
#include <benchmark/benchmark.h>
#include <csv.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <tresk/core/files/TextFileFunctions.h>
#include <tresk/core/strings/SubStr.h>

namespace {

// Builds a million records in memory and times two ways of writing and two of reading them. The
// write benchmarks format one record at a time into a reused buffer; the read benchmarks parse one
// long text that the matching write function produced beforehand. The rows and texts are
// function-local statics, made at first use and shared afterwards, and each benchmark fetches its
// data ahead of the timed loop. The readers add what they decode to a sum, which keeps the
// decoding from being optimized away.
constexpr int kRecordCount = 1000000;

struct Row {
    int id;
    double value;
    std::wstring note;
    int count;
    double total;
    std::wstring state;
};

struct NarrowRow {
    int id;
    double value;
    std::string note;
    int count;
    double total;
    std::string state;
};

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = [] {
        std::vector<Row> r;
        r.reserve(kRecordCount);
        for (int i = 0; i < kRecordCount; ++i) {
            // Row 10 gets value 1.253 (10 * 0.125 + 0.001 * 3), count -10, total 1000010 and state
            // OK, since 10 % 3 is 1. Its note holds both the separator ':' and a line break, so
            // the Tresk writer has something to escape in every record.
            r.push_back({i, (i % 1000) * 0.125 + 0.001 * (i % 7), L"Raum " + std::to_wstring(i % 977) + L": Wand\r\nNord",
                         -(i % 500), 1e6 + i, i % 3 ? L"OK" : L"n/a"});
        }
        return r;
    }();
    return rows;
}

const std::vector<NarrowRow>& NarrowRows() {
    static const std::vector<NarrowRow> rows = [] {
        std::vector<NarrowRow> r;
        r.reserve(kRecordCount);
        for (const Row& row : Rows()) {
            // Each wchar_t is cut to one char, which keeps the text intact because the notes and
            // states made by Rows are plain ASCII.
            r.push_back({row.id, row.value, std::string(row.note.begin(), row.note.end()), row.count, row.total,
                         std::string(row.state.begin(), row.state.end())});
        }
        return r;
    }();
    return rows;
}

// The order of the Add calls is the layout of the record. BM_RecordsRead_Tresk takes the fields
// back by position, so both have to change together.
void WriteRecord(CKovSubStr& writer, const Row& row, CString& record) {
    writer.AddInit(L':');
    writer.Add(row.id);
    writer.Add(row.value);
    writer.Add(row.note.c_str());
    writer.Add(row.count);
    writer.Add(row.total);
    writer.Add(row.state.c_str());
    writer.AddEnd(record);
}

void AppendNumber(std::string& line, const char* format, auto value) {
    char buffer[64];
    // snprintf returns the length without the closing zero, which is the count to append. The type
    // of the value has to fit the format: int for %d, double for %g.
    line.append(buffer, static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, format, value)));
}

void AppendQuoted(std::string& line, const std::string& text) {
    const std::size_t start = line.size();
    // Room for the worst case, a text of nothing but quotes: each is doubled and two more enclose
    // the field. csv_write returns the length it needed and the second resize drops the rest, so
    // OK gets 6 characters and keeps 4.
    line.resize(start + 2 * text.size() + 2);
    line.resize(start + csv_write(line.data() + start, line.size() - start, text.data(), text.size()));
}

void WriteCsvLine(const NarrowRow& row, std::string& line) {
    line.clear();
    AppendNumber(line, "%d", row.id);
    line += ',';
    AppendNumber(line, "%g", row.value);
    line += ',';
    AppendQuoted(line, row.note);
    line += ',';
    AppendNumber(line, "%d", row.count);
    line += ',';
    AppendNumber(line, "%g", row.total);
    line += ',';
    AppendQuoted(line, row.state);
    line += '\n';
}

// The records as the lines of one text, as a file holds them; the writer
// escapes line breaks inside fields, so every record is one line.
const CString& RecordText() {
    static const CString text = [] {
        std::wstring all;
        CKovSubStr writer;
        CString record;
        for (const Row& row : Rows()) {
            WriteRecord(writer, row, record);
            // The reader splits the text at line breaks, so a raw one inside a record would turn
            // it into two. The program stops here rather than measure such a text.
            if (record.FindOneOf(L"\r\n") >= 0) std::abort();
            all += record.View();
            all += L"\r\n";
        }
        return CString(std::wstring_view(all));
    }();
    return text;
}

const std::string& CsvText() {
    static const std::string text = [] {
        std::string all, line;
        for (const NarrowRow& row : NarrowRows()) {
            WriteCsvLine(row, line);
            all += line;
        }
        return all;
    }();
    return text;
}

void BM_RecordsWrite_Tresk(benchmark::State& state) {
    const auto& rows = Rows();
    CKovSubStr writer;
    CString record;
    for (auto _ : state) {
        for (const Row& row : rows) {
            WriteRecord(writer, row, record);
            benchmark::DoNotOptimize(record.GetString());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecordCount);
}

void BM_RecordsWrite_Libcsv(benchmark::State& state) {
    const auto& rows = NarrowRows();
    std::string line;
    for (auto _ : state) {
        for (const NarrowRow& row : rows) {
            WriteCsvLine(row, line);
            benchmark::DoNotOptimize(line.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecordCount);
}

void BM_RecordsRead_Tresk(benchmark::State& state) {
    const CString& text = RecordText();
    CKovSubStr reader;
    int id = 0, count = 0;
    double value = 0, total = 0;
    CString record, note, status;
    for (auto _ : state) {
        long long sum = 0;
        int records = 0;
        wchar_t* cursor = nullptr;
        while (KovenaReadLine(record, text, cursor)) {
            reader.GetInit(record, L':');
            reader.Get(id, true);
            reader.Get(value, true);
            reader.Get(note);
            reader.Get(count, true);
            reader.Get(total, true);
            reader.Get(status);
            // Every field enters the sum, the texts by their length. Record 1 adds 1 - 1 + 18 + 2
            // + 1000001 = 1000021, the fraction of value + total being cut off.
            sum += id + count + note.GetLength() + status.GetLength() + static_cast<long long>(value + total);
            ++records;
        }
        if (records != kRecordCount) state.SkipWithError("the records were not all read");
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRecordCount);
}

// The fields of the CSV record being parsed, converted as ours are.
struct CsvReading {
    int column = 0;
    int id = 0, count = 0;
    double value = 0, total = 0;
    std::string note, status;
    long long sum = 0;
};

void OnCsvField(void* text, std::size_t length, void* data) {
    auto& reading = *static_cast<CsvReading*>(data);
    const char* first = static_cast<const char*>(text);
    const char* last = first + length;
    switch (reading.column++) {
        // from_chars takes the end of the field from last, so the text needs no closing zero.
        case 0: std::from_chars(first, last, reading.id); break;
        case 1: std::from_chars(first, last, reading.value); break;
        case 2: reading.note.assign(first, length); break;
        case 3: std::from_chars(first, last, reading.count); break;
        case 4: std::from_chars(first, last, reading.total); break;
        default: reading.status.assign(first, length); break;
    }
}

void OnCsvRecord(int, void* data) {
    auto& reading = *static_cast<CsvReading*>(data);
    reading.sum += reading.id + reading.count + static_cast<long long>(reading.note.size() + reading.status.size()) +
                   static_cast<long long>(reading.value + reading.total);
    // Without the reset the id of the next record would count as column 6 and land in the default
    // case.
    reading.column = 0;
}

void BM_RecordsRead_Libcsv(benchmark::State& state) {
    const std::string& text = CsvText();
    for (auto _ : state) {
        csv_parser parser;
        csv_init(&parser, 0);
        CsvReading reading;
        csv_parse(&parser, text.data(), text.size(), OnCsvField, OnCsvRecord, &reading);
        // Completes a record still open at the end of the text. Here every line ends in a line
        // feed, so csv_parse has already delivered the last one. The parser's buffer is released
        // only after this call, which may still use it.
        csv_fini(&parser, OnCsvField, OnCsvRecord, &reading);
        csv_free(&parser);
        benchmark::DoNotOptimize(reading.sum);
    }
    state.SetItemsProcessed(state.iterations() * kRecordCount);
}

BENCHMARK(BM_RecordsWrite_Tresk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsWrite_Libcsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsRead_Tresk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsRead_Libcsv)->Unit(benchmark::kMillisecond);

}  // namespace
