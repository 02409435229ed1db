// The configuration-variable file: the header line "KOVENA Config File", then
// one record per variable of three '='-separated fields (kind, name, value)
// with the escapes of separated-field records, sorted by their whole text,
// in UTF-8 with a byte-order mark and CR LF after each line. Internal to the
// library.
#pragma once

#include <functional>
#include <vector>

#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedLists.h>

namespace tresk::config {

// The kinds as the file numbers them; Unknown is a value of another type,
// written as an empty line.
enum class Kind { Double = 0, Integer = 1, Text = 2, Unknown = -1 };

struct Variable {
    Kind kind = Kind::Unknown;
    CString name;
    double number = 0;
    int integer = 0;
    CString text;
};

// The lines of the file (code page 1252 unless a byte-order mark says
// otherwise); false when it cannot be read or holds no line.
bool ReadConfigFileLines(const CString& path, CStringList& lines);
// Hands the variables of the lines after the header to `add`, in file order.
// Lines with an empty first field or an unknown kind are skipped.
void ReadVariables(const CStringList& lines, const std::function<void(const Variable&)>& add);

// The record of a variable; empty for Kind::Unknown.
CString RecordOf(const Variable& variable);
// Replaces the file by the header and the sorted records. On failure shows
// "Error creating file:\n<path>" and returns false.
bool WriteConfigFile(const CString& path, const std::vector<Variable>& variables);

}  // namespace tresk::config
