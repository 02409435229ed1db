// A server program that the inter-process tests start. It registers with the
// command line it was given and answers its request:
//   echo:<text>   responds <text>;
//   arguments     responds its arguments before the request options, each
//                 followed by '|';
//   log:<text>    logs <text> and responds "logged";
//   data          writes "data.txt" into the data folder and responds the folder;
//   timeout       responds the time-out it was given;
//   hang          runs until it is ended (or the test that started it ends);
//   crash         writes a response but no finished.txt, then aborts.
// A refused registration ends the program with 3.
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdlib>

#include <tresk/core/interprocess/InterProcess.h>
#include <tresk/core/strings/StrUtil.h>
#include <tresk/platform/system/FileNames.h>

int main(int count, char** arguments) {
    CString commandLine(tresk::files::FromFileName(arguments[0]).c_str());
    CString before;
    for (int i = 1; i < count; ++i) {
        const CString argument(tresk::files::FromFileName(arguments[i]).c_str());
        commandLine += L" " + argument;
        if (argument.Find(L"--kov-inter-proc") != 0) before += argument + L"|";
    }
    if (!InterProcess::registerAsServer(commandLine)) return 3;
    const CString request = InterProcess::getRequest();
    if (request.Find(L"echo:") == 0) {
        InterProcess::respond(request.Mid(5));
    } else if (request == L"arguments") {
        InterProcess::respond(before);
    } else if (request.Find(L"log:") == 0) {
        InterProcess::log(request.Mid(4));
        InterProcess::respond(L"logged");
    } else if (request == L"data") {
        kovStrUtil::writeStringBufferToFile(L"x", InterProcess::getDataDirectory() + L"/data.txt", true, 65001, false);
        InterProcess::respond(InterProcess::getDataDirectory());
    } else if (request == L"timeout") {
        CString text;
        text.Format(L"%i", InterProcess::getTimeoutMs());
        InterProcess::respond(text);
    } else if (request == L"hang") {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (;;) pause();
    } else if (request == L"crash") {
        const CString data = InterProcess::getDataDirectory();
        kovStrUtil::writeStringBufferToFile(L"partial", data.Left(data.GetLength() - 5) + L"/response.txt", true,
                                            65001, false);
        std::abort();
    }
    return 0;
}
