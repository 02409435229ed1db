// The one lock of the translation layer: every lookup step, file load and
// cache access of every translation module takes it. It is re-entrant.
// Internal to the library.
#pragma once

#include <tresk/platform/system/CriticalSection.h>

CCriticalSection& TranslationLock();
