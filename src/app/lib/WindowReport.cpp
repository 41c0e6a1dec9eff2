/*
 * Builds a JSON snapshot of the running game and its window. A click listener on the stage and
 * frameShown() mark the report as changed; frameShown() writes when the interval allows it, and
 * idle() writes what is still marked. Both go through write(), which collects the picture
 * signature, the controls, the overlay, the cells and the game state. The stage and overlay are
 * shared, but the root is only referenced, so no report may be written once the root is gone.
 */
#include "app/lib/WindowReport.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "platform/sdl/SdlRenderer.h"
#include "runtime/display/EventType.h"

namespace zembra {

WindowReport::WindowReport(std::string file, std::shared_ptr<Stage> stage, std::shared_ptr<Container> overlay,
                           GameRoot& root, PlacementSource placement)
    : file_(std::move(file)),
      stage_(std::move(stage)),
      overlay_(std::move(overlay)),
      root_(root),
      placement_(std::move(placement)) {
    // Capture on the stage: a click is seen wherever it lands, even where a listener below
    // stops it from going further.
    clickListener_ = stage_->addEventListener(
        EventType::CLICK,
        [this](Event& e) {
            ++clicks_;
            lastClick_ = e.target() ? pathOf(*e.target()) : "";
            // A click that redraws nothing still reaches the file, through the next idle().
            changed_ = true;
        },
        true);
}

// The listener holds a bare this and the stage may live longer than the report, so it has to be
// removed here.
WindowReport::~WindowReport() { stage_->removeEventListener(clickListener_); }

// Climbs from the object to its topmost ancestor, which is left out, then joins the names from the
// top down. A button in "board" in "game" on the stage gives "game/board/button"; the stage itself
// gives an empty path.
std::string WindowReport::pathOf(const DisplayObject& object) {
    std::vector<const DisplayObject*> chain;
    for (const DisplayObject* o = &object; o && o->parent(); o = o->parent()) chain.push_back(o);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name;
    }
    return path;
}

void WindowReport::frameShown(double nowMs) {
    changed_ = true;
    // After a write at 1000 ms, a frame at 1050 only leaves the mark and one at 1100 writes. The
    // very low initial lastWriteMs_ makes the first frame write at once.
    if (nowMs - lastWriteMs_ >= MIN_INTERVAL_MS) write(nowMs, false);
}

void WindowReport::idle(double nowMs) {
    if (changed_) write(nowMs, true);
}

namespace {

// True when the object and its ancestors are visible and the topmost one is a Stage. The topmost
// object's own visible flag is not tested here, and a detached tree gives false.
bool shownOnStage(const DisplayObject& object) {
    for (const DisplayObject* o = &object; o; o = o->parent()) {
        if (!o->visible && o->parent()) return false;
        if (!o->parent()) return dynamic_cast<const Stage*>(o) != nullptr;
    }
    return false;
}

void collectClickables(const DisplayObject& object, std::vector<const DisplayObject*>& out) {
    if (!object.visible) return;
    // Parents are listed before their children. The parent test keeps the stage itself out, as its
    // path would be empty.
    if (object.hasEventListener(EventType::CLICK) && object.parent()) out.push_back(&object);
    if (const auto* container = dynamic_cast<const Container*>(&object))
        for (const auto& child : container->children())
            if (child) collectClickables(*child, out);
}

}  // namespace

nlohmann::json WindowReport::controls() {
    std::vector<const DisplayObject*> found;
    collectClickables(*stage_, found);
    // What a press reaches in the game's own layers, with the platform's overlay out of the way.
    const bool overlayShown = overlay_ && overlay_->visible;
    nlohmann::json list = nlohmann::json::array();
    for (const DisplayObject* object : found) {
        if (!shownOnStage(*object)) continue;
        const Rect b = object->getBounds(nullptr);
        // Without an area there is no centre to press.
        if (b.width <= 0 || b.height <= 0) continue;
        const double cx = b.x + b.width / 2, cy = b.y + b.height / 2;
        // The overlay is hidden for this one hit test and put back before the next, so
        // "reachesNow" names the dialog or ad that covers a control while "reaches" names what
        // lies under it.
        if (overlay_) overlay_->visible = false;
        const DisplayObject* gameHit = stage_->hitTarget(cx, cy);
        if (overlay_) overlay_->visible = overlayShown;
        const DisplayObject* hit = stage_->hitTarget(cx, cy);
        list.push_back({{"path", pathOf(*object)},
                        {"bounds", {b.x, b.y, b.width, b.height}},
                        {"centre", {cx, cy}},
                        {"reaches", gameHit ? pathOf(*gameHit) : ""},
                        {"reachesNow", hit ? pathOf(*hit) : ""}});
    }
    return list;
}

void WindowReport::write(double nowMs, bool idle) {
    lastWriteMs_ = nowMs;
    // Cleared before the file is opened, so a write that fails is not repeated until something
    // changes again.
    changed_ = false;
    ++written_;
    const Placement p = placement_ ? placement_() : Placement{};
    nlohmann::json report;
    report["written"] = written_;
    report["idle"] = idle;
    report["clicks"] = clicks_;
    report["lastClick"] = lastClick_;
    report["stage"] = {{"scale", p.scale}, {"offsetX", p.offsetX}, {"offsetY", p.offsetY},
                       {"windowWidth", p.windowWidth}, {"windowHeight", p.windowHeight}};
    report["picture"] = SdlRenderer::sceneSignature(*stage_);
    report["controls"] = controls();
    nlohmann::json overlay = nlohmann::json::array();
    // Stays null when no child of the overlay is named "banner", so a reader can tell an absent
    // banner from an empty box.
    nlohmann::json banner = nullptr;
    if (overlay_) {
        for (const auto& child : overlay_->children()) {
            if (!child) continue;
            overlay.push_back(child->name);
            if (child->name == "banner") {
                const Rect b = child->getBounds(nullptr);
                banner = {b.x, b.y, b.width, b.height};
            }
        }
    }
    report["overlay"] = overlay;
    report["banner"] = banner;
    nlohmann::json state = root_.state();
    nlohmann::json cells = nlohmann::json::array();
    if (state.contains("board") && state["board"].contains("gridXY") && state["board"]["gridXY"].is_number_integer()) {
        const int n = state["board"]["gridXY"].get<int>();
        // Each entry is column, row, x, y, listed row by row. A grid of more than 64 gives no
        // cells at all, and a cell without a centre is left out.
        for (int row = 0; row < n && n <= 64; ++row)
            for (int col = 0; col < n; ++col)
                if (const auto c = root_.cellCentre(col, row)) cells.push_back({col, row, c->x, c->y});
    }
    report["cells"] = cells;
    // Moved last, because the cells above are read from it.
    report["state"] = std::move(state);

    const std::string temp = file_ + ".part";
    {
        // The block closes the stream, and so flushes it, before the rename. When the open or the
        // write is seen to fail, the return leaves the previous report in place.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return;
        out << report.dump();
        if (!out) return;
    }
    std::rename(temp.c_str(), file_.c_str());
}

}  // namespace zembra
