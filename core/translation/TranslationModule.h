// The translations of one registered module: its translation files, its
// current language and its caches. Texts are German in the source; a text is
// looked up in the files of the module's language, then in its English files,
// and otherwise shown in German without its context tag.
#pragma once

#include <tresk/core/collections/ArrayEx.h>
#include <tresk/core/files/DirPath.h>
#include <tresk/core/collections/MemPtr.h>
#include <tresk/core/translation/TranslationFile.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Map.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

class CMFCToolBar;
class CMFCToolBarButton;
class CMenu;
class CWnd;

class TRESK_API CTranslationModule {
public:
    explicit CTranslationModule(HINSTANCE module);
    CTranslationModule(const CTranslationModule&) = delete;
    CTranslationModule& operator=(const CTranslationModule&) = delete;

    HINSTANCE GetInstance() const { return m_hInstance; }

    // The translation of `text`, or its German display text.
    CString TranslateText(const wchar_t* text);
    // The same for a narrow text in code page 1252.
    CString TranslateText(const char* text);

    // 1 and `result` set when a file of exactly `language` translates `text`.
    int FindTranslation(const wchar_t* text, CString& result, const wchar_t* language);
    // The module's language, then "EN" unless that is "EN" or "DE".
    int FindTranslation(const wchar_t* text, CString& result);

    CString FindBestLanguage(const CString& requested) const;
    void SetLanguage(const CString& requested);
    const CString& GetLanguage() const { return m_language; }
    int EnumLanguages(CArrayEx<CString, const CString&>& languages) const;
    int IsGermanActive() const { return m_language == L"DE"; }
    CString ChangeText(const CString& replacement, const CString& text) const;
    // Marks every file as not read, those that could not be read too; each is
    // read again at its next lookup.
    void Reload();

    // Translation of windows, menus and toolbars in place. A window's own
    // text is set again only when its translation differs.
    void TranslateWindowPart(CWnd* window);
    // The window's text, then that of each of its direct children.
    void TranslateWindow(CWnd* window);
    // Every item text of two characters or more, in submenus at any depth.
    void TranslateMenu(CMenu* menu);
    // Every button of the toolbar.
    void TranslateToolBar(CMFCToolBar* toolBar);
    // The button's text and, for a menu button of at most 100 commands, those
    // of its commands.
    void TranslateToolBarButton(CMFCToolBarButton* button);

    // Finds the module's translation files beside its file and returns how
    // many the first pattern that matched anything found.
    int ScanWordbookFiles(const CFilePath& modulePath);
    // Adds the files of `folder` that match `pattern` ("*.??" without one) and
    // returns how many names were accepted.
    int ScanDirectory(const CDirPath& folder, const CString& pattern);
    int ScanDirectory(const CDirPath& folder);
    // The module's file of exactly this path, added when it is new.
    CTranslationFile* AddTranslationFile(const CString& path);
    // The first file whose language equals `language` without regard to case;
    // null for a null or empty language.
    CTranslationFile* FindFileByLanguage(const wchar_t* language) const;

    // The German path: the text shown when no translation is used, cached per
    // key, with the Swiss spelling and without the context tag.
    CString GetGermanText(const wchar_t* text);
    // Whether this module has shown `key` untranslated before.
    bool HasShownGerman(const wchar_t* key) const;

    // The German display text of a text without any module: the marker
    // skipped, the Swiss spelling applied and the context tag removed.
    static CString GermanDisplayText(const wchar_t* text);
    static void StripContextTag(CString& text);
    static const wchar_t* SkipNoTranslateMarker(const wchar_t* text);
    // 1 in the Swiss region, 0 elsewhere, negative while the region is unknown.
    static int IsSwissRegion();

private:
    static void ApplySwissSpelling(CString& text);

    HINSTANCE m_hInstance;
    CArrayEx<CMemPtr<CTranslationFile>, const CMemPtr<CTranslationFile>&> m_files;
    CString m_language;
    CMap<CStringA, const char*, CString, CString> m_conversionCache;
    CMap<CString, const wchar_t*, CString, CString> m_germanCache;
};
