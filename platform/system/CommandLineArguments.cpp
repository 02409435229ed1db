// Splitting a parameter text into arguments and quoting an argument, by the
// original platform's command-line rules.
#include <tresk/platform/system/CommandLineArguments.h>

#include <cstddef>

namespace tresk::processes {
namespace {

// Splits a parameter text into arguments and wraps a single argument so that the splitter reads it
// back unchanged. The splitter skips blanks and passes its position to ReadArgument, which moves
// it past one argument. Both directions hold back a run of backslashes until they know whether a
// quotation mark follows.
bool IsBlank(wchar_t character) { return character == L' ' || character == L'\t'; }

// Reads one argument starting at `position` (not a blank) and moves
// `position` past it.
std::wstring ReadArgument(std::wstring_view text, std::size_t& position) {
    std::wstring argument;
    bool quoted = false;
    while (position < text.size() && (quoted || !IsBlank(text[position]))) {
        const wchar_t character = text[position];
        if (character == L'\\') {
            // Three backslashes before a mark give one backslash and, the count being odd, a
            // literal mark; four give two and leave the mark to toggle quoting on the next pass.
            std::size_t backslashes = 0;
            while (position < text.size() && text[position] == L'\\') {
                ++backslashes;
                ++position;
            }
            const bool beforeQuote = position < text.size() && text[position] == L'"';
            argument.append(beforeQuote ? backslashes / 2 : backslashes, L'\\');
            if (beforeQuote && backslashes % 2 == 1) {
                argument += L'"';
                ++position;
            }
        } else if (character == L'"') {
            ++position;
            // The text "a""b c" gives a"b and then c: the doubled mark ends the quoted part, so
            // the blank separates again.
            if (quoted && position < text.size() && text[position] == L'"') {
                argument += L'"';
                ++position;
                quoted = false;
            } else {
                quoted = !quoted;
            }
        } else {
            argument += character;
            ++position;
        }
    }
    return argument;
}

}  // namespace

std::vector<std::wstring> SplitCommandLineArguments(std::wstring_view parameters) {
    std::vector<std::wstring> arguments;
    std::size_t position = 0;
    for (;;) {
        while (position < parameters.size() && IsBlank(parameters[position])) ++position;
        if (position == parameters.size()) return arguments;
        // The position is on a non-blank here, so each call consumes something and the loop ends.
        // A bare pair of marks still yields an empty argument.
        arguments.push_back(ReadArgument(parameters, position));
    }
}

std::wstring QuoteCommandLineArgument(std::wstring_view argument) {
    std::wstring quoted(1, L'"');
    std::size_t backslashes = 0;
    for (const wchar_t character : argument) {
        if (character == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes only escape when a quotation mark follows them.
        quoted.append(character == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        quoted += character;
        backslashes = 0;
    }
    // These backslashes stand before the closing mark; undoubled, a single trailing one would turn
    // that mark into a literal.
    quoted.append(2 * backslashes, L'\\');
    quoted += L'"';
    return quoted;
}

}  // namespace tresk::processes
