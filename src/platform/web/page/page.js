// The page's side of the game, run before the program starts (emscripten --pre-js): the saved
// stores in IndexedDB and one tab at a time, the browser's fetch, its network state, its back
// gesture, the player's notices, the sound's rest, the phone's screen and the offline copy.
// The program reaches these through small calls (platform/web); they call back through its
// exports.

// ---- The saved stores: one IndexedDB record per store, read before main, written in one
// transaction. The database also holds a revision, raised by every write: a tab writes only
// over the revision it last read or wrote, so an older copy never replaces a newer one. ----
Module.zembraDb = {
  records: {},          // name -> text, as read at start
  loadError: '',
  rev: 0,               // the revision this tab last read or wrote
  read: false,          // whether the start-up read reached the database
  finished: 0,          // writes finished, well or not
  writes: 0,            // writes that reached the database
  failing: false,       // the last write failed
  failure: '',
  told: false,
  retired: '',          // why this tab stopped saving ('' while it saves)
  notes: [],            // log lines for the game's log
  pending: null,        // records waiting for the next write
  last: null,           // the records of the last write that worked
  writing: false,
  db: null,
  retryTimer: 0,
  RETRY_MS: 5000,
  RETRY_MAX_MS: 30000,
  retryMs: 5000,
  OPEN_TIMEOUT_MS: 4000,
  WRITE_TIMEOUT_MS: 6000,

  note: function (line) {
    var d = Module.zembraDb;
    if (d.notes.length < 50) d.notes.push(line);
  },
  reason: function (e) {
    return String((e && (e.name ? e.name + (e.message ? ': ' + e.message : '') : e.message)) || e || 'unknown error');
  },

  // The database, opened once and again after the browser closed it (cleared site data).
  open: function (done) {
    var d = Module.zembraDb;
    if (d.db) return done(null, d.db);
    var finished = false;
    function end(err, db) {
      if (finished) return;
      finished = true;
      clearTimeout(timer);
      done(err, db);
    }
    var timer = setTimeout(function () { end('the database did not open in ' + d.OPEN_TIMEOUT_MS + ' ms'); }, d.OPEN_TIMEOUT_MS);
    var req;
    try {
      if (typeof indexedDB == 'undefined' || !indexedDB) return end('this browser keeps no database for the page');
      req = indexedDB.open('zembra', 1);
    } catch (e) {
      return end(d.reason(e));
    }
    req.onupgradeneeded = function () {
      var db = req.result;
      if (!db.objectStoreNames.contains('stores')) db.createObjectStore('stores');
      if (!db.objectStoreNames.contains('meta')) db.createObjectStore('meta');
    };
    req.onblocked = function () { d.note('stores: opening the browser database is blocked by another page'); };
    req.onerror = function (ev) {
      if (ev && ev.preventDefault) ev.preventDefault();
      end(d.reason(req.error));
    };
    req.onsuccess = function () {
      var db = req.result;
      // Deleted under the page (cleared site data, another page deleting it): let it go and
      // write the last records again, so what was saved before is back at once.
      function gone(why) {
        if (d.db === db) d.db = null;
        d.note('stores: the browser database was ' + why + '; the progress is written again');
        if (!d.pending && d.last) d.pending = d.last;
        setTimeout(d.kick, 100);
      }
      db.onversionchange = function () {
        db.close();
        gone('deleted by another page');
      };
      db.onclose = function () { gone('closed by the browser'); };
      if (finished) return db.close();
      d.db = db;
      end(null, db);
    };
  },

  // A transaction over the records and the revision (done(error, transaction)).
  transaction: function (mode, done) {
    var d = Module.zembraDb;
    d.open(function (err, db) {
      if (err) return done(err);
      var tx;
      try {
        tx = db.transaction(['stores', 'meta'], mode);
      } catch (e) {
        // A connection the browser closed meanwhile: the next try opens a new one.
        d.db = null;
        return done(d.reason(e));
      }
      done(null, tx);
    });
  },

  // Reads every record and the revision (done(error)).
  load: function (done) {
    var d = Module.zembraDb;
    d.transaction('readonly', function (err, tx) {
      if (err) return done(err);
      var records = {};
      var rev = 0;
      var cursor = tx.objectStore('stores').openCursor();
      cursor.onsuccess = function () {
        var c = cursor.result;
        if (!c) return;
        if (typeof c.key == 'string' && c.value && typeof c.value.text == 'string') records[c.key] = c.value.text;
        c.continue();
      };
      var meta = tx.objectStore('meta').get('rev');
      meta.onsuccess = function () { rev = (meta.result && Number(meta.result.rev)) || 0; };
      tx.oncomplete = function () {
        d.records = records;
        d.rev = rev;
        d.read = true;
        done(null);
      };
      tx.onabort = function () { done(d.reason(tx.error) || 'the read was aborted'); };
    });
  },

  // The game's records to write ({name: text}); the latest replaces any still waiting.
  save: function (json) {
    var d = Module.zembraDb;
    try {
      d.pending = JSON.parse(json);
    } catch (e) {
      d.note('stores: the game handed over records that are not JSON (' + d.reason(e) + ')');
      return;
    }
    d.kick();
  },

  // retry: a try of the timer's, not a save of the game's.
  kick: function (retry) {
    var d = Module.zembraDb;
    if (d.writing || d.retired || !d.pending) return;
    d.retrying = retry === true;
    clearTimeout(d.retryTimer);
    d.retryTimer = 0;
    var records = d.pending;
    d.pending = null;
    d.writing = true;
    d.write(records, function (err, refused) {
      d.writing = false;
      d.finished++;
      if (refused) {
        d.retire(refused);
      } else if (err) {
        // Kept for the next write, unless a newer set came meanwhile.
        if (!d.pending) d.pending = records;
        d.failed(err);
      } else {
        d.writes++;
        d.last = records;
        d.worked();
      }
      if (d.onIdle && !d.writing && !d.pending) {
        var idle = d.onIdle;
        d.onIdle = null;
        idle();
      }
      if (d.pending && !d.failing) d.kick();
      else if (d.pending && !d.retired && !d.retryTimer) d.retryTimer = setTimeout(function () { d.retryTimer = 0; d.kick(true); }, d.retryMs);
    });
  },

  // One transaction: every record, and the revision one higher. done(error, refusedBecause).
  write: function (records, finish) {
    var d = Module.zembraDb;
    // A connection the browser tears down mid-write (cleared site data) can leave its
    // transaction neither complete nor aborted: after a while the write counts as failed, on a
    // connection of its own next time, so saving never stalls for the rest of the visit.
    var over = false;
    var tx = null;
    var watchdog = setTimeout(function () {
      if (over) return;
      if (tx) { try { tx.abort(); } catch (e) { /* already over */ } }
      if (d.db) { try { d.db.close(); } catch (e) { /* already closed */ } }
      d.db = null;
      done('the write did not finish in ' + d.WRITE_TIMEOUT_MS + ' ms', '');
    }, d.WRITE_TIMEOUT_MS);
    function done(err, refused) {
      if (over) return;
      over = true;
      clearTimeout(watchdog);
      finish(err, refused);
    }
    d.transaction('readwrite', function (err, opened) {
      if (err) return done(err);
      tx = opened;
      var refused = '';
      var next = d.rev + 1;
      var meta = tx.objectStore('meta');
      var get = meta.get('rev');
      get.onsuccess = function () {
        var dbRev = (get.result && Number(get.result.rev)) || 0;
        if (dbRev > d.rev) {
          // Someone wrote after this tab last looked: another tab, or progress this tab could
          // not read at start. Either way this tab's copy is not the one to keep.
          refused = d.read ? 'elsewhere' : 'unread';
          try { tx.abort(); } catch (e) { /* already over */ }
          return;
        }
        next = Math.max(d.rev, dbRev) + 1;
        try {
          var stores = tx.objectStore('stores');
          Object.keys(records).forEach(function (name) {
            stores.put({ text: String(records[name]), at: Date.now() }, name);
          });
          meta.put({ rev: next, tab: Module.zembraTabs.id, at: Date.now() }, 'rev');
        } catch (e) {
          try { tx.abort(); } catch (e2) { /* already over */ }
        }
      };
      tx.oncomplete = function () {
        d.rev = next;
        done(null, '');
      };
      tx.onabort = function () {
        if (refused) return done(null, refused);
        done(d.reason(tx.error) || 'the write was aborted', '');
      };
      tx.onerror = function (ev) { if (ev && ev.preventDefault) ev.preventDefault(); };
    });
  },

  failed: function (why) {
    var d = Module.zembraDb;
    // Once per fault (a new reason is a new line); the tries after it wait longer each time.
    if (!d.failing || why !== d.failure)
      d.note('stores: saving to the browser database failed (' + why + '); the progress stays in memory and is written as soon as the database takes it');
    d.retryMs = d.retrying ? Math.min(d.RETRY_MAX_MS, d.retryMs * 2) : d.RETRY_MS;
    d.failure = why;
    if (!d.failing && !d.told) {
      d.told = true;
      Module.zembraNotice.show("Your progress can't be saved right now: the browser is not letting this page store it. " +
        'Keep playing; everything is saved as soon as it can be.', 9000);
    }
    d.failing = true;
  },

  worked: function () {
    var d = Module.zembraDb;
    if (d.failing) {
      d.note('stores: the browser database takes saves again; everything kept in memory is written');
      if (d.told) Module.zembraNotice.show('Your progress is saved again.', 3500);
    }
    d.failing = false;
    d.failure = '';
    d.retryMs = d.RETRY_MS;
  },

  // This tab stops saving for good (another tab has the game, or it could not read what is kept).
  retire: function (why) {
    var d = Module.zembraDb;
    if (d.retired) return;
    d.retired = why;
    d.pending = null;
    clearTimeout(d.retryTimer);
    if (why === 'unread') {
      d.note('stores: the browser database holds progress this page could not read at start; it is not written over');
      Module.zembraNotice.show("Your saved progress couldn't be read when the game started, so this page won't save over it. " +
        'Reload the page to continue from it.', 0);
    } else {
      d.note('stores: the game was opened in another tab; this tab has stopped saving');
      Module.zembraTabs.showElsewhere();
    }
  }
};

