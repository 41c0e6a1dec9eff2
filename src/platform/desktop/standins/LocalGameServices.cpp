/*
 * Keeps a signed-in flag and a set of unlocked ids, and draws the achievements view from them.
 * Sign-in goes through one reachability probe, whose answer is given first to the waiting callers
 * and then to the listeners. An unlock passes the sign-in check and the list check, enters the
 * set, is written to the store and redraws the view if it is open. The view is a snapshot built
 * whole each time, so a change in state shows by closing and building it again. Callbacks test
 * alive_ before they touch the object.
 */
#include "platform/desktop/standins/LocalGameServices.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/standins/OverlayKit.h"
#include "runtime/display/Stage.h"

namespace zembra {

namespace {
// The least gap kept between the panel and the top and bottom of the stage.
constexpr double MARGIN = 40;
constexpr double HEADER_HEIGHT = 120;
constexpr double FOOTER_HEIGHT = 110;
// Rows take this height while the list fits and shrink below it when there are too many.
constexpr double MAX_ROW_HEIGHT = 56;
}  // namespace

LocalGameServices::LocalGameServices(std::shared_ptr<Container> overlayLayer, MainQueue& queue,
                                     Reachability& reachability, std::shared_ptr<LocalStores> stores,
                                     std::vector<Listed> achievements, std::shared_ptr<Log> log)
    : overlay_(std::move(overlayLayer)),
      queue_(queue),
      reachability_(reachability),
      store_(stores ? stores->open(STORE_NAME) : nullptr),
      achievements_(std::move(achievements)),
      log_(std::move(log)) {
    if (!store_ && log_) log_->write("gameServices: no stores; unlocked achievements last only this run");
    if (achievements_.empty() && log_)
        log_->write("gameServices: no achievements listed; every unlock will be refused");
    // Runs last because it reads through store_ and reports through log_.
    loadUnlocked();
}

// The overlay shares ownership of the view, so it has to be taken out by hand.
LocalGameServices::~LocalGameServices() { closeView(); }

void LocalGameServices::loadUnlocked() {
    // The has() test keeps a store with no unlocks yet from being logged as holding something
    // other than a list.
    if (!store_ || !store_->has(UNLOCKED_KEY)) return;
    const nlohmann::json list = store_->get(UNLOCKED_KEY);
    if (!list.is_array()) {
        if (log_)
            log_->write(std::string("gameServices: stored unlocks are a ") + list.type_name() +
                        ", not a list; ignored");
        return;
    }
    for (const auto& id : list) {
        // A bad entry costs only itself: ["a", 5, "b"] loads a and b and logs the 5. Ids are not
        // checked against achievements_, so one that is no longer listed stays in the set and is
        // saved again, but is not counted in the view.
        if (id.is_string()) {
            unlocked_.insert(id.get<std::string>());
        } else if (log_) {
            log_->write("gameServices: stored unlock " + id.dump() + " is not an identifier; ignored");
        }
    }
}

void LocalGameServices::saveUnlocked() {
    if (!store_) return;
    // The whole set is written each time, as a sorted list without duplicates.
    store_->set(UNLOCKED_KEY, nlohmann::json(std::vector<std::string>(unlocked_.begin(), unlocked_.end())));
    if (!store_->flush() && log_) log_->write("gameServices: unlocks could not be written; kept for this run");
}

void LocalGameServices::signIn(std::function<void(bool ok)> done) {
    // Queued before the signingIn_ test, so first and later callers are answered by the same loop
    // in finishSignIn. An empty done is allowed and is skipped there.
    waiting_.push_back(std::move(done));
    if (signingIn_) return;   // this one shares the answer of the probe under way
    // Set before the probe starts, so an answer given from inside probe() clears it rather than
    // being overwritten afterwards.
    signingIn_ = true;
    reachability_.probe([this, alive = std::weak_ptr<int>(alive_)](bool reachable) {
        if (!alive.expired()) finishSignIn(reachable);
    });
}

void LocalGameServices::finishSignIn(bool ok) {
    // Both flags change before any callback runs, so a callback sees the new state and may call
    // signIn again, which starts a fresh probe.
    signingIn_ = false;
    signedIn_ = ok;
    if (log_) log_->write(ok ? "gameServices: local player signed in" : "gameServices: offline, so the local player stays signed out");
    const std::weak_ptr<int> alive = alive_;
    // The callers move to a local list because a callback may call signIn and push onto waiting_,
    // which must not be the vector being walked. The clear() is there because a moved-from vector
    // has no guaranteed content.
    std::vector<std::function<void(bool)>> callers = std::move(waiting_);
    waiting_.clear();
    for (const auto& done : callers) {
        if (done) done(ok);
        // A callback may destroy this object; the list and the weak_ptr are locals, so the loop
        // can still notice it and leave without touching a member.
        if (alive.expired()) return;
    }
    // Tests the probe's answer and not signedIn_, which a callback may have changed by now.
    if (ok) {
        onSignedIn.dispatch();
    } else {
        onSignInFailed.dispatch();
    }
}

void LocalGameServices::signOut() {
    signedIn_ = false;
    if (log_) log_->write("gameServices: local player signed out");
    queue_.post([this, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.expired()) onSignedOut.dispatch();
    });
}

