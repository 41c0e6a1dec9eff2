// The browser keeps the game's files in IndexedDB. The page mounts ROOT on it and loads what
// was saved before the game starts (so the saved state is read from the last session's files);
// afterwards every store flush asks for a sync back. Syncs run one at a time: a request while
// one runs starts one more after it, so the last flush always reaches the database. A sync
// that fails is reported through takeErrors(); the files stay in memory and the next flush
// tries again, so nothing saved is lost while the page stays open.
#pragma once

#include <string>
#include <vector>

namespace zembra::web {

constexpr const char* FILES_ROOT = "/zembra";

// Why loading the saved files failed ("" when it worked or there was nothing to load).
std::string storesLoadError();
// Writes the files to the database soon (asynchronously).
void requestSync();
// Syncs that failed since the last call, as readable reasons.
std::vector<std::string> takeSyncErrors();
// How many syncs have finished, successful or not (the page's tests read it too).
int finishedSyncs();

}  // namespace zembra::web
