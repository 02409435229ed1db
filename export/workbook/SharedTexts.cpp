// The cell texts of a workbook, kept once each.
#include <tresk/export/workbook/SharedTexts.h>

namespace tresk::workbook {

// Gives each distinct text an index that stays valid, since entries are only appended. Plain and
// formatted texts have separate maps, whose keys must view the stored entry, not the argument.
std::uint32_t SharedTexts::Intern(std::string_view plain) {
    if (const auto found = m_plain.find(plain); found != m_plain.end()) return found->second;
    const auto index = static_cast<std::uint32_t>(m_entries.size());
    m_entries.push_back(TextEntry{std::string(plain), {}});
    m_plain.emplace(m_entries.back().plain, index);
    return index;
}

// Only `runs` decides whether two formatted texts are the same.
std::uint32_t SharedTexts::Intern(const TextEntry& entry) {
    if (entry.runs.empty()) return Intern(entry.plain);
    if (const auto found = m_runs.find(entry.runs); found != m_runs.end()) return found->second;
    const auto index = static_cast<std::uint32_t>(m_entries.size());
    m_entries.push_back(entry);
    m_runs.emplace(m_entries.back().runs, index);
    return index;
}

}  // namespace tresk::workbook
