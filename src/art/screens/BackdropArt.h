// The board backdrop ("BG") and the screen flash ("FlashEffect"). The backdrop fills the whole
// 640 x 960 design area behind the board in one of nine looks, one per numbered frame, so the
// lot seems to change from level to level; it never moves, so it is drawn as a cached picture.
// The flash is a plain white sheet the shell fades out over the stage.
#pragma once

#include "runtime/display/Clip.h"

namespace zembra {

class BackdropArt {
public:
    static constexpr int BG_FRAMES = 9;

    static void buildBG(Clip& bg);
    static void buildFlashEffect(Clip& flash);
    // The menu backdrop behind the menus and the result popups: a quiet lot seen from above.
    static void buildGameBG(Clip& backdrop);
};

}  // namespace zembra
