// LoadIcons: a window's small and big icon from an icon file, from a module's
// icon resource, or the icon the system associates with a file.
#include <tresk/core/system/SystemFunctions.h>

#include <gtest/gtest.h>

#include <QImage>

#include <string>

#include <tresk/platform/system/Module.h>
#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/gdi/IconImage.h>
#include <tresk/platform/ui/gdi/Icons.h>
#include <tresk/platform/ui/window/WindowMessages.h>
#include <tresk/platform/ui/window/Wnd.h>

#include "support/ScratchFolder.h"

namespace {

// Builds icon files byte by byte in memory, lets LoadIcons put icons on a real window, and reads
// them back through WM_GETICON. The fixture creates a scratch folder and a window for each test,
// so a test chooses its case by what it writes to the folder or registers as a resource. Colours
// mark which image an icon was made from, and sizes show whether it was fitted to the small or the
// big slot.
void PutLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// An icon file as the icon format lays it out: one 32-bit image per size
// (bitmap header with the doubled height, BGRA rows bottom-up, an AND mask),
// each filled with one colour (0xAARRGGBB).
std::string IconFile(const std::vector<std::pair<int, std::uint32_t>>& images) {
    std::string header, data;
    PutLittleEndian(header, 0, 2);
    PutLittleEndian(header, 1, 2);
    PutLittleEndian(header, static_cast<std::uint32_t>(images.size()), 2);
    // The file header takes 6 bytes and a directory entry 16, so three images put the first
    // image's data at offset 54.
    const std::size_t dataStart = 6 + 16 * images.size();
    for (const auto& [size, colour] : images) {
        std::string image;
        PutLittleEndian(image, 40, 4);
        PutLittleEndian(image, static_cast<std::uint32_t>(size), 4);
        PutLittleEndian(image, static_cast<std::uint32_t>(2 * size), 4);
        PutLittleEndian(image, 1, 2);
        PutLittleEndian(image, 32, 2);
        // The fields above fill 16 bytes; these zeros complete the 40 bytes announced in the first
        // field.
        image.append(24, '\0');
        for (int pixel = 0; pixel < size * size; ++pixel) PutLittleEndian(image, colour, 4);
        // Mask rows are padded to whole 32-bit units: a 48 pixel row takes 8 bytes, so the mask
        // has 384, while 16 pixels need 4 bytes a row and 64 in total.
        image.append(static_cast<std::size_t>(((size + 31) / 32) * 4 * size), '\0');
        // Width and height have one byte each in the directory, so a size must stay below 256.
        header += static_cast<char>(size);
        header += static_cast<char>(size);
        // The explicit length is needed, because append would otherwise stop at the first null and
        // shift the fields that follow.
        header.append("\0\0", 2);
        PutLittleEndian(header, 1, 2);
        PutLittleEndian(header, 32, 2);
        PutLittleEndian(header, static_cast<std::uint32_t>(image.size()), 4);
        // The offset must be taken before this image is added to data, so that it points at the
        // image's start and not past its end.
        PutLittleEndian(header, static_cast<std::uint32_t>(dataStart + data.size()), 4);
        data += image;
    }
    return header + data;
}

constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;
constexpr UINT kIconId = 101;

class WindowIconsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.CreateEx(0, nullptr, L"Icons", WS_OVERLAPPEDWINDOW, RECT{0, 0, 200, 100}, nullptr, 0));
    }

    QImage Icon(WPARAM which) {
        return tresk::ui::IconImage(reinterpret_cast<HICON>(window.SendMessage(WM_GETICON, which)));
    }

    tresk::testing::ScratchFolder folder;
    CWnd window;
};

TEST_F(WindowIconsTest, TakesTheNearestImagesOfAnIconFile) {
    // The smallest image is neither first nor last, so taking an entry by position would not give
    // the red 16 pixel icon.
    folder.Write("app.ico", IconFile({{32, kBlue}, {16, kRed}, {48, kBlue}}));
    LoadIcons(&window, nullptr, nullptr, folder.Path("app.ico"));
    const QImage small = Icon(ICON_SMALL), big = Icon(ICON_BIG);
    ASSERT_FALSE(small.isNull());
    ASSERT_FALSE(big.isNull());
    EXPECT_EQ(small.size(), QSize(16, 16));
    EXPECT_EQ(small.pixel(8, 8), kRed);
    EXPECT_EQ(big.size(), QSize(32, 32));
    EXPECT_EQ(big.pixel(16, 16), kBlue);
    EXPECT_FALSE(window.GetSafeHwnd() == nullptr);
}

TEST_F(WindowIconsTest, UsesTheModulesIconWhenTheFileIsMissing) {
    // The resource entry points into this string, so the bytes have to outlive the registration.
    // With 48 pixels as the only size, both icons must be scaled down.
    static const std::string bytes = IconFile({{48, kBlue}});
    const IconResource icons[] = {{kIconId, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}};
    tresk::resources::RegisterIcons(nullptr, icons);
    LoadIcons(&window, nullptr, MAKEINTRESOURCE(kIconId), folder.Path("missing.ico"));
    const QImage small = Icon(ICON_SMALL), big = Icon(ICON_BIG);
    // Done before the assertions, since a failing ASSERT leaves the test at once and would keep
    // the icon registered for later tests.
    tresk::resources::UnregisterModule(nullptr);
    ASSERT_FALSE(small.isNull());
    EXPECT_EQ(small.size(), QSize(16, 16));
    EXPECT_EQ(big.size(), QSize(32, 32));
    EXPECT_EQ(big.pixel(0, 0), kBlue);
}

TEST_F(WindowIconsTest, AFileWithoutIconGivesItsAssociatedIcon) {
    folder.Write("notes.txt", "not an icon");
    LoadIcons(&window, nullptr, MAKEINTRESOURCE(kIconId), folder.Path("notes.txt"));
    const HICON small = reinterpret_cast<HICON>(window.SendMessage(WM_GETICON, ICON_SMALL));
    EXPECT_EQ(small, reinterpret_cast<HICON>(window.SendMessage(WM_GETICON, ICON_BIG)));
    WORD index = 7;
    // The function takes a writable path buffer, hence the copy. The index starts at 7 so that the
    // 0 expected below shows it was set.
    std::wstring path(folder.Path("notes.txt").View());
    const HICON associated = ExtractAssociatedIconW(nullptr, path.data(), &index);
    EXPECT_EQ(small != nullptr, associated != nullptr);
    ASSERT_NE(associated, nullptr);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(tresk::ui::IconImage(associated).size(), QSize(32, 32));
}

TEST_F(WindowIconsTest, NoIconLeavesTheWindowAsItWas) {
    LoadIcons(&window, nullptr, MAKEINTRESOURCE(kIconId), nullptr);
    EXPECT_EQ(window.SendMessage(WM_GETICON, ICON_SMALL), 0);
    // A null window must simply be tolerated; reaching the end of the test is the check.
    LoadIcons(nullptr, nullptr, nullptr, nullptr);
}

}  // namespace
