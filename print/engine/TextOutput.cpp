// CPrintEngine: pages written as text. The text objects of a page are laid
// into a grid of character cells as large as a "W" of the fixed-pitch font,
// whose rows become the lines of a UTF-8 file.
#include <algorithm>

#include <tresk/core/logs/Logger.h>
#include <tresk/core/strings/StrUtil.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/Gdi.h>
#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/engine/TextCanvas.h>

namespace {

// The cell when no desktop device context can be had: the size a "W" of the
// stock fixed-pitch font measures on the desktop.
constexpr CSize kFallbackCell(8, 15);

// A page of outside sizes gets at most this many cells, so that a mask with
// an absurd width cannot take all memory.
constexpr long long kMaxCells = 1LL << 24;

CSize MeasureCell() {
    const HDC desktop = GetDC(nullptr);
    if (!desktop) return kFallbackCell;
    CSize cell;
    {
        CDC dc;
        dc.Attach(desktop);
        const HGDIOBJ previous = dc.SelectStockObject(ANSI_FIXED_FONT);
        cell = dc.GetTextExtent(CString(L"W"));
        if (previous) dc.SelectObject(previous);
        dc.Detach();
    }
    ReleaseDC(nullptr, desktop);
    if (cell.cx < 1 || cell.cy < 1) return kFallbackCell;
    return cell;
}

constexpr unsigned int kUtf8 = 65001;

void LogWriteFailure(const CString& path) {
    CLogger& logger = CLogger::GetInstance();
    if (logger.IsStarted()) logger.Write(L"PrintEngine", "CPrintEngine", __LINE__, L"Text output not written: %s", path);
}

// Measured once for the life of the process.
const CSize& CharacterCell() {
    static const CSize cell = MeasureCell();
    return cell;
}

}  // namespace

void CPrintEngine::AppendTextOutput(CStringList& lines) {
    const CSize& cell = CharacterCell();
    const int columns = std::max(0, static_cast<int>(m_sizePaper.cx / cell.cx));
    int rows = std::max(0, static_cast<int>(m_sizePaper.cy / cell.cy));
    if (columns > 0) rows = static_cast<int>(std::min<long long>(rows, kMaxCells / columns));
    tresk::print::CTextCanvas canvas(static_cast<int>(std::min<long long>(columns, kMaxCells)), rows);
    for (POSITION position = m_page.objects.GetHeadPosition(); position;) {
        PRINTOBJ& object = *m_page.objects.GetNext(position);
        if (object.type != PRINTOBJ_TEXT || object.textColor == object.backColor) continue;
        ReplaceVariables(object);
        CString text = object.text;
        text.Remove(L'\r');
        canvas.PlaceText(text, object.rect.left / cell.cx, object.rect.top / cell.cy, object.rect.right / cell.cx,
                         object.rect.bottom / cell.cy, object.align);
    }
    for (const std::wstring& row : canvas.Rows()) {
        CString line(row.c_str(), static_cast<int>(row.size()));
        lines.AddTail(line.TrimRight());
    }
}

void CPrintEngine::OutputToTextFile(const wchar_t* path, int append) {
    (void)OutputToTextFileChecked(path, append);
}

bool CPrintEngine::OutputToTextFileChecked(const wchar_t* path, int append) {
    const int remembered = m_nCurPage;
    m_bTextOutput = 1;
    CStringList lines;
    for (int page = 0; page < m_nPageCount; ++page) {
        SetCurPage(page);
        AppendTextOutput(lines);
    }
    const CString file(path);
    const bool written = append && tresk::files::Exists(file.View())
                             ? kovStrUtil::appendStringlistToFile(lines, file, kUtf8)
                             : kovStrUtil::writeStringlistToFile(lines, file, kUtf8);
    if (!written) LogWriteFailure(file);
    m_bTextOutput = 0;
    SetCurPage(remembered >= 0 && remembered < m_nPageCount ? remembered : 0);
    ResetEngine();
    return written;
}
