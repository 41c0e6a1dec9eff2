// The art of the level result popups, each a dimmed sheet over the whole design area with a
// panel in the middle. Neither shows the result itself (no stars, moves or level number).
//   "LevelWinPopUp":  bg (dim sheet and panel), titleTxt, prevBtn (a previous-level button
//                     holding lockedIcon, which sits beside its arrow), resumeBtn (replay),
//                     nextBtn, mainMenu, rateUsMsg, mc_rate holding rateUsBtn, the round
//                     buttons muteBtn (holding volumeControl: frame 1 sound on, frame 2 muted),
//                     facebookBtn, twitterBtn, moreGamesBtn and achievementButton, and the
//                     promotion's StickerLoaderAnim (frame 1 idle, frames 2.. a burst that
//                     stops on its last frame) and StickerLoader (where the picture goes)
//   "LevelLosePopUp": bg, titleTxt, retryBtn and mc_valet, holding valetClip, a badge with the
//                     count text valetCount
#pragma once

#include <memory>

#include "runtime/display/Clip.h"

namespace zembra {

class ResultPopUpArt {
public:
    static constexpr int STICKER_FRAMES = 18;

    static void buildLevelWinPopUp(Clip& popup);
    static void buildLevelLosePopUp(Clip& popup);

    // Shared with the pause menu: the round mute button, whose volumeControl shows a speaker
    // (frame 1) or a crossed-out speaker (frame 2).
    static std::shared_ptr<Clip> muteButton(double radius, const char* caption);
    // The valet's count badge, valetClip with its text valetCount.
    static std::shared_ptr<Clip> valetBadge(double radius);
};

}  // namespace zembra
