// Translating a dialog of 100 and of 300 controls in place, with the
// translations read from a real translation file, against the same work done
// directly on Qt widgets with a hash of translations. Warm: the file has been
// read before; cold: each translation reads the file again first (and the
// peer builds its hash from the file's text).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QHash>
#include <QLabel>
#include <QString>
#include <QStringList>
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

constexpr int kMostControls = 300;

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
    for (int i = 0; i < kMostControls; ++i) {
        content += "@Dialog@Bezeichnung " + std::to_string(i) + " <*> Label " + std::to_string(i) + "\r\n";
    }
    return content;
}

// Translates a dialog of `controls` labels, reading the file anew before
// each translation when `cold`.
void TranslateWithTresk(benchmark::State& state, bool cold) {
    const int controls = static_cast<int>(state.range(0));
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
    std::vector<CStatic> labels(static_cast<std::size_t>(controls));
    for (int i = 0; i < controls; ++i) {
        labels[i].Create(German(i), WS_VISIBLE, CRect(0, i * 2, 100, i * 2 + 2), &dialog, static_cast<UINT>(i + 1));
    }
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < controls; ++i) labels[i].SetWindowText(German(i));
        if (cold) module->Reload();
        state.ResumeTiming();
        module->TranslateWindow(&dialog);
    }
    manager.ResetLanguage();
    manager.RemoveModule(reinterpret_cast<HINSTANCE>(0x6200));
}

void BM_TranslateDialog_Tresk(benchmark::State& state) { TranslateWithTresk(state, false); }
BENCHMARK(BM_TranslateDialog_Tresk)->Arg(100)->Arg(kMostControls);

void BM_TranslateDialogCold_Tresk(benchmark::State& state) { TranslateWithTresk(state, true); }
BENCHMARK(BM_TranslateDialogCold_Tresk)->Arg(100)->Arg(kMostControls);

// The peer's hash from the file's text: one pair per line, "<*>" between
// source and translation.
QHash<QString, QString> ReadTranslations(const QString& path) {
    QHash<QString, QString> translations;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return translations;
    const QString content = QString::fromUtf8(file.readAll());
    for (const QString& line : content.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const qsizetype separator = line.indexOf(QStringLiteral(" <*> "));
        if (separator > 0) translations.insert(line.left(separator), line.mid(separator + 5));
    }
    return translations;
}

void TranslateWithQt(benchmark::State& state, bool cold) {
    const int controls = static_cast<int>(state.range(0));
    const tresk::testing::ScratchFolder folder;
    folder.Write("wordbook.en", EnglishFile());
    const QString path = QString::fromStdString(folder.Native("wordbook.en").string());
    // A Tresk window makes the application; the dialog itself is Qt's.
    CWnd anchor;
    anchor.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    QHash<QString, QString> translations = ReadTranslations(path);
    QWidget dialog;
    std::vector<QLabel*> labels;
    for (int i = 0; i < controls; ++i) labels.push_back(new QLabel(QString::fromStdWString(German(i).Str()), &dialog));
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < controls; ++i) labels[i]->setText(QString::fromStdWString(German(i).Str()));
        state.ResumeTiming();
        if (cold) translations = ReadTranslations(path);
        for (QObject* child : dialog.children()) {
            auto* label = static_cast<QLabel*>(child);
            const QString text = label->text();
            if (text.isEmpty()) continue;
            // The context tag is part of the key, as in the file.
            const QString translated = translations.value(text, text);
            if (translated != text) label->setText(translated);
        }
    }
}

void BM_TranslateDialog_Qt(benchmark::State& state) { TranslateWithQt(state, false); }
BENCHMARK(BM_TranslateDialog_Qt)->Arg(100)->Arg(kMostControls);

void BM_TranslateDialogCold_Qt(benchmark::State& state) { TranslateWithQt(state, true); }
BENCHMARK(BM_TranslateDialogCold_Qt)->Arg(100)->Arg(kMostControls);

}  // namespace
