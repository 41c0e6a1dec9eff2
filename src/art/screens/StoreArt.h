// The store screen and its two offers.
//   "Store":                 bg, medal, titleTxt, valetsTxt (the player's valets), closeBtn (back
//                            to the level), and the place the list goes (LIST_X, LIST_Y)
//   "StoreRateIcon":         a row with a star, titleTxt, infoTxt and the button rate_btn
//   "StoreWatchAVideoIcon":  a row in two frames: 1, the offer (titleTxt, infoTxt, the button
//                            btn_1); 2, the rest after a valet (waitTxt and the countdown
//                            timer_txt)
// Rows have their origin at their top-left corner and are ROW_WIDTH x ROW_HEIGHT.
#pragma once

#include "runtime/display/Clip.h"

namespace zembra {

class StoreArt {
public:
    static constexpr double LIST_X = 50;
    static constexpr double LIST_Y = 330;
    static constexpr double ROW_WIDTH = 540;
    static constexpr double ROW_HEIGHT = 170;
    static constexpr double ROW_GAP = 30;

    static void buildStore(Clip& store);
    static void buildStoreRateIcon(Clip& row);
    static void buildStoreWatchAVideoIcon(Clip& row);
};

}  // namespace zembra
