// The locale id of a POSIX locale name ("de_DE.UTF-8" gives 1031), and the
// name that decides the language of messages. Internal to the library.
#pragma once

#include <string_view>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace tresk::regions {

// The locale name by the POSIX precedence of LC_ALL, LC_MESSAGES and LANG;
// empty when none is set.
std::string_view MessagesLocaleName();

// The locale id of "language[_TERRITORY][.codeset][@modifier]"; a territory
// the table does not list gives the language's main locale, and a name whose
// language the table does not hold ("C", "POSIX", "xx") gives 0.
TRESK_TESTABLE unsigned short LocaleIdOfName(std::string_view name);

// The language code of the system's language: that of its locale id, else
// that of its language's main locale ("de_CH" is "DE", though its locale id
// is not the table's); empty when the tables hold neither.
CString SystemLanguageCode();

}  // namespace tresk::regions
