// The sound system's own error printer, silenced: on a machine without a sound card the ALSA
// library prints a screen of "cannot find card" lines to stderr before SDL reports that there
// is no device, which reads as breakage though the game then plays silently, as it should. SDL
// loads ALSA itself, so the printer is reached through the same shared library at run time;
// where there is no ALSA at all this does nothing. The mixer's own failure still reaches the
// diagnostic log as one line.
#pragma once

namespace zembra {

// Idempotent; call before the audio subsystem starts. Returns whether ALSA was found.
bool quietSoundSystemErrors();

}  // namespace zembra
