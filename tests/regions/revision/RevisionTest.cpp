// The installed revision, the revision file of a module, the revision report
// and the log's start-up line.
#include <gtest/gtest.h>

#include <utime.h>

#include <ctime>
#include <string>
#include <vector>

#include <tresk/core/logs/Logger.h>
#include <tresk/platform/ui/window/WindowMessages.h>
#include <tresk/regions/editions/EditionServices.h>
#include <tresk/regions/revision/ModuleListing.h>
#include <tresk/regions/revision/Revision.h>

#include "regions/RegionFixtures.h"

namespace {

// Checks how the installed revision is read, reported and logged, against revision files and dated
// files that the tests write into a scratch installation. The fixture replaces the process-wide
// module listing and key query with ones that read its own members, so a test sets those members
// and then asks for the report. The version information is cached for the process, so a test must
// write its revision file before the first read or forget the cache in between. Files and modules
// are dated at local noon, well away from the day boundaries, because the report shows and
// compares days.
std::int64_t LocalNoon(int year, int month, int day) {
    std::tm local{};
    // tm counts years from 1900 and months from 0, so 24 March 2021 becomes 121, 2 and 24.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = 12;
    // A negative value lets mktime work out whether summer time applies on that date; a fixed 0
    // would shift summer dates by an hour.
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

// Two revisions, of which the second supplies the reported version. Its entries cover backslash
// and slash paths, an empty date, an unreadable date, missing files and paths that lead out of the
// installation.
constexpr const char* kRevisions =
    "[Revisions]\r\n"
    "\t[R]\r\n\t\tName:2020.1\r\n\t\tVersion:20.1\r\n\t\tInternalVersion:2001\r\n"
    "\t\tModule:Dll\\Calc.dll:01.01.2020\r\n\t\tComment:Erste:Zweite\r\n\t[ENDE_R]\r\n"
    "\t[R]\r\n\t\tName:2021.1\r\n\t\tVersion:21.1\r\n\t\tInternalVersion:2101\r\n"
    "\t\tModule:..\\Dll\\Calc.dll:24.03.2021\r\n\t\tModule:Calc.dll:01.01.2020\r\n"
    "\t\tFile:Pumpen.dat:\r\n\t\tFile:Fehlt.dat:01.01.2021\r\n\t\tFile:../Lib/User-Standards/N.dat:01.01.2021\r\n"
    "\t\tFile:../Lib/Neu.dat:01.01.2021\r\n\t\tFile:../Lib/Gleich.dat:15.06.2021\r\n"
    "\t\tFile:/etc/passwd:01.01.2021\r\n\t\tFile:../../../etc/passwd:01.01.2021\r\n"
    "\t\tFile:../Lib/Kaputt.dat:x.y\r\n\t[ENDE_R]\r\n"
    "[ENDE_Revisions]\r\n";

class RevisionTest : public tresk::testing::RegionTest {
protected:
    RevisionTest() {
        tresk::regions::ForgetVersionInfo();
        // The lambda captures this and copies m_modules only when called, so tests can fill the
        // list after construction. The sorting half of the installed listing is kept, so the real
        // ordering is still tested.
        m_previousListing = tresk::regions::SetModuleListing(
            {[this](std::vector<tresk::regions::LoadedModule>& modules) {
                 modules = m_modules;
                 return true;
             },
             tresk::regions::InstalledModuleListing().appendSortedList});
        m_previousKeys = tresk::regions::SetKeyHeldQuery([this](int) { return m_detail; });
    }
    // Both hooks refer to this fixture and must be put back before it goes; the cache is cleared
    // so that no later test sees this one's version.
    ~RevisionTest() override {
        tresk::regions::SetModuleListing(m_previousListing);
        tresk::regions::SetKeyHeldQuery(m_previousKeys);
        tresk::regions::ForgetVersionInfo();
    }
    // The file has to exist before utime can date it, hence Touch first.
    void WriteDated(std::string_view relative, int year, int month, int day) const {
        Touch(relative);
        const std::int64_t time = LocalNoon(year, month, day);
        const utimbuf times{static_cast<time_t>(time), static_cast<time_t>(time)};
        ::utime(Folder().Native(relative).c_str(), &times);
    }
    CString Report(bool withFile = true) const {
        CString report;
        const CString file = Folder().Path("app/Support/rev.prd");
        GetRevisionText(Install(), withFile ? file.GetString() : nullptr, report, L"2020.1", L"2021.1");
        return report;
    }

    std::vector<tresk::regions::LoadedModule> m_modules;
    // Answer to the key query whatever key is asked about; true switches the report to its
    // detailed form.
    bool m_detail = false;
    tresk::regions::ModuleListing m_previousListing;
    tresk::regions::KeyHeldQuery m_previousKeys;
};

TEST_F(RevisionTest, TheVersionIsReadOnceForTheProcess) {
    CString name;
    // Starting from 1 shows that a failed read really writes zeros.
    double version = 1;
    double internal = 1;
    GetVersionInfo(Folder().Path("missing.prd"), name, version, internal);
    EXPECT_EQ(name, L"-");
    EXPECT_EQ(version, 0);
    EXPECT_EQ(internal, 0);
    Revision::tVersionInfo info;
    WriteSupport("rev.prd", kRevisions);
    // The failed read was cached too: the file is now valid, yet the result stays 0 and "-" until
    // the cache is forgotten.
    EXPECT_EQ(Revision::GetVersionInfo(CFilePath(Folder().Path("app/Support/rev.prd")), info), 0);
    EXPECT_EQ(info.name, L"-");
    tresk::regions::ForgetVersionInfo();
    EXPECT_EQ(Revision::GetVersionInfo(CFilePath(Folder().Path("app/Support/rev.prd")), info), 1);
    EXPECT_EQ(info.name, L"2021.1");
    EXPECT_EQ(info.version, 21.1);
    EXPECT_EQ(info.internalVersion, 2101);
}

// The name is still handed out although the return value reports failure.
TEST_F(RevisionTest, AOneCharacterNameIsNoVersion) {
    WriteSupport("x.prd", "[Revisions]\r\n\t[R]\r\n\t\tName:X\r\n\t[ENDE_R]\r\n[ENDE_Revisions]\r\n");
    Revision::tVersionInfo info;
    EXPECT_EQ(Revision::GetVersionInfo(CFilePath(Folder().Path("app/Support/x.prd")), info), 0);
    EXPECT_EQ(info.name, L"X");
}

TEST_F(RevisionTest, TheLogStartUpLineNamesTheRevision) {
    WriteSupport("rev.prd", kRevisions);
    CLogger logger;
    logger.SetLogDir(CDirPath(Folder().Path("logs/")));
    ASSERT_EQ(logger.Start(), 1);
    logger.WriteStartup(CFilePath(Folder().Path("app/Support/rev.prd")));
    logger.Stop();
    std::string log;
    // Joins whatever files the logger made, so the test does not depend on their names.
    for (const auto& entry : std::filesystem::directory_iterator(Folder().Native("logs"))) {
        log += Folder().Read("logs/" + entry.path().filename().string());
    }
    EXPECT_NE(log.find("Start;Version 2021.1 (2101)"), std::string::npos) << log;
}

TEST_F(RevisionTest, TheReportComparesTheInstalledFiles) {
    WriteSupport("rev.prd", kRevisions);
    WriteDated("app/Dll/Calc.dll", 2021, 2, 1);
    WriteDated("app/Support/Pumpen.dat", 2019, 1, 1);
    WriteDated("app/Lib/User-Standards/N.dat", 2022, 1, 1);
    WriteDated("app/Lib/Neu.dat", 2022, 1, 1);
    WriteDated("app/Lib/Gleich.dat", 2021, 6, 15);
    WriteDated("app/Lib/Kaputt.dat", 2021, 6, 15);
    // Only the first three reach the report: .arx is listed under Applikationen, .dbx under
    // Enabler and Calc.dll under Module. Plain.so in OrmicHost and the library outside the
    // installation are left out.
    m_modules = {{CString(Install()) + L"Dll/Calc.dll", LocalNoon(2021, 2, 1)},
                 {CString(Install()) + L"Dll/Host.arx", LocalNoon(2021, 3, 1)},
                 {CString(Install()) + L"Dll/Base.dbx", LocalNoon(2021, 3, 2)},
                 {CString(Install()) + L"OrmicHost/Plain.so", LocalNoon(2021, 3, 2)},
                 {CString(L"/usr/lib/libc.so.6"), LocalNoon(2021, 3, 2)}};
    const CString report = Report();
    // Calc.dll dated 01.02.2021 against 24.03.2021 is too old, and Neu.dat is too new. Gleich.dat
    // has the same day and Pumpen.dat no required date, so neither gets a line. N.dat is newer as
    // well, but under User-Standards that is only a hint. The warnings follow the paths as written
    // in the revision file, so "../Dll" sorts before "/etc" although the leading "../" is not
    // shown.
    const CString expected =
        L"Version: 2021.1"
        L"\nZuletzt bearbeitet mit: 2021.1"
        L"\nErstmalig bearbeitet mit: 2020.1"
        L"\n\n### Warnungen: "
        L"\n  Fehlt: ../../../etc/passwd"
        L"\n  Zu alt:  Dll/Calc.dll (01.02.2021 -> 24.03.2021)"
        L"\n  Zu neu:  Lib/Kaputt.dat (15.06.2021 -> x.y)"
        L"\n  Zu neu:  Lib/Neu.dat (01.01.2022 -> 01.01.2021)"
        L"\n  Fehlt: /etc/passwd"
        L"\n  Fehlt: Dll/Calc.dll"
        L"\n  Fehlt: Fehlt.dat"
        L"\n\n### Hinweise: "
        L"\n  modifiziert:  Lib/User-Standards/N.dat"
        L"\n\n### Geladene Applikationen:\n  Host.arx (01.03.2021)"
        L"\n\n### Geladene Enabler:\n  Base.dbx (02.03.2021)"
        L"\n\n### Geladene Module:\n  Calc.dll (01.02.2021)";
    EXPECT_EQ(report, expected);
}

TEST_F(RevisionTest, WithoutARevisionFileTheModulesAreStillListed) {
    // Given in reverse order, so the expected text also proves the sorting.
    m_modules = {{CString(Install()) + L"Dll/b.so", LocalNoon(2021, 1, 2)},
                 {CString(Install()) + L"Dll/A.so", LocalNoon(2021, 1, 3)}};
    EXPECT_EQ(Report(false), L"Version: -\nZuletzt bearbeitet mit: 2021.1\nErstmalig bearbeitet mit: 2020.1"
                             L"\n\n### Geladene Module:\n  A.so (03.01.2021)\n  b.so (02.01.2021)");
}

TEST_F(RevisionTest, DetailModeAddsTheHistory) {
    // The colon inside the comment separates paragraphs: "Erste:Zweite" comes out as two, and the
    // internal version 100 gets its own line below the version.
    WriteSupport("rev.prd", "[Revisions]\r\n\t[R]\r\n\t\tName:1.0\r\n\t\tInternalVersion:100\r\n"
                            "\t\tComment:Erste:Zweite\r\n\t[ENDE_R]\r\n[ENDE_Revisions]\r\n");
    m_detail = true;
    EXPECT_EQ(Report(), L"Version: 1.0\n100\nZuletzt bearbeitet mit: 2021.1\nErstmalig bearbeitet mit: 2020.1"
                        L"\n\n### Revisionen:\n\n### Revision :1.0\n\nErste\n\nZweite");
}

TEST_F(RevisionTest, TheRevisionFileOfAModule) {
    // The test program's folder stands in for a module folder.
    const CFilePath file = GetRevisionFile(nullptr, 0);
    EXPECT_TRUE(file.GetFileName() == L"_Revision.prdx") << file.GetString();
}

}  // namespace
