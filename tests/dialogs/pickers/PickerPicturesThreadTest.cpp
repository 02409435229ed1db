// The pickers as the user sees them: Qt's dialogs shown offscreen over a
// small folder the test makes, their pictures, and a choice made in them.
// Qt lists folders on a thread of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <tresk/dialogs/pickers/FolderDialog.h>
#include <tresk/dialogs/pickers/OpenFileMultiSel.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowStyles.h>

#include "support/ReferencePictures.h"
#include "support/ScratchFolder.h"

namespace {

QFileDialog* ShownFileDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) return dialog;
    }
    return nullptr;
}

// Whether the dialog lists at least `entries` entries of its folder, sorted
// (folders first).
bool Listed(QFileDialog& dialog, int entries) {
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model) return false;
    const QModelIndex folder = model->index(dialog.directory().absolutePath());
    if (model->rowCount(folder) < entries) return false;
    return entries == 0 || model->isDir(model->index(0, 0, folder));
}

// The dialog's picture without its top row, which shows the scratch
// folder's random name and Qt's navigation history. Qt's dialog opens a
// couple of pixels taller or shorter from one run to the next, so the
// picture is taken at one size.
QImage PictureOf(QFileDialog& dialog) {
    dialog.resize(613, 408);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QImage picture = dialog.grab().toImage();
    QPainter painter(&picture);
    painter.fillRect(0, 0, picture.width(), 40, Qt::white);
    return picture;
}

// Runs `act` on the picker once it is shown and lists `entries` entries
// (Qt lists folders on a thread); gives up with Cancel after some thousand
// looks.
void WhenListed(int entries, std::function<void(QFileDialog&)> act) {
    // The window layer makes the application that the timer needs.
    ASSERT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    auto* poll = new QTimer;
    auto looks = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, looks, entries, act = std::move(act)] {
        QFileDialog* dialog = ShownFileDialog();
        if (!dialog) return;
        if (!Listed(*dialog, entries) && ++*looks < 5000) return;
        poll->stop();
        poll->deleteLater();
        EXPECT_TRUE(Listed(*dialog, entries));
        act(*dialog);
    });
    poll->start(1);
}

// Types a name into the dialog's name field and confirms it.
void Type(QFileDialog& dialog, const QString& name) {
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(field, nullptr);
    field->setText(name);
    QMetaObject::invokeMethod(&dialog, "accept", Qt::QueuedConnection);
}

class PickerPicturesThread : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(folder.Native("Masken"));
        for (const char* name : {"Bericht.txt", "Daten.csv", "Notizen.txt"}) {
            std::ofstream(folder.Native(name)) << "Inhalt von " << name << "\n";
        }
        // Fixed times, so the listing looks the same on every run.
        constexpr time_t kSecondOfMay2024 = 1714640400;
        const timespec times[2] = {{kSecondOfMay2024, 0}, {kSecondOfMay2024, 0}};
        for (const auto& entry : std::filesystem::directory_iterator(folder.Native())) {
            ASSERT_EQ(::utimensat(AT_FDCWD, entry.path().c_str(), times, 0), 0);
        }
    }
    static std::filesystem::path Picture(const char* name) {
        return tresk::testing::ReferencePictures("dialogs/pickers") / name;
    }
    tresk::testing::ScratchFolder folder;
};

TEST_F(PickerPicturesThread, TheOpenDialogListsTheFolderAndGivesTheChoice) {
    const std::wstring start = folder.Native().wstring();
    COpenFileMultiSel dialog(nullptr, nullptr, OFN_EXPLORER | OFN_ALLOWMULTISELECT, L"Texte|*.txt||");
    dialog.SetAttribute(L"Texte\0*.txt\0Alle Dateien\0*.*\0", start.c_str(), L"Berichte \u00F6ffnen");
    WhenListed(3, [&](QFileDialog& shown) {
        EXPECT_TRUE(tresk::testing::MatchesReferencePicture(PictureOf(shown), Picture("open-files.png")));
        Type(shown, QStringLiteral("Notizen.txt"));
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetNrOfFiles(), 1U);
    EXPECT_EQ(dialog.GetPathName(), (start + L"/").c_str());
    EXPECT_EQ(dialog.GetFileName(0), L"Notizen.txt");
}

TEST_F(PickerPicturesThread, TheFolderDialogListsFoldersAndGivesTheChosenOne) {
    const std::wstring start = folder.Native().wstring();
    CFolderDialog dialog(L"Maskenordner w\u00E4hlen", start.c_str());
    WhenListed(1, [&](QFileDialog& shown) {
        EXPECT_TRUE(tresk::testing::MatchesReferencePicture(PictureOf(shown), Picture("choose-folder.png")));
        Type(shown, QStringLiteral("Masken"));
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetFolderPath(), folder.Native("Masken").wstring().c_str());
    EXPECT_EQ(dialog.GetFolderName(), L"Masken");
}

TEST_F(PickerPicturesThread, CancelInTheDialogsIsCancel) {
    WhenListed(0, [](QFileDialog& shown) { shown.reject(); });
    COpenFileMultiSel files;
    EXPECT_EQ(files.DoModal(), IDCANCEL);
    WhenListed(0, [](QFileDialog& shown) { shown.reject(); });
    CFolderDialog folders;
    EXPECT_EQ(folders.DoModal(), -1);
}

}  // namespace
