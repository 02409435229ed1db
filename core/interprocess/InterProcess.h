// InterProcess: a request handed to a child program and its text answer,
// exchanged through files in a request folder below the private temporary
// folder. The client writes the request, starts the program with the
// request's id, group, time-out and a validation token on its command line,
// waits for it and reads the response; the program (the server) checks the
// token, reads the request and responds. Identical requests may be answered
// from a cache of earlier responses.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

class TRESK_API InterProcess {
public:
    // The files and folders of a request (getPath).
    enum PathKind : int {
        eRoot = 0,          // temporary folder + "kovInterProc"
        eGroup = 1,         // root + group
        eRequest = 2,       // group folder + request id
        eData = 3,          // request folder + "data"
        eRequestFile = 4,   // request folder + "request.txt"
        eResponseFile = 5,  // request folder + "response.txt"
        eFinishedFile = 6,  // request folder + "finished.txt"
        eLogFile = 7,       // request folder + "log.txt"
    };

    // One client run, as exec and the worker of execCancellable carry it.
    struct execParameter {
        CString program;
        CString arguments;
        CString request;
        CString* response = nullptr;
        CString group;
        int timeoutMs = 0;
        bool useCache = false;
    };

    // Runs the request on the calling thread: true when the program
    // responded (finished.txt written) within `timeoutMs` (0 or less: without
    // limit), or when the cache held the response. A program that does not
    // respond in time is ended; a failed run leaves `response` empty.
    static bool exec(CString program, CString arguments, CString request, CString& response, CString group,
                     int timeoutMs, bool useCache);
    // The same run on a worker thread behind the waiting dialog (owner: the
    // thread's main window), showing `message` and a Cancel button labelled
    // `cancelText`. Cancelling ends the program and gives false.
    static bool execCancellable(CString program, CString arguments, CString request, CString& response,
                                CString group, int timeoutMs, bool useCache, CString message, CString cancelText);

    // Server side: takes the request id, group and time-out from the command
    // line once its validation token is one of the current or the previous
    // ten-second window. False for a missing or wrong token, a missing or
    // malformed id and a missing group; a wrong token or id is logged.
    static bool registerAsServer(CString commandLine);
    // The request text; empty when no request id is set.
    static CString getRequest();
    // The data folder of the current request; empty when no request id is set.
    static CString getDataDirectory();
    static int getTimeoutMs();
    // Writes response.txt, then finished.txt, of the current request.
    static void respond(CString response);
    // Appends a time-stamped line to log.txt of the current request.
    static bool log(CString message);
    // Removes the folder of the group with its requests; nothing for an empty name.
    static void clearCache(CString group);
    // Removes every group and request, leaving the root folder empty.
    static void clearCacheComplete();

    // The path of `kind` for a group and a request id ("default" stands for
    // an empty group, "invalidId" for an empty id); empty when there is no
    // private temporary folder or the kind is unknown.
    static CString getPath(CString group, CString id, int kind);
    // The ASCII letters and digits of `group`, in order.
    static CString sanitizeGroup(CString group);
    // The text after "<blank><name>:" in the command line up to the next
    // blank or the end; the last such option counts, so options appended
    // after a caller's arguments win. False when the option is missing.
    static bool getOptionValue(const CString& commandLine, const CString& name, CString& value);
    // Whether a request id is set (registered server, or a client run made).
    static bool isRegistered();

private:
    // One client run; `cancelled`, when given, is asked while the program
    // runs, and a yes ends the program and the run with false.
    static bool run(const execParameter& parameter, bool (*cancelled)());
    // The worker of execCancellable: `parameter` is the execParameter.
    static UINT runWorker(void* parameter);
    static bool reportToLog(int logMode, const CString& text);
    // Opens the file for writing (created when missing, never through a
    // link); on failure logs the reason as `logMode` says (reportToLog).
    static bool openInputFile(const CString& path, int& descriptor, int openFlags, int logMode);
};
