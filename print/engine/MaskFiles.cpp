// Mask files: one mask page read into the engine's frames, the page size and
// scale a DOC record gives, and the two queries that look into a mask.
#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

#include <tresk/core/translation/TranslationManager.h>
#include <tresk/print/engine/MaskLines.h>
#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/engine/RecordFields.h>

namespace {

// The page's height over its width: 99/70.
constexpr double kPageRatio = 1.4142857142857144;

// Converting a double outside the range of int is undefined in C++, so the value is clamped first;
// NaN passes through a clamp and needs its own answer, 0.
int Truncated(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Sorts a frame's objects by their tops, lowest first.
void SortByTop(CPagePart& frame) {
    std::vector<PRINTOBJ*> objects;
    for (POSITION position = frame.objects.GetHeadPosition(); position;) {
        objects.push_back(frame.objects.GetNext(position));
    }
    // The stable sort keeps objects with equal tops in the mask's order. The list is then emptied
    // and refilled with the same pointers.
    std::stable_sort(objects.begin(), objects.end(),
                     [](const PRINTOBJ* a, const PRINTOBJ* b) { return a->rect.top < b->rect.top; });
    frame.objects.RemoveAll();
    for (PRINTOBJ* object : objects) frame.objects.AddTail(object);
}

// Expects a variable starting with "SUM(". From "SUM(total;2)" the rest is "total;2)", which gives
// the name "total" and, without the closing parenthesis, 2 decimals. A variable without a
// semicolon still adds an entry, with the values a new USUM has.
void RegisterSum(CArray<USUM, const USUM&>& sums, const CString& variable) {
    const CString rest = variable.Mid(4);
    const int semicolon = rest.Find(L';');
    USUM sum;
    if (semicolon >= 0) {
        sum.name = rest.Left(semicolon);
        const CString decimals = rest.Mid(semicolon + 1);
        sum.decimals = tresk::print::RecordInteger(decimals.Left(decimals.GetLength() - 1));
    }
    sums.Add(sum);
}

// Gives frame i and frame n-1-i the level i.
void NumberFrames(CArray<CPagePart, const CPagePart&>& frames) {
    const INT_PTR count = frames.GetSize();
    // Of five frames, 0 and 4 get level 0, 1 and 3 get level 1, and the middle one keeps the level
    // it had.
    for (INT_PTR i = 0; i < count / 2; ++i) {
        frames[i].level = static_cast<int>(i);
        frames[count - 1 - i].level = static_cast<int>(i);
    }
}

// What a mask page read depends on besides the mask's lines (compared by
// identity: the line cache gives the same list while the file is unchanged).
struct PageInput {
    // Holding the list keeps it alive, so its address cannot be reused for another list while the
    // cache compares by pointer.
    std::shared_ptr<const tresk::print::MaskLineList> lines;
    int start = 0;
    double scale = 1.0;
    // The paper, mode and flags as they stood before the read. A page without the records that set
    // them leaves them unchanged, so the result depends on them.
    CSize paper;
    int mode = 0;
    BYTE landscape = 0;
    BYTE continued = 0;

    bool operator==(const PageInput& other) const {
        return lines == other.lines && start == other.start && (start == 0 || scale == other.scale) &&
               paper.cx == other.paper.cx && paper.cy == other.paper.cy && mode == other.mode &&
               landscape == other.landscape && continued == other.continued;
    }
};

// The last mask page read, before its texts were translated: a print job
// reads the same page for every child of a form.
struct PageCache {
    std::mutex lock;
    // False while the other members are being replaced.
    bool filled = false;
    PageInput input;
    CArray<CPagePart, const CPagePart&> frames;
    CArray<USUM, const USUM&> sums;
    double scale = 1.0;
    CSize paper;
    int mode = 0;
    BYTE landscape = 0;
    BYTE continued = 0;
    // The line index or end value that ParseMaskPage returned, handed out again on a hit.
    int next = 0;
};

PageCache& Cache() {
    // One cache for all engines in the process, which is why it carries a lock.
    static PageCache cache;
    return cache;
}

// Mask texts are translated as they are read; the variable's own name stays.
void TranslateMaskTexts(CArray<CPagePart, const CPagePart&>& frames, CTranslationModule* module) {
    if (!module) return;
    for (INT_PTR i = 0; i < frames.GetSize(); ++i) {
        for (POSITION position = frames[i].objects.GetHeadPosition(); position;) {
            PRINTOBJ* object = frames[i].objects.GetNext(position);
            // A text equal to its variable's name, ignoring case, is a name and not wording, so it
            // is not looked up.
            if (object->type == PRINTOBJ_TEXT && object->text.CompareNoCase(object->variable) != 0) {
                object->text = CTranslationManager::GetInstance().GetDataText(object->text, module);
            }
        }
    }
}

}  // namespace

// Sets the paper size and the scale that later FRM and OBJ records are multiplied by, so the DOC
// record has to come before them in the mask.
void CPrintEngine::ApplyDocumentRecord(int maskWidth, bool landscape) {
    m_bLandscape = landscape ? 1 : 0;
    // A mask width of 0 or less gives no scale: the mask is used as it stands.
    if (maskWidth <= 0) {
        m_dScale = 1.0;
        return;
    }
    const int paperWidth = m_sizePaper.cx;
    const int paperHeight = m_sizePaper.cy;
    const bool noDevice = paperWidth < 1;
    if (noDevice) m_sizePaper.cx = maskWidth;
    const int width = m_sizePaper.cx;
    double reference = width;
    // Upright paper 2100 wide gets height 2970. A mask 700 wide then gives 2100 / 700 = 3 across
    // and 2970 / 990 = 3 down, so the scale is 3. An upright mask on wide paper matches none of
    // the cases and keeps the paper's size.
    if (!landscape && paperWidth <= paperHeight) {
        m_sizePaper.cy = Truncated(width * kPageRatio);
    } else if (landscape && (paperWidth > paperHeight || noDevice)) {
        // Without a device a landscape page is as wide as the mask.
        m_sizePaper.cy = Truncated(width / kPageRatio);
    } else if (landscape) {
        // A landscape mask on upright paper turns the paper: 2100 by 2970 becomes 2970 by 2100,
        // and the scale is taken from the new width.
        m_sizePaper.cx = paperHeight;
        m_sizePaper.cy = width;
        reference = paperHeight;
    }
    if (reference <= 0) return;
    const double mask = static_cast<double>(maskWidth);
    const double fullHeight = landscape ? mask / kPageRatio : mask * kPageRatio;
    // The tighter direction decides, so that the whole mask page fits. An upright mask 700 wide on
    // paper 2970 by 2100 could grow 4.24 times across but only 2.12 times down, and gets 2.12.
    const double scale = std::min(reference / mask, m_sizePaper.cy / fullHeight);
    // Masks are enlarged but never shrunk; one larger than the paper is used at scale 1.
    m_dScale = scale < 1.0 ? 1.0 : scale;
}

// Reads one page from line start into the engine's frames and returns where the next read begins,
// or 0 when the mask has ended or cannot be read. The old frames and sums are gone even when the
// read fails.
int CPrintEngine::ReadFormFile(int start, CTranslationModule* module) {
    m_aFrames.RemoveAll();
    m_aSums.RemoveAll();
    m_aRepeatHeaders.RemoveAll();
    const std::shared_ptr<const tresk::print::MaskLineList> lines =
        tresk::print::ReadMaskLines(m_strMaskPath, m_bScrambled != 0);
    if (!lines) return 0;
    // Taken before parsing, because ParseMaskPage overwrites the scale, paper, mode and flags that
    // are part of the key.
    const PageInput input{lines, start, m_dScale, m_sizePaper, m_nMode, m_bLandscape, m_bContinue};
    int next = 0;
    PageCache& cache = Cache();
    std::unique_lock<std::mutex> guard(cache.lock);
    if (cache.filled && cache.input == input) {
        // A hit has to restore everything a parse would have set, not just the frames. A new
        // member set by ParseMaskPage needs a place in the cache too.
        m_aFrames.Copy(cache.frames);
        m_aSums.Copy(cache.sums);
        m_dScale = cache.scale;
        m_sizePaper = cache.paper;
        m_nMode = cache.mode;
        m_bLandscape = cache.landscape;
        m_bContinue = cache.continued;
        next = cache.next;
    } else {
        // The lock is released while parsing so that other engines need not wait. Two may then
        // parse the same page at once, and the later one's result stays in the cache.
        guard.unlock();
        next = ParseMaskPage(*lines, start);
        guard.lock();
        // If a copy below throws, the cache counts as empty instead of pairing an old key with new
        // frames.
        cache.filled = false;
        cache.frames.Copy(m_aFrames);
        cache.sums.Copy(m_aSums);
        cache.scale = m_dScale;
        cache.paper = m_sizePaper;
        cache.mode = m_nMode;
        cache.landscape = m_bLandscape;
        cache.continued = m_bContinue;
        cache.next = next;
        cache.input = input;
        cache.filled = true;
    }
    guard.unlock();
    TranslateMaskTexts(m_aFrames, module);
    return next;
}

int CPrintEngine::ParseMaskPage(const std::vector<CString>& lines, int start) {
    // A later page keeps the scale in force, since its read starts behind the DOC record that
    // usually sets it.
    if (start == 0) m_dScale = 1.0;
    // Gives OBJ records ahead of the first FRM a frame to go to. The first FRM then fills this
    // same frame instead of adding one.
    m_aFrames.Add(CPagePart());
    bool pageOpen = false;
    int frameRecords = 0;
    const int count = static_cast<int>(std::min<std::size_t>(lines.size(), INT_MAX));
    CString tag;
    CStringArray fields;
    for (int index = std::max(start, 0); index < count; ++index) {
        if (!tresk::print::SplitRecordLine(lines[static_cast<std::size_t>(index)], tag, fields)) continue;
        const INT_PTR fieldCount = fields.GetSize();
        if (tag == L"VER" && fieldCount == 1) {
            // An older version ends the mask; the frames read before it still
            // pair their levels.
            if (tresk::print::RecordNumber(fields[0]) < 2.0) {
                NumberFrames(m_aFrames);
                return 0;
            }
        } else if (tag == L"DOC" && fieldCount == 2) {
            ApplyDocumentRecord(tresk::print::RecordInteger(fields[0]), tresk::print::RecordInteger(fields[1]) != 0);
        } else if (tag == L"PAG" && fieldCount >= 2) {
            // The next PAG record closes the page. Its own index is returned, so the following
            // call starts on it with no page open.
            if (pageOpen) {
                NumberFrames(m_aFrames);
                return index;
            }
            // Reached only with no page open. An end mark behind an open page first ends that page
            // above, and the next read then returns 0 here.
            if (fields[0] == L"%EOF") return 0;
            m_nMode = tresk::print::RecordInteger(fields[1]);
            m_bContinue = fieldCount > 2 && tresk::print::RecordInteger(fields[2]) != 0;
            pageOpen = true;
        } else if (tag == L"FRM" && fieldCount >= 3 && pageOpen) {
            // A further FRM shows that the frame before it is complete, so that frame is sorted
            // now, while it is still the last.
            if (frameRecords > 0) {
                SortByTop(m_aFrames[m_aFrames.GetSize() - 1]);
                m_aFrames.Add(CPagePart());
            }
            // Looked up after Add, which may move the array's elements.
            CPagePart& frame = m_aFrames[m_aFrames.GetSize() - 1];
            frame.name = fields[0];
            // Commas separate the fields of a record, so a name spells its own commas this way.
            frame.name.Replace(L"<*K*>", L",");
            frame.height = tresk::print::Scaled(tresk::print::RecordInteger(fields[1]), m_dScale);
            frame.repeatHeader = tresk::print::RecordInteger(fields[2]);
            frame.splittable = fieldCount >= 4 ? tresk::print::RecordInteger(fields[3]) : 0;
            ++frameRecords;
        } else if (tag == L"OBJ" && pageOpen) {
            // The pointer owns the object until the frame's list takes it over. A PAGE_WRAP object
            // only sets the frame's flag and is freed on the way out.
            auto object = std::make_unique<PRINTOBJ>();
            ParseObjectRecord(*object, tag, fields, m_dScale, nullptr);
            CPagePart& frame = m_aFrames[m_aFrames.GetSize() - 1];
            if (object->variable == L"PAGE_WRAP") {
                frame.pageWrap = 1;
                continue;
            }
            if (object->variable.Left(4) == L"SUM(") RegisterSum(m_aSums, object->variable);
            frame.objects.AddTail(object.release());
        }
    }
    NumberFrames(m_aFrames);
    // The lines ran out before another PAG. A mask of 40 lines gives 39 from a start of 0 to 40,
    // and 44 from a start of 45; an empty one read from 0 gives -1.
    return start > count - 1 ? start - 1 : count - 1;
}

int CPrintEngine::ContainsPage(const CString& maskPath, const wchar_t* pageName) {
    const std::shared_ptr<const tresk::print::MaskLineList> lines =
        tresk::print::ReadMaskLines(maskPath, tresk::print::IsScrambledMaskPath(maskPath));
    if (!lines || !pageName) return FALSE;
    for (const CString& line : *lines) {
        // Compares only the beginning of the name and minds its case: "Order" is also found in a
        // mask whose page is called "OrderList".
        if (line.Left(4) == L"PAG(" && line.Find(pageName) == 4) return TRUE;
    }
    return FALSE;
}

// The first line starting with VER decides. "VER(2.0,ABC )" gives "ABC"; a line without a comma
// gives an empty text, as does a mask that cannot be read.
CString CPrintEngine::GetPrmFileTypeID(const wchar_t* maskPath) {
    const CString path(maskPath ? maskPath : L"");
    const std::shared_ptr<const tresk::print::MaskLineList> lines =
        tresk::print::ReadMaskLines(path, tresk::print::IsScrambledMaskPath(path));
    if (!lines) return CString();
    for (const CString& line : *lines) {
        if (line.Left(3) != L"VER") continue;
        const int comma = line.Find(L',');
        if (comma < 0) return CString();
        CString identifier = line.Mid(comma + 1);
        // Strips blanks and closing parentheses in whatever order they end the line.
        identifier.TrimRight(L" )");
        return identifier;
    }
    return CString();
}
