// The text-template export of 100,000 articles of 3 lines and 6 fields against
// a plain formatted-print loop writing the same bytes, and the article's line
// reading against std::wstring_view line splitting.
#include <tresk/export/partslist/Article.h>
#include <tresk/export/partslist/StList.h>
#include <tresk/export/texttemplate/TextStListExport.h>
#include <tresk/platform/base/CodePage.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/ScratchFolder.h"

namespace {

// The export benchmarks share one set of articles, and the Tresk one ends by comparing its file
// byte for byte with that of PrintLines, so kTemplate and the print formats must change together.
// The line and article splitting benchmarks work on the generated text of LongText instead and set
// the article's own methods against a hand-written scan of the same characters.
constexpr int kArticles = 100000;

// 6 fields: POS (4 wide), NUM (9, right), UNT (4), TXT (30), ART (10), PRC
// (9, right). 96 printable lines take 32 articles of 3 lines a page, and the
// heads and the footer are empty, so the file holds the article lines only.
const std::string kTemplate = "#OUTPUT\n$POS $NUM    |$UNT $TXT" + std::string(26, ' ') +
                              " $ART       $PRC    |\n#END\n"
                              "#VAR\n&LINES_PG 99\n&LINES_T1 2\n&LINES_TN 2\n&LINES_BO 1\n#END\n";

struct Articles {
    std::vector<CArticle> articles;
    CStList list;
    // The list keeps pointers into the vector, which therefore gets its full size here and must
    // not grow afterwards.
    Articles() : articles(kArticles) {
        for (int i = 0; i < kArticles; ++i) {
            CArticle& article = articles[static_cast<std::size_t>(i)];
            // The remainder keeps the position within the 4 characters of its field. Index 12345
            // gives position 2345, text DN 45, length 345, number A-012345 and price 345.25.
            article.m_strPos.Format(L"%d", i % 10000);
            // Halves here and quarters in the price are exact in binary, so printing two decimals
            // involves no rounding on which the two sides could differ.
            article.m_dQuantity = i % 97 + 0.5;
            article.m_strUnit = L"Stk";
            article.m_strText.Format(L"Rohr DN %d\nStahl verzinkt\nLänge %d mm", i % 100, i % 6000);
            article.m_strArticleNo.Format(L"A-%06d", i);
            article.m_dPrice = i % 1000 + 0.25;
            list.AddTail(&article);
        }
    }
};

Articles& SharedArticles() {
    static Articles articles;
    return articles;
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The same lines written by a formatted-print loop.
void PrintLines(const std::filesystem::path& path) {
    // Binary mode keeps the \r\n of the formats as written.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    for (CArticle& article : SharedArticles().articles) {
        const std::string text = tresk::codepage::ToUtf8(article.m_strText.View());
        // The text is known to hold exactly two line breaks, so neither search is checked for a
        // miss.
        const std::size_t first = text.find('\n');
        const std::size_t second = text.find('\n', first + 1);
        // The widths repeat the template: $NUM, four blanks and the bar make 9, and $TXT with its
        // 26 blanks makes 30. The padding of %-30s counts bytes, which fits because the first text
        // line is plain ASCII.
        std::fprintf(file, "%-4ls %9.2f%-4ls %-30s %-10ls %9.2f\r\n", article.m_strPos.GetString(),
                     article.m_dQuantity, article.m_strUnit.GetString(), text.substr(0, first).c_str(),
                     article.m_strArticleNo.GetString(), article.m_dPrice);
        // Later lines are indented to the text column: 4 + 1 + 9 + 4 + 1 = 19 blanks. They get no
        // padding at the end, so the two-byte ä in the third line does no harm to the layout.
        std::fprintf(file, "%19s%s\r\n", "", text.substr(first + 1, second - first - 1).c_str());
        std::fprintf(file, "%19s%s\r\n", "", text.substr(second + 1).c_str());
    }
    std::fclose(file);
}

void BM_TextExport_Tresk(benchmark::State& state) {
    tresk::testing::ScratchFolder scratch;
    const std::filesystem::path templateFile = scratch.Native() / "vorlage.txt";
    // The temporary stream is closed at the end of this statement, so the template is complete on
    // disk before the export opens it.
    std::ofstream(templateFile, std::ios::binary) << kTemplate;
    const CString output((scratch.Native() / "liste.txt").c_str());
    for (auto _ : state) {
        CTextStListExport exporter;
        if (exporter.CreateStList(SharedArticles().list, output, CString(templateFile.c_str()), nullptr) != 1) {
            state.SkipWithError("export failed");
            return;
        }
    }
    // The comparison runs after the loop and is not timed. It makes sure that both benchmarks
    // measure the same output.
    PrintLines(scratch.Native() / "peer.txt");
    if (ReadBytes(scratch.Native() / "liste.txt") != ReadBytes(scratch.Native() / "peer.txt")) {
        state.SkipWithError("the export and the print loop wrote different bytes");
    }
}
BENCHMARK(BM_TextExport_Tresk)->Unit(benchmark::kMillisecond);

void BM_TextExport_Printf(benchmark::State& state) {
    tresk::testing::ScratchFolder scratch;
    for (auto _ : state) PrintLines(scratch.Native() / "peer.txt");
}
BENCHMARK(BM_TextExport_Printf)->Unit(benchmark::kMillisecond);

CString LongText(int lines = kArticles) {
    CString text;
    // Each line ends in a line break, the last one included.
    for (int i = 0; i < lines; ++i) text.AppendFormat(L"line %d of the text\n", i);
    return text;
}

void BM_LineSplit_Tresk(benchmark::State& state) {
    CArticle article;
    article.m_strText = LongText();
    CString line;
    for (auto _ : state) {
        // The reading position is kept in the article, so it goes back to the start before each
        // pass.
        article.m_nLinePos = 0;
        const int lines = article.GetTextLines();
        std::size_t characters = 0;
        for (int i = 0; i < lines; ++i) {
            article.GetNextLine(line);
            characters += static_cast<std::size_t>(line.GetLength());
        }
        // Using the sum keeps the compiler from dropping the loop that computes it.
        benchmark::DoNotOptimize(characters);
    }
}
BENCHMARK(BM_LineSplit_Tresk)->Unit(benchmark::kMillisecond);

void BM_LineSplit_WStringView(benchmark::State& state) {
    const CString text = LongText();
    for (auto _ : state) {
        std::wstring_view rest = text.View();
        std::size_t characters = 0;
        while (!rest.empty()) {
            const std::size_t end = rest.find(L'\n');
            const std::wstring_view line = rest.substr(0, end);
            characters += line.size();
            // Without a further break the rest was the last line. Going on would compute npos + 1,
            // which wraps to 0, and the loop would never end.
            if (end == std::wstring_view::npos) break;
            rest.remove_prefix(end + 1);
        }
        benchmark::DoNotOptimize(characters);
    }
}
BENCHMARK(BM_LineSplit_WStringView)->Unit(benchmark::kMillisecond);

// The list cuts the text into pieces of at most 20 lines (new articles).
void BM_ArticleSplit_Tresk(benchmark::State& state) {
    CArticle article;
    article.m_strText = LongText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CStList list;
        POSITION position = list.AddTail(&article);
        benchmark::DoNotOptimize(list.SplitArticle(position, 60, 60, 20));
        // Freeing the pieces is kept out of the measured time.
        state.PauseTiming();
        // GetNext moves the position on before the article is deleted. Each article left in the
        // list is deleted, so the split must not leave the local article in it.
        for (POSITION at = list.GetHeadPosition(); at;) delete static_cast<CArticle*>(list.GetNext(at));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ArticleSplit_Tresk)->Arg(kArticles)->Unit(benchmark::kMillisecond);

// The same pieces of 20 lines cut out of a std::wstring_view into new texts.
void BM_ArticleSplit_WStringView(benchmark::State& state) {
    const CString text = LongText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<CString> pieces;
        std::wstring_view rest = text.View();
        while (!rest.empty()) {
            std::size_t end = 0;
            // After 20 rounds end is the 20th line break. If the text runs out first, end is npos
            // and the inner loop stops.
            for (int line = 0; line < 20 && end != std::wstring_view::npos; ++line) {
                end = rest.find(L'\n', line == 0 ? 0 : end + 1);
            }
            pieces.emplace_back(rest.substr(0, end));
            // A break that is the last character leaves nothing to cut, so no empty piece follows.
            // The 100,000 lines give 5,000 pieces.
            if (end == std::wstring_view::npos || end + 1 >= rest.size()) break;
            rest.remove_prefix(end + 1);
        }
        benchmark::DoNotOptimize(pieces.size());
    }
}
BENCHMARK(BM_ArticleSplit_WStringView)->Arg(kArticles)->Unit(benchmark::kMillisecond);

}  // namespace
