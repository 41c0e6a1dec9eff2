// The out-of-moves popup: retry, or a valet with the stock on its badge. Built fresh for every show.
#pragma once

#include <memory>

#include "runtime/display/Clip.h"

namespace zembra {

class ScreenHost;

class LevelLosePopUp {
public:
    static std::shared_ptr<Clip> build(ScreenHost& host);
};

}  // namespace zembra
