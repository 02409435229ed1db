// The player of the dialogs' sounds.
#include <tresk/dialogs/rollup/DialogSounds.h>

#include <utility>

namespace tresk::dialogs {
namespace {

// Made on first use, so a player can be installed even during static initialisation.
SoundPlayer& InstalledPlayer() {
    static SoundPlayer player;
    return player;
}

}  // namespace

void PlayDialogSound(const wchar_t* fileName) {
    // Calling an empty std::function would throw, hence the test.
    if (const SoundPlayer& player = InstalledPlayer()) player(fileName);
}

SoundPlayer SetDialogSoundPlayer(SoundPlayer player) { return std::exchange(InstalledPlayer(), std::move(player)); }

}  // namespace tresk::dialogs
