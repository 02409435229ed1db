// Switches and their arguments in a program's command line.
//
// A command line is read as words separated by white space; a quotation mark
// starts a quoted part that runs to the next one (or the end), so a quoted
// text with blanks is one word, and the marks are not part of its value.
// Switches are words of the forms "-name" and "--name", and "/name" unless
// the word is a path: "/name" names an existing file or folder, or holds a
// further '/' before any ':' ("/home/u/a.txt"). Switch names compare without
// regard to case.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

// 1 when the switch is present: as "/name", "-name" or "--name", or as the
// bare word "name" anywhere but as the first word (the program). 0 when it
// is absent or either text is null or empty.
TRESK_API int CheckSwitchInCmdLine(const wchar_t* commandLine, const wchar_t* switchName);
// The argument of a switch, found in the forms "/name", "-name", "--name",
// then "/name:", "-name:", "--name:" (the first form present is used): the
// rest of the word after ':', else the next word, with its case kept. The
// result is 1, with an empty argument when the line ends there or a switch
// follows (a word starting with '-' and no digit, or a '/' word that is no
// path); 0 when the switch is absent or the texts are null or empty.
TRESK_API int GetArgumentFromCmdLine(const wchar_t* commandLine, const wchar_t* switchName, CString& argument);
