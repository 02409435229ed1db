// The sheets of the two templates and the checks of what the format template
// holds: the layout numbers of "Variablen" and the column keys of
// "SpaltenInhalt".
#include <tresk/export/exceltemplate/StListExport.h>

#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/export/automation/OleVariant.h>
#include <tresk/export/excel/LayoutNumbers.h>
#include <tresk/platform/system/MessageSink.h>

namespace {

// Attaches the sheets the export works on and reads its layout settings, driven by two tables that
// pair a sheet name or a cell row with the CStListExport member to fill. InitSheets has to succeed
// first, since CheckEntries reads through the m_variables and m_columnContents drivers attached
// there. CheckEntries takes the layout numbers before the column keys, because the number of
// printable columns decides which keys count. Both stop at the first failure, show it in a message
// box and return 0.
void ShowError(const CString& text) { tresk::messages::ShowBox(text, MB_ICONERROR | MB_OK); }

// The keys an output column can carry.
const wchar_t* const kKnownKeys[CStListExport::kKeyCount] = {L"POS",   L"MENGE",       L"EINHEIT",
                                                             L"TEXT",  L"ARTNR",       L"PREIS",
                                                             L"GESAMTPREIS", L"WAEHRUNG", L"ALT"};

using tresk::excel::kMostLayoutRows;
using tresk::excel::kMostPrintableColumns;

// One layout number of "Variablen": its cell, its bounds and its message.
struct LayoutNumber {
    int row;  // 0-based, in column C
    tresk::excel::LayoutBounds bounds;
    const wchar_t* message;
    // The member that receives the number, so that one loop can check and store every entry.
    int CStListExport::*field;
};

// The table order is the order of checking, so the first bad entry decides which message appears.
// The rows run 3, 4, 6, 7, 8, 9, so an entry's index must not be taken for its row.
const LayoutNumber kLayoutNumbers[] = {
    {3, {true, 0, kMostLayoutRows},
     L"Der Variablen \"Anzahl der Zeilen der Fußleiste\"\nist ein ungültiger Wert zugeordnet.\n"
     L"Es muss sich hierbei um eine ganze Zahl >= 0 handeln!",
     &CStListExport::m_nFooterRows},
    {4, {false, 1, kMostPrintableColumns},
     L"Der Variablen \"Anzahl der druckbaren Spalten\"\nist ein ungültiger Wert zugeordnet.\n"
     L"Es muss sich hierbei um eine ganze Zahl >= 1 handeln!",
     &CStListExport::m_nPrintableColumns},
    {6, {true, 0, kMostLayoutRows},
     L"Der Variablen \"Anzahl der Zeilen des Kopfes von Seite 1\"\nist ein ungültiger Wert zugeordnet.\n"
     L"Es muss sich hierbei um eine ganze Zahl >= 0 handeln!",
     &CStListExport::m_nFirstHeadRows},
    {7, {true, 0, kMostLayoutRows},
     L"Der Variablen \"Anzahl der Zeilen des Kopfes von Seite 2 und folgenden\"\nist ein ungültiger Wert "
     L"zugeordnet.\nEs muss sich hierbei um eine ganze Zahl >= 0 handeln!",
     &CStListExport::m_nLaterHeadRows},
    {8, {false, 1, kMostLayoutRows},
     L"Der Variablen \"Anzahl der druckbaren Zeilen von Seite 1\"\nist ein ungültiger Wert zugeordnet.\n"
     L"Es muss sich hierbei um eine ganze Zahl >= 1 handeln!",
     &CStListExport::m_nFirstPageLines},
    {9, {false, 1, kMostLayoutRows},
     L"Der Variablen \"Anzahl der druckbaren Zeilen von Seite 2 und folgenden\"\nist ein ungültiger Wert "
     L"zugeordnet.\nEs muss sich hierbei um eine ganze Zahl >= 1 handeln!",
     &CStListExport::m_nLaterPageLines},
};
// Sizes the arrays in CheckEntries, so that a further table entry needs no change there.
constexpr int kLayoutNumberCount = sizeof kLayoutNumbers / sizeof kLayoutNumbers[0];

// Compares exactly, case included, so the caller has to put the key into capitals first.
bool IsKnownKey(const CString& key) {
    for (const wchar_t* known : kKnownKeys) {
        if (key == known) return true;
    }
    return false;
}

// The sheet the control sheet's name names, with its own message.
struct NamedSheet {
    const wchar_t* name;
    CWorksheet CStListExport::*sheet;
    // The collection the sheet is looked up in, which has to be attached before the sheet is.
    CWorksheets CStListExport::*collection;
};

// Only the last sheet belongs to the output template; the others come from the format template.
const NamedSheet kSheets[] = {
    {L"KopfSeite1", &CStListExport::m_firstHead, &CStListExport::m_formatSheets},
    {L"KopfFolgende", &CStListExport::m_laterHead, &CStListExport::m_formatSheets},
    {L"Fussleiste", &CStListExport::m_footer, &CStListExport::m_formatSheets},
    {L"Variablen", &CStListExport::m_variables, &CStListExport::m_formatSheets},
    {L"SpaltenInhalt", &CStListExport::m_columnContents, &CStListExport::m_formatSheets},
    {L"Stueckliste", &CStListExport::m_list, &CStListExport::m_outputSheets},
};

}  // namespace

