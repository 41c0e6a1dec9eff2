/*
 * Lists stored lot codes in a fixed set of rows and reuses those rows for each page. On arrival
 * the screen wires its buttons once, copies the store's entries into entries_ and draws the
 * current page from that copy. A click is turned back into an entry through entryAt, so rows and
 * clicks share one index rule. Removing a lot or turning a page goes through read() and then
 * refresh(), in that order, because read() brings page_ back into range before anything is drawn.
 */
#include "screens/MadeLotsScreen.h"

#include <algorithm>
#include <string>

#include "art/ArtLibrary.h"
#include "art/screens/EditorArt.h"
#include "art/screens/ScreenDrawing.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "lots/LotCode.h"
#include "runtime/display/EventType.h"
#include "runtime/display/TextField.h"
#include "screens/EditorHost.h"
#include "screens/ScreenNames.h"

namespace zembra {

namespace {

constexpr int PAGE = EditorArt::MADE_LOTS_PAGE;
constexpr double CODE_SIZE = 20;   // as drawn; a long code is made smaller to fit its row

}  // namespace

MadeLotsScreen::MadeLotsScreen(EditorHost& host) : host_(host) {
    name = ScreenNames::MADE_LOTS;
    ArtLibrary::dress("MadeLotsScreen", *this);
    // Reacts only when this screen is itself the event's target, not some other object.
    addEventListener(EventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) onAdded();
    });
}

void MadeLotsScreen::onAdded() {
    host_.runState().levelData.currentScreen = "MadeLotsScreen";
    wire();
    read();
    refresh();
}

void MadeLotsScreen::wire() {
    // The listeners are never removed, so wiring again on a later visit would make one tap act
    // twice.
    if (wired_) return;
    wired_ = true;
    for (int k = 0; k < PAGE; ++k) {
        // k is captured by value, so each listener keeps its own row number after the loop moves
        // on.
        child("lot_" + std::to_string(k))->addEventListener(EventType::CLICK, [this, k](Event&) { onLotClick(k); });
        child("remove_" + std::to_string(k))->addEventListener(EventType::CLICK, [this, k](Event&) { onRemoveClick(k); });
    }
    child("prevBtn")->addEventListener(EventType::CLICK, [this](Event&) { turnPage(-1); });
    child("nextBtn")->addEventListener(EventType::CLICK, [this](Event&) { turnPage(1); });
    child("backBtn")->addEventListener(EventType::CLICK, [this](Event&) {
        host_.runState().sound.play(SoundTable::BUTTON_TAP);
        host_.showLotEditor();
    });
}

void MadeLotsScreen::read() {
    const Services& services = host_.context().services;
    const MadeLots made(services.stores ? services.stores->open(MadeLots::STORE_NAME) : nullptr, services.log);
    entries_ = made.entries();
    // Rounds up: if PAGE were 4, 9 entries would give (9 + 3) / 4 = 3 pages. An empty list still
    // counts as one page, which keeps the upper bound of the clamp below at 0 rather than -1.
    const int pages = std::max(1, static_cast<int>((entries_.size() + PAGE - 1) / PAGE));
    page_ = std::clamp(page_, 0, pages - 1);
}

// Null for a row outside the page or past the last entry. The pointer leads into entries_, so it
// is good only until the next read().
const MadeLots::Entry* MadeLotsScreen::entryAt(int row) const {
    const std::size_t i = static_cast<std::size_t>(page_ * PAGE + row);
    return row >= 0 && row < PAGE && i < entries_.size() ? &entries_[i] : nullptr;
}

void MadeLotsScreen::onLotClick(int row) {
    const MadeLots::Entry* entry = entryAt(row);
    if (!entry) return;
    host_.runState().sound.play(SoundTable::BUTTON_TAP);
    // Kept lots were read with care: a code that no longer loads is left where it is.
    if (!host_.lotEditor().load(entry->code).empty()) return;
    host_.showLotEditor();
}

void MadeLotsScreen::onRemoveClick(int row) {
    const MadeLots::Entry* entry = entryAt(row);
    if (!entry) return;
    host_.runState().sound.play(SoundTable::BUTTON_TAP);
    const Services& services = host_.context().services;
    // The removal is made in a freshly opened store, not in entries_; the read() below then brings
    // the copy up to date. entry must not be used after that read().
    MadeLots made(services.stores ? services.stores->open(MadeLots::STORE_NAME) : nullptr, services.log);
    if (made.remove(entry->code) && !made.flush() && services.log) {
        services.log->write("lots: the store of made lots could not be written");
    }
    read();
    refresh();
}

void MadeLotsScreen::turnPage(int by) {
    host_.runState().sound.play(SoundTable::BUTTON_TAP);
    // May step past either end; read() clamps it, so -1 from the first page ends at 0 again.
    page_ += by;
    read();
    refresh();
}

void MadeLotsScreen::refresh() {
    const int pages = std::max(1, static_cast<int>((entries_.size() + PAGE - 1) / PAGE));
    for (int k = 0; k < PAGE; ++k) {
        const MadeLots::Entry* entry = entryAt(k);
        auto row = as<Clip>("lot_" + std::to_string(k));
        row->visible = entry != nullptr;
        // The cross is a child of the screen, not of the row, so hiding the row does not hide it.
        child("remove_" + std::to_string(k))->visible = entry != nullptr;
        if (!entry) continue;
        std::string about;
        // A code that does not decode still gets a caption, only without size and cars. A full one
        // reads "6 x 6, 1 car, 12 moves, best 10".
        if (const LotCode::Decoded lot = LotCode::decode(entry->code); lot.lot) {
            const std::size_t cars = lot.lot->cars.size();
            about = std::to_string(lot.lot->gridXY) + " x " + std::to_string(lot.lot->gridXY) + ", " +
                    std::to_string(cars) + (cars == 1 ? " car" : " cars") + ", ";
        }
        about += std::to_string(entry->budget) + (entry->budget == 1 ? " move" : " moves");
        about += entry->best > 0 ? ", best " + std::to_string(entry->best) : ", not won yet";
        row->as<TextField>("caption")->text = about;
        auto code = row->as<TextField>("codeTxt");
        code->text = entry->code;
        // The row may still have the smaller size fitted to an earlier code, so it starts from
        // full size each time.
        code->fontSize = CODE_SIZE;
        ScreenDrawing::shrinkToFit(*code, code->width, 11);
    }
    child("emptyTxt")->visible = entries_.empty();
    child("prevBtn")->visible = page_ > 0;
    child("nextBtn")->visible = page_ + 1 < pages;
    as<TextField>("pageTxt")->text = entries_.empty() ? "" : std::to_string(page_ + 1) + " / " + std::to_string(pages);
}

nlohmann::json MadeLotsScreen::toJson() const {
    nlohmann::json codes = nlohmann::json::array();
    for (int k = 0; k < PAGE; ++k)
        if (const MadeLots::Entry* entry = entryAt(k)) codes.push_back(entry->code);
    const int pages = std::max(1, static_cast<int>((entries_.size() + PAGE - 1) / PAGE));
    // page_ counts from 0, the reported page from 1.
    return {{"page", page_ + 1}, {"pages", pages}, {"codes", codes}};
}

}  // namespace zembra
