// CPrintEngine: the print engine object. It holds the state of the mask page
// being generated (its base), the registered trees of print variables, the
// output device context, the callbacks and the page read back for drawing;
// it fills frames from print variables and system words, wraps and fits
// their objects (rich texts measured by its rich-edit control from the
// rich-text streams it keeps), and adds up running sums.
#pragma once

#include <cstdio>
#include <vector>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedArrays.h>
#include <tresk/platform/base/TypedLists.h>
#include <tresk/platform/system/MemFile.h>
#include <tresk/platform/ui/controls/RichEditCtrl.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/print/engine/PageManagerBase.h>
#include <tresk/print/engine/PrintPage.h>
#include <tresk/print/fonts/DynamicFontInfo.h>
#include <tresk/print/variables/DataTree.h>

class CTranslationModule;

class TRESK_API CPrintEngine : public CPageManagerBase {
public:
    // A new engine: scale 1.0, five minimum lines, no device context, no
    // callbacks, no trees, current page and page count 0.
    static CPrintEngine* newInstance(CTranslationModule* translation);
    ~CPrintEngine();

    // Generation
    // Forgets the registered trees and takes the mask when it can be read
    // (1); otherwise keeps the mask it had (0). The mask's folder is taken
    // from the path either way.
    int SetMaskFilePath(CString path);
    // Generates every page into page files: child k of each registered tree
    // is printed with page k of the mask, as a form or as a report. A page
    // notify set before is kept; a malformed mask record raises
    // CInvalidArgException* with the open page file closed.
    void WriteTempFile(int first);
    // Reads the page into m_page and makes it current when the index is below
    // the page count; otherwise nothing. CInvalidArgException* for a
    // negative index.
    void SetCurPage(int index);
    // Deletes the page files, the rich-text streams and the rich-edit
    // control's window; forgets the page notify, the custom output size and
    // the temporary fonts. Trees, mask, page count and current page stay.
    void ResetEngine();
    // Empties m_page and sets the page number and offset to 0.
    void ResetPageManager();
    // One form page of the mask page's first frame filled from the tree.
    void GenerateForm(CDataTree* tree, int pageNumber, CDC& dc);
    // The pages of one report section; `height` is where the last one ends.
    // The index of its last page, -1 when it made none.
    int GenerateReport(CDataTree* tree, int pageNumber, int& height, int previousWasReport, CDC& dc);
    // Appends the body parts of the tree's children below `level`: header,
    // children, footer of every printed child, each fitted with its own
    // child's variables.
    void TranslateData(CDataTree* tree, int level, CDC* dc);
    // Appends a body part, or deletes it when it has no height and forces no
    // page break; a page-wrap frame that is not its parent's last forces one.
    void InsertPageBody(CPagePart* part, CDC* dc);
    // Cuts the top `height` units of the part into the piece; the part keeps
    // the rest, moved up. A cut that moves nothing leaves the part as it was.
    void SplitPagePart(CPagePart& piece, CPagePart* part, int height, CDC* dc);
    // The older cut: the part keeps its top, the rest is returned.
    CPagePart SplitPagePart(CPagePart* part, int height, CDC* dc);

private:
    // The rich text of the object's stream streamed into the rich-edit
    // control (made when it has none); false without control or stream.
    bool LoadRichTextStream(const PRINTOBJ& object);
    // Lays the object's range of the loaded rich text out in a formatting
    // rectangle `depth` twips deep, with the context mapped as drawing maps
    // it; the position after the last line taken, the bottom in `bottom`.
    long FormatRichRange(const PRINTOBJ& object, CDC& dc, LONG first, LONG end, LONG depth, LONG& bottom);
    // The rich-text, HTML and plain-text cuts of a text that spans the cut;
    // false when nothing of it moves (the object is then as it was). A rich
    // text whose rest is empty leaves the part.
    bool CutRichText(CPagePart& piece, CPagePart& part, POSITION at, int height, CDC& dc);
    bool CutHtmlText(CPagePart& piece, PRINTOBJ& object, int height, CDC* dc);
    static bool CutPlainText(CPagePart& piece, PRINTOBJ& object, int height, CDC& dc);

public:

