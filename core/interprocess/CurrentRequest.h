// The process's current inter-process request: its id, group and time-out,
// set by a server's registration and by each client run. Internal to the
// library.
#pragma once

#include <tresk/platform/base/String.h>

namespace tresk::interprocess {

struct CurrentRequest {
    CString id;
    CString group;
    int timeoutMs = 0;
};

CurrentRequest GetCurrentRequest();
void SetCurrentRequest(const CurrentRequest& request);
void SetCurrentRequestId(const CString& id);

// Whether `id` has the form of a request id: 32 lower-case hexadecimal digits.
bool IsRequestId(const CString& id);

}  // namespace tresk::interprocess
