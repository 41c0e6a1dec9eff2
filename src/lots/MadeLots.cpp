/*
 * Holds the list of lots in memory and mirrors it to a LocalStore under one key. The constructor
 * reads the store once; after that, each change rewrites the whole list. Codes are compared in
 * canonical form, decoded and encoded again, so different spellings of one lot meet in one entry.
 * If reading dropped anything, keptCopy_ is false and the next write first asks for a copy of the
 * store.
 */
#include "lots/MadeLots.h"

#include <algorithm>

#include "lots/LotCode.h"

namespace zembra {

using nlohmann::json;

namespace {

// A missing or null count reads as 0, while an empty result marks a bad one: 3.5, "7", -1 or 1000.
// The range is tested as long long, before narrowing to int could change the value.
std::optional<int> movesIn(const json& entry, const char* key) {
    const auto it = entry.find(key);
    if (it == entry.end() || it->is_null()) return 0;
    if (!it->is_number_integer()) return std::nullopt;
    const auto v = it->get<long long>();
    if (v < 0 || v > MadeLots::MAX_MOVES) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace

MadeLots::MadeLots(std::shared_ptr<LocalStore> store, std::shared_ptr<Log> log)
    : store_(std::move(store)), log_(std::move(log)) {
    read();
}

std::optional<std::string> MadeLots::canonical(const std::string& code) const {
    const LotCode::Decoded decoded = LotCode::decode(code);
    if (!decoded.lot) return std::nullopt;
    return LotCode::encode(*decoded.lot).code;
}

void MadeLots::read() {
    if (!store_) return;
    const json list = store_->get(KEY);
    if (list.is_null()) return;
    const auto drop = [this](const std::string& why) {
        keptCopy_ = false;
        if (log_) log_->write("made lots: " + why);
    };
    if (!list.is_array()) {
        drop(std::string("\"lots\" is a JSON ") + list.type_name() + ", not a list; no made lots are read");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& e = list[i];
        const std::string where = "entry " + std::to_string(i) + " ";
        // Only accepted entries count towards the limit, as dropped ones never reach entries_.
        if (entries_.size() >= MAX_LOTS) {
            drop("more than " + std::to_string(MAX_LOTS) + " lots; the rest are not read");
            break;
        }
        const auto code = e.is_object() ? e.find("code") : e.end();
        // The tests run left to right, so code is dereferenced only once the key is known to
        // exist.
        if (!e.is_object() || code == e.end() || !code->is_string()) {
            drop(where + "has no code; dropped");
            continue;
        }
        const std::optional<std::string> canon = canonical(code->get<std::string>());
        const std::optional<int> budget = movesIn(e, "budget");
        const std::optional<int> best = movesIn(e, "best");
        if (!canon) {
            drop(where + "is not a code the game can read; dropped");
            continue;
        }
        if (!budget || !best) {
            drop(where + "has a budget or best result that is not a number of moves; dropped");
            continue;
        }
        // entries_ holds what has been accepted so far, so the first of two equal lots wins, with
        // its own budget and best.
        if (find(*canon)) {
            drop(where + "repeats an earlier lot; dropped");
            continue;
        }
        entries_.push_back({*canon, *budget, *best});
    }
}

// The pointer leads into entries_, so adding or removing an entry can invalidate it; use it before
// either.
const MadeLots::Entry* MadeLots::find(const std::string& code) const {
    const std::optional<std::string> canon = canonical(code);
    if (!canon) return nullptr;
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.code == *canon; });
    return it == entries_.end() ? nullptr : &*it;
}

MadeLots::Entry* MadeLots::findMutable(const std::string& code) { return const_cast<Entry*>(find(code)); }

std::string MadeLots::add(const std::string& code, int budget) {
    // Decoding comes first because find gives null both for an unreadable code and for an absent
    // lot, and only the decoder has the reason.
    const LotCode::Decoded decoded = LotCode::decode(code);
    if (!decoded.lot) return decoded.error;
    budget = std::clamp(budget, 0, MAX_MOVES);
    // The lookup comes before the limit, so a full store still takes a new budget for a lot it
    // holds. The best result is kept.
    if (Entry* e = findMutable(code)) {
        e->budget = budget;
        write();
        return {};
    }
    if (entries_.size() >= MAX_LOTS)
        return "the store of made lots is full (" + std::to_string(MAX_LOTS) + "); remove one first";
    entries_.push_back({LotCode::encode(*decoded.lot).code, budget, 0});
    write();
    return {};
}

bool MadeLots::remove(const std::string& code) {
    const Entry* e = find(code);
    if (!e) return false;
    // Subtracting data() turns the pointer into the index erase needs.
    entries_.erase(entries_.begin() + (e - entries_.data()));
    write();
    return true;
}

bool MadeLots::recordWin(const std::string& code, int moves) {
    Entry* e = findMutable(code);
    if (!e || moves < 1 || moves > MAX_MOVES) return false;
    // A best of 0 means not won yet, so the first win is taken: wins in 9, 11 and 7 moves leave 9,
    // 9 and 7. A slower win still returns true but writes nothing.
    if (e->best == 0 || moves < e->best) {
        e->best = moves;
        write();
    }
    return true;
}

void MadeLots::write() {
    if (!store_) return;
    // What could not be read stays beside the store, once, before the first write over it.
    if (!keptCopy_) {
        // Raised before the copy is tried, so it is attempted once per load. It must come before
        // set, which replaces the list the dropped entries are in.
        keptCopy_ = true;
        const std::string where = store_->keepCopy("made lots: entries that could not be read");
        if (where.empty() && log_) log_->write("made lots: no copy of the unread entries could be kept");
    }
    store_->set(KEY, toJson());
}

bool MadeLots::flush() { return store_ ? store_->flush() : false; }

json MadeLots::toJson() const {
    json list = json::array();
    // These keys must match the ones read() looks up, or saved lots would be dropped or lose their
    // counts at the next start.
    for (const Entry& e : entries_) list.push_back({{"code", e.code}, {"budget", e.budget}, {"best", e.best}});
    return list;
}

}  // namespace zembra