bool LocalGameServices::isKnown(const std::string& achievementId) const {
    return std::any_of(achievements_.begin(), achievements_.end(),
                       [&achievementId](const Listed& a) { return a.id == achievementId; });
}

void LocalGameServices::unlockAchievement(const std::string& achievementId) {
    if (!signedIn_) {
        if (log_) log_->write("gameServices: unlock of " + achievementId + " refused: no player signed in");
        return;
    }
    if (!isKnown(achievementId)) {
        if (log_) log_->write("gameServices: unlock of unknown achievement \"" + achievementId + "\" refused");
        return;
    }
    // insert() reports false for an id already in the set, which skips the log line, the write and
    // the redraw.
    if (!unlocked_.insert(achievementId).second) return;   // unlocking twice changes nothing
    if (log_) log_->write("gameServices: achievement " + achievementId + " unlocked");
    saveUnlocked();
    // closeView has to come first, since showAchievements returns early while view_ is set.
    if (view_) {
        // An open view shows the new state at once.
        closeView();
        showAchievements();
    }
}

void LocalGameServices::showAchievements() {
    if (!signedIn_) {
        if (log_) log_->write("gameServices: the achievements view needs a signed-in player");
        return;
    }
    if (!overlay_) {
        if (log_) log_->write("gameServices: no overlay layer; achievements view not shown");
        return;
    }
    if (view_) return;   // already open
    view_ = buildView();
    overlay_->addChild(view_);
}

