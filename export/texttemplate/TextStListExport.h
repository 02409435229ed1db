// CTextStListExport: writes a parts list into a text file laid out by a text
// template of blocks: the head of page 1 ("#TOP1"), the head of later pages
// ("#TOPN"), the footer ("#BOTTOM"), the article line ("#OUTPUT") and the
// page variables ("#VAR"), each closed by "#END". Placeholders ('$' and a
// name) stand in fixed-width fields; template errors are shown in message
// boxes that name the template line.
#pragma once

#include <string>
#include <vector>

#include <tresk/export/partslist/Article.h>
#include <tresk/export/partslist/ProjectInfo.h>
#include <tresk/export/partslist/StList.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

class TRESK_API CTextStListExport {
public:
    CTextStListExport();
    ~CTextStListExport();
    CTextStListExport(const CTextStListExport&) = delete;
    CTextStListExport& operator=(const CTextStListExport&) = delete;

    // Writes `list` into `outputFile` as `templateFile` lays it out: 1 once
    // the file is completely written, else 0 after a message (a value too
    // long for its field fails without one). The template is read and
    // checked before anything is written, and an existing `outputFile` is
    // replaced only by a complete new one. `info` may be null.
    int CreateStList(CStList& list, const CString& outputFile, const CString& templateFile, CProjectInfo* info);

private:
    enum class HeadBlock { FirstPage, LaterPages, Footer };

    int ReadTemplate();
    int ReadHeadBlock(HeadBlock block);
    int ReadOutputBlock();
    int ReadVarBlock();
    // The next template line, or false at the end of the template.
    bool NextTemplateLine(std::wstring& line);
    bool FillHeadLine(std::wstring& line);
    // -1 on failure, else the lines written.
    int WriteArticle(CArticle& article, int lines, bool first);
    bool FillOutputLine(CArticle& article, std::wstring& line);
    bool FillContinuationLine(CArticle& article, std::wstring& line);
    void WriteHead();
    void WriteFooter();
    void WriteBlock(const CString& block);
    void WriteLine(std::wstring_view line);
    std::wstring FillPageNumbers(std::wstring_view line) const;
    void ShowTemplateError(const CString& text) const;

    int m_nLinesPerPage = 0;
    int m_nFirstHeadLines = 0;
    int m_nLaterHeadLines = 0;
    int m_nFooterLines = 0;
    int m_nFirstPrintable = 0;
    int m_nLaterPrintable = 0;
    // The template's lines, without their line ends.
    std::vector<std::wstring> m_template;
    // The output written so far, put in place as a whole at the end.
    std::string m_output;
    CString m_strFirstHead;
    CString m_strLaterHead;
    CString m_strFooter;
    CString m_strOutputLine;
    // Position of "$TXT" in the article line, -1 without one.
    int m_nTextPos = -1;
    int m_nExtraLines = 0;
    int m_bFirstHeadRead = 0;
    int m_bLaterHeadRead = 0;
    int m_bFooterRead = 0;
    int m_bOutputRead = 0;
    int m_bVarRead = 0;
    // Number of the template line last read, counted from 1.
    int m_nLine = 0;
    int m_nPage = 0;
    int m_nFreeLines = 0;
    CProjectInfo* m_pInfo = nullptr;
};