// Older pages kept the stores as files in emscripten's own database ("/zembra", one entry per
// file): read once, so an early player's progress carries over.
Module.zembraDb.readOldFiles = function (done) {
  var d = Module.zembraDb;
  var list;
  try {
    if (typeof indexedDB == 'undefined' || !indexedDB || !indexedDB.databases) return done();
    list = indexedDB.databases();
  } catch (e) {
    return done();
  }
  list.then(function (list) {
    if (!list.some(function (x) { return x.name === '/zembra'; })) return done();
    var req = indexedDB.open('/zembra');
    req.onerror = function (ev) { if (ev && ev.preventDefault) ev.preventDefault(); done(); };
    req.onsuccess = function () {
      var db = req.result;
      try {
        var tx = db.transaction(['FILE_DATA'], 'readonly');
        var cursor = tx.objectStore('FILE_DATA').openCursor();
        var decoder = new TextDecoder();
        cursor.onsuccess = function () {
          var c = cursor.result;
          if (!c) return;
          var m = /^\/zembra\/data\/([^/]+)\.json$/.exec(String(c.key));
          if (m && c.value && c.value.contents && !(m[1] in d.records)) d.records[m[1]] = decoder.decode(c.value.contents);
          c.continue();
        };
        tx.oncomplete = function () {
          db.close();
          var names = Object.keys(d.records);
          if (names.length) d.note('stores: carried over ' + names.join(', ') + ' from the older page\'s files');
          done();
        };
        tx.onabort = function () { db.close(); done(); };
      } catch (e) {
        db.close();
        done();
      }
    };
  }, function () { done(); });
};

