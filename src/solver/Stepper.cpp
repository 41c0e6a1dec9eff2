/*
 * Resumes whichever task is current until the budget is spent or none is left, and adds up the
 * time this takes.
 */
#include "solver/Stepper.h"

namespace zembra::levelgen {

bool Stepper::step(long budget) {
    if (!current_) return true;
    left_ = budget;
    paused_ = false;
    running_ = true;
    runStart_ = Clock::now();
    while (current_ && !paused_) current_.resume();
    busy_ += Clock::now() - runStart_;
    running_ = false;
    return !current_;
}

double Stepper::busySeconds() const {
    Clock::duration d = busy_;
    // Asked from inside a running task, this includes the slice still under way.
    if (running_) d += Clock::now() - runStart_;
    return std::chrono::duration<double>(d).count();
}

}  // namespace zembra::levelgen
