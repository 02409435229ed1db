// The process's translation manager: it owns a translation module for every
// registered module, keeps the stack of user-interface languages and the
// print language, and translates across all modules.
#pragma once

#include <tresk/core/collections/ArrayEx.h>
#include <tresk/core/collections/MemPtr.h>
#include <tresk/core/translation/TranslationModule.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

class TRESK_API CTranslationManager {
public:
    CTranslationManager();
    CTranslationManager(const CTranslationManager&) = delete;
    CTranslationManager& operator=(const CTranslationManager&) = delete;

    // The process's manager, created empty on the first call.
    static CTranslationManager& GetInstance();
    // Deletes the manager with all its modules; nothing when there is none.
    static void Release();

    // Registers a module and returns its translation module (never null; owned
    // by the manager). `path` is the module's file path; without it the
    // module's own file is used.
    CTranslationModule* AddModule(HINSTANCE module, const wchar_t* path = nullptr);
    // Deletes every module registered with this handle.
    void RemoveModule(HINSTANCE module);
    CTranslationModule* FindModule(HINSTANCE module) const;
    void Reload();

    // Pushes a language (upper-cased) and gives every module its best match.
    void SetLanguage(const CString& language);
    // Pops the top language and gives every module the new top.
    void ResetLanguage();
    CString GetActualLanguage() const;
    void SetPrintLanguage(const CString& language);
    CString GetActualPrintLanguage() const;

    // The translation of `text` for `module`, searching every registered
    // module when the module itself has none.
    CString GetDataText(const wchar_t* text, CTranslationModule* module);
    // The translation of the string resource `id`; without a module, the
    // module of the current resource handle.
    CString GetStringTableText(UINT id, CTranslationModule* module = nullptr);

private:
    CArrayEx<CMemPtr<CTranslationModule>, const CMemPtr<CTranslationModule>&> m_modules;
    CArrayEx<CString, const CString&> m_languages;
    CString m_printLanguage;
};