// ---- One game at a time: the tab that owns the game holds a lock; a new tab asks it to hand
// over, it writes what it has, stops saving and lets go; the new tab then reads the database.
Module.zembraTabs = {
  id: Math.random().toString(36).slice(2) + Date.now().toString(36),
  channel: null,
  release: null,
  HANDOVER_MS: 3000,

  // Calls done() once this tab owns the game.
  claim: function (done) {
    var t = Module.zembraTabs;
    try {
      if (typeof BroadcastChannel != 'undefined') {
        t.channel = new BroadcastChannel('zembra-tabs');
        t.channel.onmessage = function (ev) { t.heard(ev.data || {}); };
      }
    } catch (e) {
      t.channel = null;
    }
    var locks = typeof navigator != 'undefined' && navigator.locks;
    if (!locks) {
      // No locks: ask any other tab to stop, and give it a moment to write.
      t.post({ type: 'claim', from: t.id });
      return setTimeout(done, t.channel ? 500 : 0);
    }
    var owned = false;
    function own(lock) {
      if (!lock) return null;
      owned = true;
      done();
      return new Promise(function (resolve) { t.release = resolve; });
    }
    function lost(e) {
      // The lock was taken from this tab (it did not hand over in time).
      if (owned) Module.zembraDb.retire('elsewhere');
      else Module.zembraDb.note('tabs: the game lock failed (' + Module.zembraDb.reason(e) + ')');
    }
    function takeOver() {
      Module.zembraDb.note('tabs: the game is open in another tab; asking it to hand over');
      if (Module.setStatus) Module.setStatus('Zembra is open in another tab: moving it here…');
      t.post({ type: 'claim', from: t.id });
      var stole = false;
      var timer = setTimeout(function () {
        if (owned) return;
        stole = true;
        Module.zembraDb.note('tabs: the other tab did not hand over; taking the game from it');
        locks.request('zembra-game', { steal: true }, own).catch(lost);
      }, t.HANDOVER_MS);
      locks.request('zembra-game', function (lock) {
        if (stole) return null;
        clearTimeout(timer);
        return own(lock);
      }).catch(lost);
    }
    locks.request('zembra-game', { ifAvailable: true }, function (lock) {
      if (lock) return own(lock);
      // A tab opened behind the one being played waits until the player comes to it.
      if (typeof document != 'undefined' && document.hidden) {
        Module.zembraDb.note('tabs: the game is open in another tab; this tab waits until it is shown');
        if (Module.setStatus) Module.setStatus('Zembra is open in another tab. It moves here when you come to this tab.');
        var shown = function () {
          if (document.hidden) return;
          document.removeEventListener('visibilitychange', shown);
          takeOver();
        };
        document.addEventListener('visibilitychange', shown);
      } else {
        takeOver();
      }
      return null;
    }).catch(lost);
  },

  post: function (message) {
    var t = Module.zembraTabs;
    try {
      if (t.channel) t.channel.postMessage(message);
    } catch (e) { /* a closed channel */ }
  },

  heard: function (message) {
    var t = Module.zembraTabs;
    var d = Module.zembraDb;
    if (message.type !== 'claim' || message.from === t.id || d.retired) return;
    // Write what is waiting, then stop saving and let the new tab have the game.
    function handOver() {
      d.retire('elsewhere');
      if (t.release) t.release();
      t.release = null;
      t.post({ type: 'released', from: t.id, to: message.from });
    }
    if (d.writing || (d.pending && !d.failing)) d.onIdle = handOver;
    else handOver();
  },

  // Covers the game: this tab no longer plays or saves; a button brings the game back here.
  showElsewhere: function () {
    if (typeof document == 'undefined') return;
    var panel = document.getElementById('elsewhere');
    if (panel) panel.classList.remove('gone');
    try {
      if (Module.pauseMainLoop) Module.pauseMainLoop();
    } catch (e) { /* not running yet */ }
    Module.zembraAudio.quiet();
  }
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var d = Module.zembraDb;
  addRunDependency('zembra-saved-stores');
  var started = false;
  function go() {
    if (started) return;
    started = true;
    removeRunDependency('zembra-saved-stores');
  }
  Module.zembraTabs.claim(function () {
    d.load(function (err) {
      if (err) d.loadError = String(err);
      if (err || Object.keys(d.records).length > 0 || d.rev > 0) return go();
      d.readOldFiles(go);
    });
  });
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
// the back, so the next back after that leaves the page as usual. When the game itself ends
// (its quit question answered "Yes"), the page goes back past its entry as a browser back would.
(function () {
  if (typeof window == 'undefined' || !window.history || !history.pushState) return;
  var armed = false;
  var leaving = false;
  function arm() {
    if (armed || leaving) return;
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
    if (leaving) {
      // Our own entry is gone; this is the step past it.
      history.back();
      return;
    }
    if (!armed) return;
    armed = false;
    var used = Module['_zembra_browser_back'] ? Module['_zembra_browser_back']() : 0;
    if (used) arm();
  });
  Module.zembraLeave = function () {
    leaving = true;
    Module.zembraPageLeft = true;
    // With the page's entry on top, the first back only removes it (popstate above goes on).
    history.back();
    // Nothing to go back to (a first page of its tab, or an installed app): a page opened by a
    // script may close; otherwise the game stays, as it was.
    setTimeout(function () {
      leaving = false;
      try { window.close(); } catch (e) { /* not ours to close */ }
    }, 800);
  };
})();

