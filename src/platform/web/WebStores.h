// The browser's named local stores: each a store in memory with the desktop's value rules,
// read from the page's database at start and written back, all stores in one transaction,
// at every flush. A record that cannot be read, or is no sound store, is kept aside under another name and never
// written over; the game goes on from memory whatever the database does, and the page's
// script tells the player once when saving does not work.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/services/LocalStore.h"
#include "runtime/services/Log.h"
#include "runtime/services/StoreRules.h"

namespace zembra {

class WebStores : public LocalStores {
public:
    // Takes the records the page read before the game started. rules, by store name, judge
    // whether a record that parses is a sound store (as the desktop's files are judged).
    explicit WebStores(std::shared_ptr<Log> log, std::map<std::string, std::shared_ptr<StoreRules>> rules = {});

    std::shared_ptr<LocalStore> open(const std::string& name) override;

    // Hands every store (and every copy kept aside) to the database for one write.
    void saveAll();

    // Once a frame: the page script's log lines go to the game's log.
    void frame();

    // How saving stands, for the page's state.
    nlohmann::json status() const;

private:
    class Record;

    std::shared_ptr<Log> log_;
    std::map<std::string, std::shared_ptr<StoreRules>> rules_;
    std::map<std::string, std::string> saved_;   // the records as read at start
    std::map<std::string, std::string> keptAside_;
    std::map<std::string, std::shared_ptr<Record>> open_;
    int flushes_ = 0;
};

}  // namespace zembra
