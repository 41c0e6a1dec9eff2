// The lots the player kept, a page at a time from the store of made lots: each with its size,
// cars, proven budget and best result. A tap on a lot opens it in the editor; the cross takes it
// out of the store. The store is read each time the screen comes up, so it shows what is kept.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "lots/MadeLots.h"
#include "runtime/display/Clip.h"

namespace zembra {

class EditorHost;

class MadeLotsScreen : public Clip {
public:
    explicit MadeLotsScreen(EditorHost& host);

    // Row k of the page shown.
    void onLotClick(int row);
    void onRemoveClick(int row);
    void turnPage(int by);

    // The runner's view: the page, the pages, and the codes on it.
    nlohmann::json toJson() const;

    const char* typeName() const override { return "MadeLotsScreen"; }

private:
    void onAdded();
    void wire();
    void read();
    void refresh();
    const MadeLots::Entry* entryAt(int row) const;

    EditorHost& host_;
    bool wired_ = false;
    std::vector<MadeLots::Entry> entries_;
    int page_ = 0;
};

}  // namespace zembra
