// SendEmail: the suite's mail program, run with one argument per text and path.
#include <tresk/core/system/SystemFunctions.h>

#include <string>
#include <vector>

#include <tresk/core/startup/App.h>
#include <tresk/core/startup/ModulePaths.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/system/ProcessLauncher.h>

namespace {
constexpr wchar_t kMailProgram[] = L"Support/SendEmail";
constexpr DWORD kWaitMilliseconds = 10000;
}  // namespace

int SendEmail(const CString& first, const CString& second, const CFilePath& file,
              const CArray<CFilePath, const CFilePath&>& attachments) {
    const CString program = GetModuleDirectory(ghLibInstance) + kMailProgram;
    std::vector<std::wstring> arguments{std::wstring(first.View()), std::wstring(second.View()),
                                        std::wstring(file.View())};
    for (INT_PTR i = 0; i < attachments.GetSize(); ++i) arguments.emplace_back(attachments[i].View());
    const auto mailer = tresk::processes::StartProgram({std::wstring(program.View()), std::move(arguments), {}});
    if (!mailer) {
        CString message;
        message.Format(L"Failed to execute file.\n%s", program.GetString());
        tresk::messages::ShowBox(message, MB_OK | MB_ICONERROR);
        return 0;
    }
    // A mailer still running after the wait has not reported success.
    return mailer->WaitForExit(kWaitMilliseconds) && mailer->ExitCode() == 0 ? 1 : 0;
}