    // Appends a tree to the registered ones; the engine does not own it.
    void SetDataPtr(CDataTree* tree);
    // The first registered tree, or null.
    CDataTree* GetDataPtr() const;
    // Gives the previous device context.
    CDC* SetEngineDC(CDC* dc);
    void SetMinLines(int lines);
    void SetPageNotifyPtr(PrintEngineCallback callback);
    void SetSectionNotifyPtr(PrintEngineCallback callback);
    void SetPreSectionNotifyPtr(PrintEngineCallback callback);
    // The scroll size is shared by all engines.
    static void SetScrollSize(CSize size);
    static CSize GetScrollSize();
    void SetCustomOutputSize(const CSize& size);
    CSize GetPaperSize() const { return m_sizePaper; }
    int GetPageCount() const { return m_nPageCount; }
    unsigned int GetCurPage() const { return static_cast<unsigned int>(m_nCurPage); }

    // Fills each object's text from its variable (system words and print
    // variables; page words and sums are left for later), wraps or measures
    // the auto-sized ones, moves them for their fit mode and gives the frame
    // the height of its lowest bottom.
    void FitPagePart(CPagePart* frame, CDataTree* tree, CDC* dc);
    // Wraps a plain or HTML text object to its box on the device context and
    // sets its bottom; 1 for texts, 0 for other objects. A rich text (one
    // that begins with "{\rtf") moves into a new rich-text stream, which the
    // object then names with the range from 0 to the end, and its bottom
    // becomes its top plus the measured height in twips.
    int WrapText(PRINTOBJ* object, CDC* dc);
    // Streams a memory file (the cookie) into the rich-edit control: up to
    // `cb` bytes into the buffer, their number in `*pcb`; always 0.
    static DWORD StreamInCallback(DWORD_PTR dwCookie, BYTE* pbBuff, LONG cb, LONG* pcb);
    // Adds the frame's values to the running sums and shows the sums in the
    // frame's sum objects.
    void UpdateSums(CPagePart* frame);
    // Puts the page words' numbers into a text object.
    void ReplaceVariables(PRINTOBJ& object);

    // The text of a variable: a date, time or user word, else the value of
    // the first print variable of that name without regard to case.
    CString EvaluateField(CDataTree* tree, const CString& variable) const;
    // The format of the first print variable with exactly that name.
    static CString FindVariableFormat(CDataTree* tree, const CString& variable);
    // "STATIC" and the page words, with regard to case.
    static bool IsPageVariable(const CString& variable);
    // German grouping: '.' between thousands, ',' before at most `decimals`
    // cut (not rounded) fraction digits; a sign stays in front of the digits.
    static CString FormatNumberGrouped(CString number, int decimals);

    // OBJ records: fills an object from a record's fields (nothing for
    // another tag; CInvalidArgException* for a field count other than 28,
    // 29 or at least 34), writes it as one record line moved by (dx, dy).
    static void ParseObjectRecord(PRINTOBJ& object, const CString& tag, CStringArray& fields, double scale,
                                  CTranslationModule* module);
    void WriteObjectRecord(FILE* file, PRINTOBJ& object, int dx, int dy);
    // Page files: made exclusively in the private temporary folder; the one
    // open file sits in a process-wide slot. False when no file could be made.
    bool OpenTempPageFile();
    static void CloseTempPageFile();
    static FILE* GetTempPageFile();
    void WritePagePart(FILE* file, CPagePart* frame, int dx, int dy, int pageNumber, int pageIndex);
    void ExpandHtmlObject(CPagePart* target, PRINTOBJ* object, int limit);
    // Reads page file `page` into m_page; 0 when there is none or it cannot
    // be read. The module is not used.
    int ReadPageFromFile(int page, CTranslationModule* module);
    void LoadObjectImage(PRINTOBJ& object, const CString& path);
    // Mask files: loads the mask page at or after line `start` into the
    // frames; the index of the line where the next page begins, or 0.
    int ReadFormFile(int start, CTranslationModule* module);
    static int ContainsPage(const CString& maskPath, const wchar_t* pageName);
    static CString GetPrmFileTypeID(const wchar_t* maskPath);

