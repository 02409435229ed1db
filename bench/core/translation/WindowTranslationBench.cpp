// Translating a dialog of 100 controls in place, with the translations read
// from a real translation file, against the same work done directly on Qt
// widgets with a hash of translations.
#include <benchmark/benchmark.h>

#include <QHash>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <vector>

#include <tresk/core/translation/TranslationManager.h>
#include <tresk/core/translation/TranslationModule.h>
#include <tresk/platform/ui/controls/Static.h>
#include <tresk/platform/ui/window/Wnd.h>

#include "support/ScratchFolder.h"

namespace {

[[maybe_unused]] const bool kOffscreen = setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0;

constexpr int kControls = 100;

CString German(int index) {
    CString text;
    text.Format(L"@Dialog@Bezeichnung %d", index);
    return text;
}

CString English(int index) {
    CString text;
    text.Format(L"Label %d", index);
    return text;
}

// The English translation file of the controls' texts, in UTF-8.
std::string EnglishFile() {
    std::string content = "\xEF\xBB\xBF";
    for (int i = 0; i < kControls; ++i) {
        content += "@Dialog@Bezeichnung " + std::to_string(i) + " <*> Label " + std::to_string(i) + "\r\n";
    }
    return content;
}

void BM_TranslateDialog_Tresk(benchmark::State& state) {
    const tresk::testing::ScratchFolder folder;
    folder.Write("wordbook.en", EnglishFile());
    CTranslationManager& manager = CTranslationManager::GetInstance();
    CTranslationModule* module = manager.AddModule(reinterpret_cast<HINSTANCE>(0x6200), L"/bench/module.so");
    module->AddTranslationFile(folder.Path("wordbook.en"));
    manager.SetLanguage(L"EN");
    // The file is read at the first lookup, before the timed runs.
    if (module->TranslateText(German(0).GetString()) != English(0)) state.SkipWithError("the file was not read");

    CWnd dialog;
    dialog.CreateEx(0, L"#32770", L"Einstellungen", WS_POPUP | WS_CAPTION, CRect(0, 0, 600, 600), nullptr, 0);
    std::vector<CStatic> controls(kControls);
    for (int i = 0; i < kControls; ++i) {
        controls[i].Create(German(i), WS_VISIBLE, CRect(0, i * 5, 100, i * 5 + 5), &dialog, static_cast<UINT>(i + 1));
    }
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kControls; ++i) controls[i].SetWindowText(German(i));
        state.ResumeTiming();
        module->TranslateWindow(&dialog);
    }
    manager.ResetLanguage();
    manager.RemoveModule(reinterpret_cast<HINSTANCE>(0x6200));
}
BENCHMARK(BM_TranslateDialog_Tresk);

void BM_TranslateDialog_Qt(benchmark::State& state) {
    // A Tresk window makes the application; the dialog itself is Qt's.
    CWnd anchor;
    anchor.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    QHash<QString, QString> translations;
    QWidget dialog;
    std::vector<QLabel*> labels;
    for (int i = 0; i < kControls; ++i) {
        const QString german = QString::fromStdWString(German(i).Str());
        translations.insert(german, QString::fromStdWString(English(i).Str()));
        labels.push_back(new QLabel(german, &dialog));
    }
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kControls; ++i) labels[i]->setText(QString::fromStdWString(German(i).Str()));
        state.ResumeTiming();
        for (QObject* child : dialog.children()) {
            auto* label = static_cast<QLabel*>(child);
            const QString text = label->text();
            if (text.isEmpty()) continue;
            const QString translated = translations.value(text, text);
            if (translated != text) label->setText(translated);
        }
    }
}
BENCHMARK(BM_TranslateDialog_Qt);

}  // namespace