int CStListExport::InitSheets() {
    try {
        m_formatSheets.AttachDispatch(m_formatBook.GetWorksheets());
        m_outputSheets.AttachDispatch(m_outputBook.GetWorksheets());
    } catch (CException* error) {
        error->Delete();
        ShowError(L"Zugriff auf Tabellen fehlgeschlagen...");
        return 0;
    }
    for (const NamedSheet& named : kSheets) {
        CWorksheet& sheet = this->*named.sheet;
        sheet.AttachDispatch((this->*named.collection).GetItem(CString(named.name)));
        bool found = sheet.m_lpDispatch != nullptr;
        if (found) {
            try {
                // Sets the same name the sheet was looked up by. An exception here counts as a
                // sheet that cannot be opened and leads to the same message as a missing one.
                sheet.SetName(named.name);
            } catch (CException* error) {
                error->Delete();
                found = false;
            }
        }
        if (!found) {
            CString text;
            text.Format(L"Tabelle \"%s\" kann nicht geöffnet werden", named.name);
            ShowError(text);
            return 0;
        }
    }
    return 1;
}

// Works in two stages, numbers and then keys. Each stage collects its results in locals and stores
// them only after all have passed. A refused key therefore leaves m_keys as it was, while the
// layout numbers of the first stage are already stored by then.
int CStListExport::CheckEntries() {
    COleVariant values[kLayoutNumberCount];
    try {
        for (int index = 0; index < kLayoutNumberCount; ++index) {
            // Columns count from 0 like the rows, so column 2 is C and the first entry, row 3, is
            // read from C4.
            m_variables.GetValueAt(values[index], 2, kLayoutNumbers[index].row);
        }
    } catch (CException* error) {
        error->Delete();
        ShowError(L"Aus Tabelle \"Variablen\" konnte nicht gelesen werden");
        return 0;
    }
    int numbers[kLayoutNumberCount];
    for (int index = 0; index < kLayoutNumberCount; ++index) {
        // A negative result marks an unusable cell. It cannot be confused with a valid number, as
        // no lower bound in the table is below 0.
        numbers[index] = tresk::excel::LayoutNumberOfCell(values[index], kLayoutNumbers[index].bounds);
        if (numbers[index] < 0) {
            ShowError(kLayoutNumbers[index].message);
            return 0;
        }
    }
    for (int index = 0; index < kLayoutNumberCount; ++index) this->*kLayoutNumbers[index].field = numbers[index];

    COleVariant keyCells[kKeyCount];
    try {
        // The keys stand side by side in C4 to K4: column + 2 runs from 2 to 10.
        for (int column = 0; column < kKeyCount; ++column) m_columnContents.GetValueAt(keyCells[column], column + 2, 3);
    } catch (CException* error) {
        error->Delete();
        ShowError(L"Aus Tabelle \"SpaltenInhalt\" konnte nicht gelesen werden");
        return 0;
    }
    CString keys[kKeyCount];
    bool extraKeysAccepted = false;
    for (int column = 0; column < kKeyCount; ++column) {
        const COleVariant& cell = keyCells[column];
        // Comes before the column check, so that empty cells beyond the printable columns do not
        // raise the warning.
        if (cell.vt == VT_EMPTY) continue;
        // With 6 printable columns, the columns 6 to 8 (cells I4 to K4) are surplus. What they
        // hold is neither checked nor stored.
        if (column >= m_nPrintableColumns) {
            if (!extraKeysAccepted) {
                const int answer = tresk::messages::ShowBox(
                    tresk::TranslateLibraryText(
                        L"Warnung!\n\nSie haben mehr Bezeichner als druckbare Spalten eingetragen.\nDies würde "
                        L"bedeuten, dass die Bezeichner nicht übernommen werden.\n\nTrotzdem fortfahren?"),
                    MB_YESNO | MB_ICONEXCLAMATION);
                // The question comes at most once per call, however many surplus keys there are. A
                // no ends the check before m_keys is touched.
                if (answer == IDNO) return 0;
                extraKeysAccepted = true;
            }
            continue;
        }
        const CString cellName = m_columnContents.IndexToString(column + 2, 3);
        CString text;
        if (cell.vt != VT_BSTR) {
            text.Format(tresk::TranslateLibraryText(L"In Zelle \"%s\" der Tabelle \"SpaltenInhalt\" wurde ein\n"
                                                    L"ungültiges Format lokalisiert.\n\nEs muss sich hierbei um "
                                                    L"einen Text handeln!"),
                        cellName.GetString());
            m_strMessage = text;
            ShowError(text);
            return 0;
        }
        // A null bstrVal is a valid BSTR, so it is replaced before the CString is built.
        CString key = cell.bstrVal ? cell.bstrVal : L"";
        // Lets "pos" in the sheet pass as "POS". The capitals are also what m_keys keeps.
        key.MakeUpper();
        if (!IsKnownKey(key)) {
            text.Format(tresk::TranslateLibraryText(
                            L"In Zelle \"%s\" der Tabelle \"SpaltenInhalt\" wurde ein ungültiger Bezeichner "
                            L"lokalisiert.\nDie benutzten Bezeichner müssen mit den darunter aufgeführten "
                            L"übereinstimmen!"),
                        cellName.GetString());
            m_strMessage = text;
            ShowError(text);
            return 0;
        }
        keys[column] = key;
    }
    // Copies the empty entries too, which removes keys left from an earlier call.
    for (int column = 0; column < kKeyCount; ++column) m_keys[column] = keys[column];
    return 1;
}