    // Rendering and output
    // Draws the current page on the engine's device context, at the custom
    // output size when one is set; `pageOffset` is added to printed page
    // numbers.
    void RenderPage(int stretch, int pageOffset);
    // Draws the current page on the context: directly on a screen context
    // without an output size, else recorded into a metafile in memory and
    // played into the output size (or the printer's page), the page's
    // proportions kept unless `stretch` is set. The recording's bounds
    // become the custom output size.
    void DoRenderPage(CDC* dc, int monochrome, int stretch, const CSize* outputSize);
    // 1 when the engine's context prints on a device of at most two colours
    // that is no raster printer, else 0.
    int CheckIfMonochromePrinter();
    // Prints one page on the printer context, or on one the user chooses
    // (which is deleted afterwards), in a job of its own when `ownJob` is set.
    void PrintPage(int page, int ownJob, HDC printer);
    // Prints every page as one job on the printer the user chooses, or on
    // the default printer without a dialog when `showDialog` is 0; the
    // current page is put back when it is a valid index.
    void PrintAll(int showDialog);
    // Writes every page as text, one line per row of character cells, as a
    // new UTF-8 file with a byte-order mark, or appended without one when
    // `append` is set and the file exists; then resets the engine, written
    // or not. OutputToTextFileChecked tells (and logs) whether the file was
    // written; OutputToTextFile gives no result.
    void OutputToTextFile(const wchar_t* path, int append);
    [[nodiscard]] bool OutputToTextFileChecked(const wchar_t* path, int append);
    // Draws every object of the current page in page units: rectangles and
    // images, then lines, then texts. Monochrome turns the text, line and
    // frame colours of the page's objects black. CInvalidArgException* for
    // a rich text whose stream the engine does not hold.
    void DrawObjects(CDC& dc, int monochrome);
    // The object's rectangle, its right column and bottom row included,
    // filled with its background colour (none for white) and, with `frame`,
    // edged `frameWidth` wide in its text colour.
    void DrawRectObject(CDC& dc, PRINTOBJ& object, int monochrome);
    // Appends the current page's text objects as rows of a grid of character
    // cells (the size of "W" in the fixed-pitch font), trailing blanks cut.
    void AppendTextOutput(CStringList& lines);

    // The members of the engine (the base holds the mask page's).
    CDC* m_pDC = nullptr;
    int m_bCustomSize = 0;
    CSize m_sizeCustom;
    int m_nCurPage = 0;
    int m_nPageCount = 0;
    PrintEngineCallback m_pfnPageNotify = nullptr;
    CPrintPage m_page;
    // From 1; 0 after a reset.
    int m_nPageNumber = 0;
    int m_nPageOffset = 0;
    BYTE m_bTextOutput = 0;
    // Measures and draws rich texts; its window is made on first use.
    CRichEditCtrl m_wndRichEdit;
    // The rich texts of generated objects, numbered from 1; owned.
    CTypedPtrList<CPtrList, CMemFile*> m_lstRtfStreams;
    // Not owned.
    CTypedPtrList<CPtrList, CDataTree*> m_lstData;
    CStringArray m_aTempFiles;
    // Not owned.
    CTranslationModule* m_pTranslation = nullptr;

private:
    explicit CPrintEngine(CTranslationModule* translation);
    static void WrapPlainText(PRINTOBJ& object, CDC& dc);
    void WrapRichText(PRINTOBJ& object, CDC& dc);
    // Makes the rich-edit control's window when it has none; false when it
    // cannot be made.
    bool CreateRichEdit();
    void DeleteRtfStreams();
    static void WrapHtmlText(PRINTOBJ& object, CDC& dc, DynamicFontInfo& font);
    void ApplyDocumentRecord(int maskWidth, bool landscape);
    // Reads the mask page at or after `start` untranslated; ReadFormFile's result.
    int ParseMaskPage(const std::vector<CString>& lines, int start);
};
