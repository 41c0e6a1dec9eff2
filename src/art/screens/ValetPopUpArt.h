// The art around the valet: the popups that offer it and the bar that slides in while it drives.
//   "AskStorePopUp":            bg, titleTxt, messageTxt, storeBtn, closeBtn
//   "SpecialValet1BeginPopUp",
//   "SpecialValet2BeginPopUp":  bg, titleTxt, messageTxt, valetClip (use the free valet),
//                               closeBtn (decline)
//   "SpecialValetEndPopUp":     bg, titleTxt, messageTxt, ok_btn
//   "ValetBar":                 a picture, centred on its origin horizontally, its top edge at
//                               the origin
#pragma once

#include "runtime/display/Clip.h"

namespace zembra {

class ValetPopUpArt {
public:
    static constexpr double BAR_WIDTH = 580;
    static constexpr double BAR_HEIGHT = 100;

    static void buildAskStorePopUp(Clip& popup);
    static void buildSpecialValet1BeginPopUp(Clip& popup);
    static void buildSpecialValet2BeginPopUp(Clip& popup);
    static void buildSpecialValetEndPopUp(Clip& popup);
    static void buildValetBar(Clip& bar);
};

}  // namespace zembra
