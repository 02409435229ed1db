// A shared object loaded by the system tests: it knows its own handle and
// registers a string table when it loads.
#include <tresk/platform/system/Module.h>
#include <tresk/platform/system/Resources.h>

#include "TestModule.h"

namespace {

const StringResource kStrings[] = {
    {kTestModuleStringId, L"Text aus dem Modul"},
    {kSharedStringId, L"Text des Moduls"},
};
TRESK_REGISTER_STRING_TABLE(kStrings);

}  // namespace

extern "C" __attribute__((visibility("default"))) HINSTANCE TestModuleHandle() { return TRESK_THIS_MODULE(); }

extern "C" __attribute__((visibility("default"))) int TestModuleAdd(int a, int b) { return a + b; }
