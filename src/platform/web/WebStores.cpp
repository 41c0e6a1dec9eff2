#include "platform/web/WebStores.h"

#include <ctime>
#include <utility>

#include "platform/desktop/JsonFileStore.h"
#include "platform/web/WebDatabase.h"

namespace zembra {

namespace {

std::string stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

}  // namespace

// One store: its values live in memory (with the desktop store's rules for values); a flush
// hands every store to the database.
class WebStores::Record : public LocalStore {
public:
    Record(WebStores& owner, std::string name, std::shared_ptr<JsonFileStore> values, std::string readText, bool kept)
        : owner_(owner), name_(std::move(name)), values_(std::move(values)), readText_(std::move(readText)), kept_(kept) {}

    bool has(const std::string& key) const override { return values_->has(key); }
    nlohmann::json get(const std::string& key) const override { return values_->get(key); }
    void set(const std::string& key, nlohmann::json value) override { values_->set(key, std::move(value)); }
    void remove(const std::string& key) override { values_->remove(key); }
    std::vector<std::string> keys() const override { return values_->keys(); }

    bool flush() override {
        owner_.saveAll();
        readText_.clear();
        const web::DatabaseStatus s = web::databaseStatus();
        return !s.failing && !s.retired;
    }

    std::string keepCopy(const std::string& why) override {
        if (readText_.empty()) {
            owner_.log_->write("store \"" + name_ + "\": " + why + "; there is no record as read to keep");
            return {};
        }
        const std::string where = name_ + ".kept-" + stamp();
        owner_.keptAside_[where] = readText_;
        owner_.log_->write("store \"" + name_ + "\": " + why + "; the record as read is kept as " + where);
        owner_.saveAll();
        return where;
    }

    // What the database keeps for this store; none for a store that is not to be saved.
    bool saved() const { return kept_; }
    std::string text() const {
        nlohmann::json all = nlohmann::json::object();
        for (const std::string& key : values_->keys()) all[key] = values_->get(key);
        return JsonFileStore::storeText(all);
    }

private:
    WebStores& owner_;
    std::string name_;
    std::shared_ptr<JsonFileStore> values_;
    std::string readText_;   // until the first flush
    bool kept_;
};

WebStores::WebStores(std::shared_ptr<Log> log, std::map<std::string, std::shared_ptr<StoreRules>> rules)
    : log_(std::move(log)), rules_(std::move(rules)), saved_(web::savedRecords()) {}

std::shared_ptr<LocalStore> WebStores::open(const std::string& name) {
    if (auto it = open_.find(name); it != open_.end()) return it->second;
    auto values = JsonFileStore::openInMemory(name, log_);
    const bool keep = JsonFileStore::isValidName(name);
    if (!keep) log_->write("store \"" + name + "\": not a name the page can save under; it lives for this visit only");
    std::string readText;
    if (auto saved = saved_.find(name); keep && saved != saved_.end()) {
        nlohmann::json read;
        std::string why;
        bool sound = JsonFileStore::parseText(saved->second, read, why);
        if (auto rules = rules_.find(name); sound && rules != rules_.end() && rules->second) {
            why = rules->second->damage(read);
            sound = why.empty();
        }
        if (sound) {
            for (auto it = read.begin(); it != read.end(); ++it) values->set(it.key(), it.value());
            readText = saved->second;
        } else {
            // Kept aside, never written over: the store opens empty and the bad record stays.
            const std::string where = name + ".corrupt-" + stamp();
            keptAside_[where] = saved->second;
            log_->write("store \"" + name + "\": the saved record could not be read (" + why + "); it is kept as " +
                        where + " and the store opens empty");
        }
    }
    auto record = std::make_shared<Record>(*this, name, values, readText, keep);
    open_[name] = record;
    return record;
}

void WebStores::saveAll() {
    ++flushes_;
    // Everything, every time: after a write that failed or a database that was cleared, the next
    // write that works holds the whole progress. Records read at start but not opened this visit
    // go along unchanged.
    std::map<std::string, std::string> records = saved_;
    for (const auto& [where, text] : keptAside_) records[where] = text;
    for (const auto& [name, record] : open_)
        if (record->saved()) records[name] = record->text();
    web::saveRecords(records);
}

void WebStores::frame() {
    for (const std::string& line : web::takeDatabaseNotes()) log_->write(line);
}

nlohmann::json WebStores::status() const {
    const web::DatabaseStatus s = web::databaseStatus();
    return {{"failing", s.failing}, {"retired", s.retired}, {"retiredWhy", s.retiredWhy}, {"failure", s.failure},
            {"told", s.told}, {"waiting", s.waiting}, {"writes", s.written}, {"finished", s.finished}, {"flushes", flushes_},
            {"loadError", web::databaseLoadError()}};
}

}  // namespace zembra
