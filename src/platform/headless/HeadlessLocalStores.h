// Opens in-memory stores by name: the same name gives the same store for the life of this
// object, as reopening a store file gives the same saved keys.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/CallRecorder.h"
#include "platform/headless/HeadlessLocalStore.h"
#include "runtime/services/LocalStore.h"
#include "runtime/services/Log.h"

namespace zembra {

class HeadlessLocalStores : public LocalStores {
public:
    HeadlessLocalStores(std::shared_ptr<CallRecorder> recorder, std::shared_ptr<Log> log);

    std::shared_ptr<LocalStore> open(const std::string& name) override;

    // The store of that name with its test controls, opened if it was not yet.
    std::shared_ptr<HeadlessLocalStore> store(const std::string& name);
    // Names opened so far, sorted.
    std::vector<std::string> names() const;

private:
    std::shared_ptr<CallRecorder> recorder_;
    std::shared_ptr<Log> log_;
    std::map<std::string, std::shared_ptr<HeadlessLocalStore>> stores_;
};

}  // namespace zembra
