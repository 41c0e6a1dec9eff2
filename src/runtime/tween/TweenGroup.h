// One owner's share of the tween engine: the board, a screen or the shell's overlays each make
// their tweens and delayed calls through their own group, so that "kill everything" and "is
// anything still running" asked by one owner see only its own entries. The shell's flash can
// then never hold up a level's outcome, nor be cut short by a level's clean-up. A group kills
// what is left of its entries when it goes.
#pragma once

#include <memory>
#include <vector>

#include "runtime/tween/Tweens.h"

namespace zembra {

class TweenGroup {
public:
    using Callback = Tweens::Callback;

    explicit TweenGroup(Tweens& engine) : engine_(engine), id_(engine.newGroup()) {}
    TweenGroup(const TweenGroup&) = delete;
    TweenGroup& operator=(const TweenGroup&) = delete;
    ~TweenGroup() { engine_.killAll(id_); }

    TweenId to(const std::shared_ptr<DisplayObject>& target, double seconds, const TweenProps& props,
               Ease ease = Ease::QuadOut, Callback onComplete = {}, Callback onUpdate = {},
               double delaySeconds = 0) {
        const Adding scope(*this);
        return engine_.to(target, seconds, props, ease, std::move(onComplete), std::move(onUpdate), delaySeconds);
    }
    TweenId bezierTo(const std::shared_ptr<DisplayObject>& target, double seconds, std::vector<Point> points,
                     Ease ease = Ease::QuadOut, bool autoRotate = true, Callback onComplete = {},
                     Callback onUpdate = {}) {
        const Adding scope(*this);
        return engine_.bezierTo(target, seconds, std::move(points), ease, autoRotate, std::move(onComplete),
                                std::move(onUpdate));
    }
    TweenId delayedCall(double seconds, Callback fn) {
        const Adding scope(*this);
        return engine_.delayedCall(seconds, std::move(fn));
    }

    void pauseAll() { engine_.pauseAll(id_); }
    void resumeAll() { engine_.resumeAll(id_); }
    void killAll() { engine_.killAll(id_); }
    bool anyRunning() const { return engine_.anyRunning(id_); }
    std::size_t count() const { return engine_.count(id_); }

    // By object or id these need no owner: an object's tweens are its own, whoever made them.
    void killTweensOf(const DisplayObject& target) { engine_.killTweensOf(target); }
    bool killDelayedCall(TweenId id) { return engine_.killDelayedCall(id); }
    std::vector<TweenId> getTweensOf(const DisplayObject& target) const { return engine_.getTweensOf(target); }
    bool isTweening(const DisplayObject& target) const { return engine_.isTweening(target); }

    Tweens& engine() const { return engine_; }
    TweenGroupId id() const { return id_; }

private:
    // Entries made inside the scope belong to this group.
    struct Adding {
        explicit Adding(TweenGroup& g) : engine(g.engine_), previous(g.engine_.adding_) { engine.adding_ = g.id_; }
        ~Adding() { engine.adding_ = previous; }
        Adding(const Adding&) = delete;
        Adding& operator=(const Adding&) = delete;
        Tweens& engine;
        TweenGroupId previous;
    };

    Tweens& engine_;
    TweenGroupId id_;
};

}  // namespace zembra
