// The keyword escapes, replaced in a fixed order both ways.
#include <tresk/controls/contextmenu/KeyWordEscapes.h>

#include <array>
#include <utility>

namespace {

// No escape contains a character from the left column, so a later replacement leaves the earlier
// ones alone: "a_b." becomes "a-underscore-b-dot-".
constexpr std::array<std::pair<const wchar_t*, const wchar_t*>, 7> kEscapes{{
    {L"_", L"-underscore-"},
    {L"$", L"-dollar-"},
    {L"@", L"-at-"},
    {L".", L"-dot-"},
    {L" ", L"-space-"},
    {L"<", L"-Lbracket-"},
    {L">", L"-Rbracket-"},
}};

}  // namespace

namespace KKWM {

CString EncodeKeyWord(const CString& keyword) {
    CString result = keyword;
    for (const auto& [plain, escaped] : kEscapes) result.Replace(plain, escaped);
    return result;
}

// Runs through the same table with the sides swapped; text without any escape comes back
// unchanged.
CString DecodeKeyWord(const CString& keyword) {
    CString result = keyword;
    for (const auto& [plain, escaped] : kEscapes) result.Replace(escaped, plain);
    return result;
}

}  // namespace KKWM
