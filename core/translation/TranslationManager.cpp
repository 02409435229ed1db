// Registration of modules, the language stack and the lookups across modules.
#include <tresk/core/translation/TranslationManager.h>

#include <atomic>
#include <mutex>

#include <tresk/core/startup/App.h>
#include <tresk/core/startup/ModulePaths.h>
#include <tresk/core/translation/TranslationEnvironment.h>
#include <tresk/platform/system/ModuleState.h>
#include <tresk/platform/system/Resources.h>

namespace {

// Owns the registered translation modules and decides which of them answers for a text. AddModule
// lets a new module find its files and then gives it the language on top of the stack; SetLanguage
// and ResetLanguage push and pop that stack and pass the change on to the modules. GetDataText
// asks the caller's module first, then the others, and ends with the German text.
// GetStringTableText feeds string resources into the same path.
constexpr int kArrayGrowth = 8;

std::atomic<CTranslationManager*> instance{nullptr};
std::mutex instanceCreation;

}  // namespace

CTranslationManager::CTranslationManager() {
    m_modules.SetSize(0, kArrayGrowth);
    m_languages.SetSize(0, kArrayGrowth);
}

CTranslationManager& CTranslationManager::GetInstance() {
    // The acquire load pairs with the release store below, so a thread that sees the pointer also
    // sees the finished object. The second test under the mutex keeps two first callers from
    // creating two managers.
    CTranslationManager* manager = instance.load(std::memory_order_acquire);
    if (!manager) {
        std::lock_guard guard(instanceCreation);
        manager = instance.load(std::memory_order_relaxed);
        if (!manager) {
            manager = new CTranslationManager;
            instance.store(manager, std::memory_order_release);
        }
    }
    return *manager;
}

void CTranslationManager::Release() {
    std::lock_guard guard(instanceCreation);
    // The library's own module dies with the manager: clear the pointer to it
    // so that late callers translate through no module instead of freed memory.
    gpLibTranslation = nullptr;
    delete instance.exchange(nullptr);
}

// Registering the same handle again adds a second module; FindModule then returns the earlier one,
// and RemoveModule deletes both.
CTranslationModule* CTranslationManager::AddModule(HINSTANCE module, const wchar_t* path) {
    auto* translation = new CTranslationModule(module);
    m_modules.Add(CMemPtr<CTranslationModule>(translation));
    translation->ScanWordbookFiles(path && *path ? CString(path) : GetModuleFilePath(module));
    // With an empty language stack this call changes nothing and the module stays at "DE", its
    // starting language.
    translation->SetLanguage(GetActualLanguage());
    return translation;
}

void CTranslationManager::RemoveModule(HINSTANCE module) {
    // Runs from the end, because removing an element shifts only those behind it, which have been
    // visited already.
    for (INT_PTR i = m_modules.GetSize() - 1; i >= 0; --i) {
        if (m_modules[i]->GetInstance() != module) continue;
        // Must come before RemoveAt, which destroys the module the pointer refers to.
        if (gpLibTranslation == m_modules[i]) gpLibTranslation = nullptr;
        m_modules.RemoveAt(i, 1);
    }
}

CTranslationModule* CTranslationManager::FindModule(HINSTANCE module) const {
    for (INT_PTR i = 0; i < m_modules.GetSize(); ++i) {
        if (m_modules[i]->GetInstance() == module) return m_modules[i];
    }
    return nullptr;
}

void CTranslationManager::Reload() {
    for (INT_PTR i = 0; i < m_modules.GetSize(); ++i) m_modules[i]->Reload();
}

// An empty language is not pushed, so such a call must not be paired with ResetLanguage.
void CTranslationManager::SetLanguage(const CString& language) {
    if (language.IsEmpty()) return;
    for (INT_PTR i = 0; i < m_modules.GetSize(); ++i) m_modules[i]->SetLanguage(language);
    CString upper(language);
    m_languages.Add(upper.MakeUpper());
}

void CTranslationManager::ResetLanguage() {
    if (m_languages.IsEmpty()) return;
    m_languages.RemoveAt(m_languages.GetUpperBound(), 1);
    const CString top = GetActualLanguage();
    for (INT_PTR i = 0; i < m_modules.GetSize(); ++i) m_modules[i]->SetLanguage(top);
}

CString CTranslationManager::GetActualLanguage() const {
    return m_languages.IsEmpty() ? CString() : m_languages[m_languages.GetUpperBound()];
}

void CTranslationManager::SetPrintLanguage(const CString& language) { m_printLanguage = language; }

// The registry is asked on every call until a print language is set; setting an empty one returns
// to the registry.
CString CTranslationManager::GetActualPrintLanguage() const {
    return m_printLanguage.IsEmpty() ? TranslationEnvironment::GetRegistryPrintLanguage() : m_printLanguage;
}

CString CTranslationManager::GetDataText(const wchar_t* text, CTranslationModule* module) {
    if (!text) return CString();
    text = CTranslationModule::SkipNoTranslateMarker(text);
    // Without a module there are no files and no German cache to consult.
    if (!module) return CTranslationModule::GermanDisplayText(text);

    const CString current = GetActualLanguage();
    // The keys are German themselves, so no file is searched for "DE".
    if (current == L"DE") return module->GetGermanText(text);

    CString result;
    if (module->FindTranslation(text, result)) return result;
    // The German cache doubles as a record of failed searches: the last line of this method puts
    // the text there, and later calls stop here instead of going through all modules again.
    if (module->HasShownGerman(text)) return module->GetGermanText(text);

    const CString english(L"EN");
    const CString* languages[] = {&current, &english};
    const int languageCount = current == L"EN" ? 1 : 2;
    // The current language is tried in all modules before English, so a French text from another
    // module wins over an English one. When English is current, one pass is enough.
    for (int l = 0; l < languageCount; ++l) {
        const CString& language = *languages[l];
        for (INT_PTR i = 0; i < m_modules.GetSize(); ++i) {
            if (!m_modules[i]->FindTranslation(text, result, language)) continue;
            // Keeps the find in the module's own file for that language, if it has one, so the
            // next call succeeds in the module's own FindTranslation.
            if (CTranslationFile* own = module->FindFileByLanguage(language)) own->SetTranslation(text, result);
            return result;
        }
    }
    return module->GetGermanText(text);
}

CString CTranslationManager::GetStringTableText(UINT id, CTranslationModule* module) {
    // FindModule may return null here; GetDataText then gives the German display text.
    if (!module) module = FindModule(AfxGetResourceHandle());
    // The string is loaded whole, into a buffer of its own, so long resource
    // texts keep their translation key and threads never share the text.
    CString loaded;
    if (!AfxLoadString(id, loaded) || loaded.IsEmpty()) return CString();
    return GetDataText(loaded, module);
}
