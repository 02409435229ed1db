// The system clipboard behind QClipboard, and the seam through which tests
// see what the library puts on it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/window/WindowTypes.h>

namespace tresk::clipboard {

// Receives the text the library puts on the clipboard; true when the
// clipboard took it. The default puts it on QClipboard and checks that it is
// there.
using TextStore = std::function<bool(const CString& text)>;
// Installs `store` (an empty one restores QClipboard) and returns the one
// installed before.
TRESK_TESTABLE TextStore SetTextStore(TextStore store);

// Makes `text` the clipboard's only content on behalf of `owner`, a window or
// null. False when the owner is no window or the clipboard did not take it.
bool SetText(HWND owner, const CString& text);

// The clipboard's standard Unicode text format; its bytes are UTF-8.
inline constexpr std::string_view kTextType = "text/plain";

// The MIME type under which a format registered by `name` travels.
TRESK_TESTABLE std::string RegisteredFormatType(std::wstring_view name);

// The data of one format: its MIME type and its bytes.
struct Block {
    std::string mimeType;
    std::string bytes;
};

// Makes `blocks` the clipboard's only content on behalf of `owner`, a window
// or null. False, with the clipboard as it was, when there is no block, the
// owner is no window or the clipboard did not take them.
TRESK_TESTABLE bool SetData(HWND owner, const std::vector<Block>& blocks);
// Whether the clipboard holds data of the MIME type.
TRESK_TESTABLE bool HasData(std::string_view mimeType);
// A copy of the clipboard's data of the MIME type (the text format as
// UTF-8, whatever the program that placed it chose); empty when there is none.
TRESK_TESTABLE std::optional<std::string> GetData(std::string_view mimeType);

}  // namespace tresk::clipboard
