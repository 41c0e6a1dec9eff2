// The page's side of the game, run before the program starts (emscripten --pre-js): the saved
// files in IndexedDB, the browser's fetch, its network state and its back gesture. The program
// reaches these through small calls (platform/web); they call back through its exports.

// ---- Saved files: /zembra lives in IndexedDB, loaded before main, synced after each save ----
Module.zembraFiles = {
  loadError: '',
  errors: [],
  finished: 0,
  running: false,
  again: false,
  // One sync at a time; a request during one makes one more run after it, so the last save
  // always reaches the database.
  sync: function () {
    var files = Module.zembraFiles;
    if (files.running) {
      files.again = true;
      return;
    }
    files.running = true;
    try {
      FS.syncfs(false, function (err) {
        files.running = false;
        files.finished++;
        if (err && files.errors.length < 20) files.errors.push(String((err && (err.message || err.name)) || err));
        if (files.again) {
          files.again = false;
          files.sync();
        }
      });
    } catch (e) {
      files.running = false;
      files.finished++;
      if (files.errors.length < 20) files.errors.push(String(e));
    }
  }
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var root = '/zembra';
  try {
    FS.mkdir(root);
    FS.mount(IDBFS, {}, root);
  } catch (e) {
    Module.zembraFiles.loadError = 'cannot use the database: ' + e;
    return;
  }
  addRunDependency('zembra-saved-files');
  try {
    FS.syncfs(true, function (err) {
      if (err) Module.zembraFiles.loadError = String((err && (err.message || err.name)) || err);
      removeRunDependency('zembra-saved-files');
    });
  } catch (e) {
    Module.zembraFiles.loadError = String(e);
    removeRunDependency('zembra-saved-files');
  }
});

// ---- HTTP through fetch(), with a total timeout and a body-size cap ----
Module.zembraHttp = {
  start: function (id, url, headOnly, timeoutMs, maxBytes) {
    var controller = typeof AbortController != 'undefined' ? new AbortController() : null;
    var timedOut = false;
    var ended = false;
    var timer = setTimeout(function () {
      timedOut = true;
      if (controller) controller.abort();
      end(0, null, 'timed out after ' + timeoutMs + ' ms');
    }, timeoutMs);
    function end(status, bytes, error) {
      if (ended) return;
      ended = true;
      clearTimeout(timer);
      var n = bytes ? bytes.length : 0;
      var data = n ? _malloc(n) : 0;
      if (n) HEAPU8.set(bytes, data);
      var text = error ? stringToNewUTF8(error) : 0;
      Module['_zembra_http_done'](id, status, data, n, text);
    }
    function tooLarge(status) {
      if (controller) controller.abort();
      end(status, null, 'body too large');
    }
    fetch(url, { method: headOnly ? 'HEAD' : 'GET', redirect: 'follow', credentials: 'omit',
                 signal: controller ? controller.signal : undefined })
      .then(function (res) {
        var declared = Number(res.headers.get('Content-Length') || 0);
        if (declared > maxBytes) return tooLarge(res.status);
        if (headOnly || !res.body) return end(res.status, null, null);
        var reader = res.body.getReader();
        var chunks = [];
        var total = 0;
        function pump() {
          return reader.read().then(function (part) {
            if (ended) return;
            if (part.done) {
              var all = new Uint8Array(total);
              var at = 0;
              chunks.forEach(function (c) { all.set(c, at); at += c.length; });
              return end(res.status, all, null);
            }
            total += part.value.length;
            if (total > maxBytes) {
              reader.cancel().catch(function () {});
              return tooLarge(res.status);
            }
            chunks.push(part.value);
            return pump();
          });
        }
        return pump();
      })
      .catch(function (e) {
        end(0, null, timedOut ? 'timed out after ' + timeoutMs + ' ms' : String((e && e.message) || e));
      });
  }
};

// ---- The network as the browser sees it ----
Module.zembraNetworkChanges = 0;
if (typeof window != 'undefined') {
  window.addEventListener('online', function () { Module.zembraNetworkChanges++; });
  window.addEventListener('offline', function () { Module.zembraNetworkChanges++; });
}

// ---- The back gesture: one history entry of the page's own, put back only when the game used
// the back, so the next back after that leaves the page as usual ----
(function () {
  if (typeof window == 'undefined' || !window.history || !history.pushState) return;
  var armed = false;
  function arm() {
    if (armed) return;
    armed = true;
    try {
      history.pushState({ zembra: true }, '');
    } catch (e) {
      armed = false;
    }
  }
  // Browsers skip entries made without the player's touch, so the entry waits for one.
  window.addEventListener('pointerdown', arm, true);
  window.addEventListener('keydown', arm, true);
  window.addEventListener('popstate', function () {
    if (!armed) return;
    armed = false;
    var used = Module['_zembra_browser_back'] ? Module['_zembra_browser_back']() : 0;
    if (used) arm();
  });
})();

// ---- For outside tools: the game's state and log, as the runner gives them ----
if (typeof window != 'undefined') {
  window.zembraState = function () {
    return Module['_zembra_state'] && Module.calledRun ? UTF8ToString(Module['_zembra_state']()) : null;
  };
  // The runner's `dump` of a display path ('' for the whole stage), bounds in stage units.
  window.zembraDump = function (path) {
    if (!Module['_zembra_dump'] || !Module.calledRun) return null;
    var text = stringToNewUTF8(path || '');
    try {
      return UTF8ToString(Module['_zembra_dump'](text));
    } finally {
      _free(text);
    }
  };
  // A cell centre of the board on screen, in stage units, as JSON ("null" without a board).
  window.zembraCell = function (column, row) {
    return Module['_zembra_cell'] && Module.calledRun ? UTF8ToString(Module['_zembra_cell'](column, row)) : null;
  };
  window.zembraLog = function () {
    return Module['_zembra_log'] && Module.calledRun ? UTF8ToString(Module['_zembra_log']()) : null;
  };
}