// ---- The notice: one line for the player inside the game's area (saving trouble) ----
Module.zembraNotice = {
  timer: 0,
  shown: '',
  show: function (text, ms) {
    var n = Module.zembraNotice;
    n.shown = text;
    if (typeof document == 'undefined') return;
    var el = document.getElementById('notice');
    if (!el) return;
    el.textContent = text;
    el.classList.remove('gone');
    clearTimeout(n.timer);
    if (ms > 0) n.timer = setTimeout(n.hide, ms);
  },
  hide: function () {
    var el = typeof document != 'undefined' && document.getElementById('notice');
    if (el) el.classList.add('gone');
    Module.zembraNotice.shown = '';
  }
};

// ---- Sound: the audio context runs only while something plays and the tab is shown ----
Module.zembraAudio = {
  hidden: typeof document != 'undefined' && document.hidden,
  silentSince: 0,
  IDLE_MS: 1000,
  context: function () { return Module.SDL2 && Module.SDL2.audioContext; },
  quiet: function () {
    var c = Module.zembraAudio.context();
    if (c && c.state === 'running') c.suspend().catch(function () {});
  },
  // The game plays a sound now.
  wake: function () {
    var a = Module.zembraAudio;
    a.silentSince = 0;
    if (a.hidden || Module.zembraDb.retired) return;
    var c = a.context();
    if (c && c.state === 'suspended') c.resume().catch(function () {});
  },
  poll: function () {
    var a = Module.zembraAudio;
    var c = a.context();
    if (!c || c.state !== 'running') return;
    var busy = Module['_zembra_sound_busy'] && Module.calledRun ? Module['_zembra_sound_busy']() : 1;
    var now = Date.now();
    if (busy) a.silentSince = 0;
    else if (!a.silentSince) a.silentSince = now;
    else if (now - a.silentSince >= a.IDLE_MS) a.quiet();
  }
};
if (typeof document != 'undefined') {
  setInterval(Module.zembraAudio.poll, 250);
  document.addEventListener('visibilitychange', function () {
    var a = Module.zembraAudio;
    a.hidden = document.hidden;
    // At once, not at the next frame: a hidden tab gets no frames.
    if (a.hidden) a.quiet();
    if (Module['_zembra_page_shown'] && Module.calledRun) Module['_zembra_page_shown'](a.hidden ? 0 : 1);
  });
}