std::shared_ptr<Container> LocalGameServices::buildView() {
    auto root = std::make_shared<Container>();
    root->name = "achievements";
    root->addChild(OverlayKit::makeBackdrop());
    OverlayKit::swallowTouches(*root);

    const int count = static_cast<int>(achievements_.size());
    const double listSpace = STAGE_HEIGHT - 2 * MARGIN - HEADER_HEIGHT - FOOTER_HEIGHT;
    // The count test avoids a division by zero. Once rows shrink they fill listSpace exactly, so
    // the panel is the stage height less the two margins.
    const double rowHeight = count > 0 ? std::min(MAX_ROW_HEIGHT, listSpace / count) : MAX_ROW_HEIGHT;
    // Three rows at full height give 120 + 3 * 56 + 110 = 398. An empty list still gets one row's
    // space, 286 in all, for its message.
    const double panelHeight = HEADER_HEIGHT + std::max(1, count) * rowHeight + FOOTER_HEIGHT;
    const double left = (STAGE_WIDTH - PANEL_WIDTH) / 2;
    const double top = std::max(MARGIN, (STAGE_HEIGHT - panelHeight) / 2);

    auto panel = OverlayKit::makePanel(PANEL_WIDTH, panelHeight);
    panel->x = left;
    panel->y = top;
    root->addChild(panel);

    auto title = OverlayKit::makeText("Achievements", 34, OverlayKit::TEXT_RGB, true, TextAlign::CENTER, PANEL_WIDTH);
    title->name = "title";
    title->x = left;
    title->y = top + 24;
    root->addChild(title);
    // Counts over the listed achievements and not over unlocked_, so the number cannot exceed the
    // total beside it.
    const int earned = static_cast<int>(std::count_if(achievements_.begin(), achievements_.end(),
                                                      [this](const Listed& a) { return isUnlocked(a.id); }));
    auto summary = OverlayKit::makeText(std::to_string(earned) + " of " + std::to_string(count) + " earned", 24,
                                        OverlayKit::MUTED_TEXT_RGB, false, TextAlign::CENTER, PANEL_WIDTH);
    summary->name = "summary";
    summary->x = left;
    summary->y = top + 70;
    root->addChild(summary);

    // Decided for the whole list: one entry with a howEarned text makes every row reserve the
    // second line, which keeps the titles at the same height in their rows.
    const bool twoLines = std::any_of(achievements_.begin(), achievements_.end(),
                                      [](const Listed& a) { return !a.howEarned.empty(); });
    // Text follows the row height up to a cap. A 56 row with two lines gives min(22, 22.4) = 22
    // and a note size of 17 (16.5 rounded); a 40 row gives 16 and 12.
    const double textSize = std::min(twoLines ? 22.0 : 24.0, rowHeight * (twoLines ? 0.4 : 0.5));
    const double noteSize = std::round(textSize * 0.75);
    const double textHeight = OverlayKit::lineHeight(textSize, true) + (twoLines ? OverlayKit::lineHeight(noteSize, false) : 0);
    const double textTop = (rowHeight - textHeight) / 2;
    for (int i = 0; i < count; ++i) {
        const Listed& listed = achievements_[static_cast<std::size_t>(i)];
        const std::string& id = listed.id;
        const std::string& name = listed.title;
        const bool has = isUnlocked(id);
        auto row = std::make_shared<Container>();
        row->name = "row_" + std::to_string(i + 1);
        row->x = left + 30;
        row->y = top + HEADER_HEIGHT + i * rowHeight;

        auto mark = std::make_shared<Shape>();
        mark->name = "mark";
        // 14 in a 56 row, where 0.3 of the height would be 16.8, and 12 in a 40 row.
        const double radius = std::min(14.0, rowHeight * 0.3);
        if (has) {
            mark->graphics.beginFill(OverlayKit::EARNED_RGB);
        } else {
            mark->graphics.lineStyle(3, OverlayKit::MUTED_TEXT_RGB);
        }
        mark->graphics.drawCircle(radius, rowHeight / 2, radius);
        if (has) mark->graphics.endFill();
        row->addChild(mark);

        // An achievement without a title is shown by its id.
        auto label = OverlayKit::makeText(name.empty() ? id : name, textSize,
                                          has ? OverlayKit::TEXT_RGB : OverlayKit::MUTED_TEXT_RGB, has);
        label->name = "title";
        label->x = 2 * radius + 18;
        label->y = textTop;
        row->addChild(label);
        if (!listed.howEarned.empty()) {
            auto note = OverlayKit::makeText(listed.howEarned, noteSize, OverlayKit::MUTED_TEXT_RGB, false);
            note->name = "howEarned";
            note->x = label->x;
            note->y = textTop + OverlayKit::lineHeight(textSize, true);
            row->addChild(note);
        }

        auto state = OverlayKit::makeText(has ? "Earned" : "Locked", textSize,
                                          has ? OverlayKit::EARNED_RGB : OverlayKit::MUTED_TEXT_RGB, false,
                                          TextAlign::RIGHT, 120);
        state->name = "state";
        // The row starts 30 inside the panel, so this 120 wide, right-aligned box runs from 400 to
        // 520 in the row and ends 30 short of the panel's right edge.
        state->x = PANEL_WIDTH - 60 - 120;
        state->y = (rowHeight - OverlayKit::lineHeight(textSize, false)) / 2;
        row->addChild(state);
        root->addChild(row);
    }
    if (count == 0) {
        auto none = OverlayKit::makeText("No achievements yet", 24, OverlayKit::MUTED_TEXT_RGB, false,
                                         TextAlign::CENTER, PANEL_WIDTH);
        none->name = "empty";
        none->x = left;
        none->y = top + HEADER_HEIGHT + 12;
        root->addChild(none);
    }

    constexpr double buttonWidth = 200, buttonHeight = 64;
    auto close =
        OverlayKit::makeButton("close", "Close", buttonWidth, buttonHeight, [this, alive = std::weak_ptr<int>(alive_)] {
            if (!alive.expired()) closeView();
        });
    close->x = left + (PANEL_WIDTH - buttonWidth) / 2;
    // Centres the button in the footer, (110 - 64) / 2 = 23 below the footer's top.
    close->y = top + panelHeight - FOOTER_HEIGHT + (FOOTER_HEIGHT - buttonHeight) / 2;
    root->addChild(close);
    return root;
}

bool LocalGameServices::closeViewOnBack() {
    if (!view_) return false;
    closeView();
    return true;
}

void LocalGameServices::closeView() {
    // The button, the back key, the destructor and the redraw all come through here, so a call
    // with no open view must do nothing.
    if (!view_) return;
    view_->removeFromParent();
    view_.reset();
}

}  // namespace zembra
