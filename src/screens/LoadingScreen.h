// The loading overlay: a dark sheet over everything that takes every touch while the player
// waits (for the level file, for a video), a turning ring and a line of text. When the wait
// cannot end (the level file could not be loaded), it shows why instead and the ring stops.
#pragma once

#include <memory>
#include <string>

#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"

namespace zembra {

class LoadingScreen : public Clip {
public:
    static constexpr const char* LOADING_TEXT = "Loading\u2026";

    LoadingScreen();

    void showProblem(const std::string& message);
    bool showsProblem() const { return showsProblem_; }

    Clip& spinner() const { return *spinner_; }
    TextField& messageTxt() const { return *messageTxt_; }

    const char* typeName() const override { return "LoadingScreen"; }

private:
    std::shared_ptr<Clip> spinner_;
    std::shared_ptr<TextField> messageTxt_;
    bool showsProblem_ = false;
};

}  // namespace zembra
