/*
 * Shows levelNum through frame scripts, which read it when their frame runs, so a later change
 * appears at the next entry.
 */
#include "screens/LevelIcons.h"

#include "art/ArtLibrary.h"

namespace zembra {

LevelIcons::LevelIcons() {
    ArtLibrary::dress("LevelIcons", *this);
    levelNumText_ = as<TextField>("levelNumText");
    addFrameScript(1, [this] {
        levelNum.clear();
        levelNumText_->text = levelNum;
    });
    for (int frame : {CURRENT, OPEN, LOCKED}) addFrameScript(frame, [this] { levelNumText_->text = levelNum; });
}

}  // namespace zembra
