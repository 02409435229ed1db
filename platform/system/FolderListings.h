// Existence tests for many paths in the same few folders, as a lookup of
// file variants makes them: a path that is missing as written is looked for
// without regard to case (as the file layer does) in a listing of its folder
// that is kept while the folder stays the same, so a miss costs two status
// queries instead of a walk through the folder. Internal to the library.
#pragma once

#include <memory>
#include <string_view>

#include <tresk/platform/base/Export.h>

namespace tresk::files {

// The folders one series of tests has looked at, each looked at once: the
// series takes the folders to stay as they were while it runs.
class TRESK_TESTABLE FolderSeries {
public:
    FolderSeries();
    ~FolderSeries();
    FolderSeries(const FolderSeries&) = delete;
    FolderSeries& operator=(const FolderSeries&) = delete;

    struct Seen;
    std::unique_ptr<Seen> seen;
};

// Whether an entry of that name exists (a symbolic link counts itself); a
// component missing as written stands for the single entry of its folder
// that matches it without regard to case.
TRESK_TESTABLE bool ExistsInAnySpelling(std::wstring_view path, FolderSeries& series);

}  // namespace tresk::files
