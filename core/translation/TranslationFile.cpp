// The translation file's tables and its lazy loading.
#include <tresk/core/translation/TranslationFile.h>

#include <new>

#include <tresk/core/strings/StrUtil.h>
#include <tresk/core/translation/TranslationModule.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/base/Formatter.h>

namespace {

// Turns the lines of a translation file into a table from source to target text. The first Lookup
// triggers Load, which reads the lines and hands them to ReadEntries; m_state records the outcome,
// so later lookups go straight to the tables. Pairs entered through SetTranslation live in a
// second table that is asked first and that reading the file does not touch. Both ways in refuse a
// target whose printf conversions differ from the source's.
constexpr wchar_t kSeparator[] = L" <*> ";
constexpr int kSeparatorLength = 5;
constexpr int kLinesPerBucket = 3;

}  // namespace

CTranslationFile::CTranslationFile(const CString& path, const CString& language)
    : m_path(path), m_language(language), m_table(10), m_inMemory(10) {}

bool CTranslationFile::Lookup(const wchar_t* key, CString& target) {
    if (m_state == State::NotRead) m_state = Load() ? State::Loaded : State::Failed;
    if (!m_inMemory.IsEmpty() && m_inMemory.Lookup(key, target)) return true;
    return m_table.Lookup(key, target) != FALSE;
}

// The signatures are compared only when a '%' occurs in either text, which spares plain texts the
// parsing.
bool CTranslationFile::HasSameConversions(const CString& source, const CString& target) {
    const bool conversions = source.Find(L'%') >= 0 || target.Find(L'%') >= 0;
    return !conversions || tresk::format::ConversionSignature(source) == tresk::format::ConversionSignature(target);
}

bool CTranslationFile::SetTranslation(const CString& source, const CString& target) {
    if (!HasSameConversions(source, target)) return false;
    m_inMemory.SetAt(source, target);
    return true;
}

void CTranslationFile::ReadEntries(const CStringList& lines) {
    m_table.RemoveAll();
    // Aims at about three lines per bucket: 300 lines give 101 buckets. The added 1 keeps the
    // count above zero for an empty file.
    m_table.InitHashTable(static_cast<UINT>(lines.GetCount() / kLinesPerBucket + 1));
    for (POSITION position = lines.GetHeadPosition(); position;) {
        const std::wstring_view line = lines.GetNext(position).View();
        const std::size_t separator = line.find(kSeparator);
        if (separator == std::wstring_view::npos) continue;
        const CString source = UnescapeTranslationText(line.substr(0, separator));
        CString target = UnescapeTranslationText(line.substr(separator + kSeparatorLength));
        if (target.IsEmpty()) continue;
        // Only the target loses its context tag. The source keeps it, because callers look texts
        // up by the tagged key.
        CTranslationModule::StripContextTag(target);
        MatchTrailingChar(source, target);
        // When a source occurs twice in the file, the later line replaces the earlier one.
        if (HasSameConversions(source, target)) m_table.SetAt(source, target);
    }
}

CString CTranslationFile::UnescapeTranslationText(std::wstring_view text) {
    CString result(text);
    if (text.find(L'\\') == std::wstring_view::npos) return result;
    result.Replace(L"\\r", L"\r");
    result.Replace(L"\\n", L"\n");
    result.Replace(L"\\t", L"\t");
    result.Replace(L"\\\"", L"\"");
    result.Replace(L"\\\\", L"\\");
    return result;
}

void CTranslationFile::MatchTrailingChar(const CString& source, CString& target) {
    // An empty text counts as ending in a null character, so two empty texts match. For source
    // "Name:" and target "Nom" the result is "Nom:".
    const wchar_t last = source.IsEmpty() ? L'\0' : source[source.GetLength() - 1];
    const wchar_t targetLast = target.IsEmpty() ? L'\0' : target[target.GetLength() - 1];
    if (last == targetLast) return;
    if (last == L'\n' || last == L' ' || last == L':') target += last;
    // Checked against the target's original end, so a blank that just
    // received the source's character loses that character again.
    if (targetLast == L' ') target.Delete(target.GetLength() - 1);
}

bool CTranslationFile::Load() {
    CStringList lines;
    if (!kovStrUtil::readStringlistFromFile(lines, m_path, tresk::codepage::kWestern, false)) return false;
    try {
        ReadEntries(lines);
    } catch (const std::bad_alloc&) {
        // A table only partly read would translate some texts and not others.
        m_table.RemoveAll();
        return false;
    }
    return true;
}
