// The texts of a workbook's cells, each kept once: a plain text in its stored
// form, or a text of formatted runs kept as its <si> element. Internal to
// the library.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include <tresk/platform/base/Export.h>

namespace tresk::workbook {

struct TextEntry {
    // The stored form of the text's characters (its runs' texts joined).
    std::string plain;
    // The <si> element of a text with formatted runs; empty for a plain text.
    std::string runs;
};

class TRESK_TESTABLE SharedTexts {
public:
    std::uint32_t Intern(std::string_view plain);
    std::uint32_t Intern(const TextEntry& entry);
    const TextEntry& At(std::uint32_t index) const { return m_entries[index]; }
    std::size_t Count() const { return m_entries.size(); }

private:
    // A deque keeps the entries in place, so the keys can view them.
    std::deque<TextEntry> m_entries;
    std::unordered_map<std::string_view, std::uint32_t> m_plain;
    std::unordered_map<std::string_view, std::uint32_t> m_runs;
};

}  // namespace tresk::workbook