// ---- The screen: whether this is a phone, and the game's area on the page ----
Module.zembraPhone = function () {
  if (typeof window == 'undefined' || !window.matchMedia) return false;
  var touch = window.matchMedia('(pointer: coarse)').matches;
  var s = window.screen || {};
  var shortEdge = Math.min(s.width || window.innerWidth, s.height || window.innerHeight);
  return touch && shortEdge > 0 && shortEdge <= 600;
};
// The 2 : 3 stage as it sits in the window, in CSS pixels; the page's own elements stay in it.
Module.zembraStageBox = function () {
  var w = window.innerWidth, h = window.innerHeight;
  var sw = Math.min(w, h * 2 / 3), sh = sw * 1.5;
  return { left: (w - sw) / 2, top: (h - sh) / 2, width: sw, height: sh };
};
if (typeof window != 'undefined') {
  var placeInStage = function () {
    var b = Module.zembraStageBox();
    var root = document.documentElement.style;
    root.setProperty('--stage-left', b.left + 'px');
    root.setProperty('--stage-top', b.top + 'px');
    root.setProperty('--stage-width', b.width + 'px');
    root.setProperty('--stage-height', b.height + 'px');
    var landscape = Module.zembraPhone() && window.innerWidth > window.innerHeight;
    document.documentElement.classList.toggle('phone-landscape', landscape);
    document.documentElement.classList.toggle('phone', Module.zembraPhone());
  };
  window.addEventListener('resize', placeInStage);
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', placeInStage);
  else placeInStage();
}

// ---- Offline: the service worker keeps the page's files ----
if (typeof navigator != 'undefined' && navigator.serviceWorker && typeof location != 'undefined' &&
    /^https:|^http:\/\/(127\.0\.0\.1|localhost)/.test(location.href)) {
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('sw.js').then(function (reg) {
      // A new build's worker takes over at once; the next start uses its files.
      reg.addEventListener('updatefound', function () {
        if (navigator.serviceWorker.controller) Module.zembraDb.note('page: a new version of the page is being kept for the next start');
      });
    }, function (e) {
      Module.zembraDb.note('page: the offline copy is not available (' + Module.zembraDb.reason(e) + ')');
    });
  });
}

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

// ---- The keyboard: while the game has the keys (its canvas, or nothing else, holds the page's
// focus), Tab, the arrows and Space are the game's. Left to the browser, Tab would move the focus
// out of the game and the arrows and Space would scroll the page; the game still hears them.
(function () {
  if (typeof window == 'undefined' || typeof document == 'undefined') return;
  var GAME_KEYS = { Tab: 1, ArrowUp: 1, ArrowDown: 1, ArrowLeft: 1, ArrowRight: 1, ' ': 1, Spacebar: 1, Enter: 1 };
  function gameHasKeys() {
    var active = document.activeElement;
    var canvas = typeof Module != 'undefined' && Module.canvas;
    return !active || active === document.body || active === document.documentElement || active === canvas;
  }
  window.addEventListener('keydown', function (e) {
    if (e.ctrlKey || e.altKey || e.metaKey) return;
    if (GAME_KEYS[e.key] && gameHasKeys()) e.preventDefault();
  }, true);
})();
