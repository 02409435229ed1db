// An HTML print text of 10,000 words with font tags, read and laid out once
// and drawn 100 times into a bitmap, as a page is drawn again and again in
// the preview: CHtmlDrawer::Draw, beside QTextDocument::setHtml with the
// same markup, its layout and drawContents on an image of the same size.
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/Image.h>
#include <tresk/print/fonts/DynamicFont.h>
#include <tresk/print/html/HtmlDrawer.h>

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kWords = 10000;
constexpr int kDraws = 100;
constexpr int kWidth = 1000;
constexpr int kHeight = 8000;

// Words of a heating report; every seventh in a coloured face, every
// eleventh bold, a line break after every hundredth. `face` names the
// monospaced face as the markup's reader knows it.
std::wstring Markup(const std::wstring& face) {
    static const wchar_t* const words[] = {L"Heizlast",  L"des",     L"Raumes", L"nach",     L"Norm",
                                           L"Vorlauf",   L"70",      L"Grad",   L"R\u00fccklauf", L"Massenstrom",
                                           L"Rohrnetz",  L"Ventil",  L"kW",     L"Druckverlust",  L"Pa"};
    std::wstring text;
    for (int word = 0; word < kWords; ++word) {
        const std::wstring plain = words[word % 15];
        if (word % 7 == 3) {
            text += L"<font face=\"" + face + L"\" color=#0050A0>" + plain + L"</font>";
        } else if (word % 11 == 5) {
            text += L"<b>" + plain + L"</b>";
        } else {
            text += plain;
        }
        text += word % 100 == 99 ? L"<br>" : L" ";
    }
    return text;
}

DynamicFontInfo Arial10() { return {.face = L"Arial", .size = 10, .charset = DEFAULT_CHARSET}; }

void BM_HtmlText_Tresk(benchmark::State& state) {
    const CString text(Markup(L"Courier New").c_str());
    CImage bitmap;
    bitmap.Create(kWidth, kHeight, 24);
    CDC dc;
    dc.Attach(bitmap.GetDC());
    dc.SetBkMode(TRANSPARENT);
    const CRect rect(0, 0, kWidth, kHeight);
    for (auto _ : state) {
        CHtmlDrawer drawer;
        for (int draw = 0; draw < kDraws; ++draw) {
            int alignment = 0;
            DynamicFontInfo font = Arial10();
            benchmark::DoNotOptimize(drawer.Draw(&dc, text, rect, alignment, font, false, 1));
        }
    }
    dc.Detach();
    bitmap.ReleaseDC();
    CDynamicFont::FreeTempFonts();
}

void BM_HtmlText_QTextDocument(benchmark::State& state) {
    {
        // The window layer starts the application Qt's text needs.
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
    }
    const QString markup = QString::fromStdWString(Markup(L"Liberation Mono"));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    for (auto _ : state) {
        QTextDocument document;
        document.setDefaultFont(font);
        document.setDocumentMargin(0);
        document.setTextWidth(kWidth);
        document.setHtml(markup);
        benchmark::DoNotOptimize(document.documentLayout()->documentSize());
        QPainter painter(&image);
        for (int draw = 0; draw < kDraws; ++draw) document.drawContents(&painter);
    }
}

BENCHMARK(BM_HtmlText_Tresk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HtmlText_QTextDocument)->Unit(benchmark::kMillisecond);

}  // namespace
