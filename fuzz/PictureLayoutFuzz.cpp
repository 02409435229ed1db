// Fuzz target for the layout files beside the pictures of the about box and
// the splash window: the input is the layout file's content. Whatever it
// holds, reading ends in a layout or none, a colour has only its three
// bytes, and the numbers stay ints.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include <tresk/dialogs/splash/PictureLayout.h>
#include <tresk/platform/system/MessageSink.h>

#include "ScratchFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const tresk::fuzzing::ScratchFiles files;
    static const auto silence = tresk::messages::SetSink([](const CString&, const CString&, UINT) {});
    static const CString picture = files.Write("splash.png", "picture");
    files.Write("splash.png.inf", std::string_view(reinterpret_cast<const char*>(data), size));
    const std::unique_ptr<CNode> layout = tresk::dialogs::ReadPictureLayout(picture);
    if (!layout) return 0;
    int number = 0;
    tresk::dialogs::ReadLayoutNumber(*layout, L"DrawBorder", number);
    RECT rect{};
    for (const wchar_t* name : {L"TextAreaRect", L"OkButtonRect", L"SysButtonRect"}) {
        tresk::dialogs::ReadLayoutRect(*layout, name, rect);
    }
    COLORREF color = 0;
    if (tresk::dialogs::ReadLayoutColor(*layout, L"TextColor", color) && color > 0xFFFFFF) std::abort();
    return 0;
}
