// The sounds the roll-up and on/off buttons play ("open.wav", "close.wav",
// "on.wav", "off.wav"), asynchronously. Internal to the library.
//
// This edition has no sound output of its own: a sound is handed to the
// installed player, and without one nothing is played, as when the sound
// file is missing.
#pragma once

#include <functional>

#include <tresk/platform/base/Export.h>

namespace tresk::dialogs {

using SoundPlayer = std::function<void(const wchar_t* fileName)>;

void PlayDialogSound(const wchar_t* fileName);
// Installs a player and returns the one installed before.
TRESK_TESTABLE SoundPlayer SetDialogSoundPlayer(SoundPlayer player);

}  // namespace tresk::dialogs
