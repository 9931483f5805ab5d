// Browser glue, run before the game's main(): the page's address becomes the
// game's options, the save folder lives in IndexedDB, and the page's focus and
// visibility reach the game. Emscripten puts this file in front of dressup.js.
//
// Saves: /save is an IndexedDB-backed folder. It is read in full before main()
// starts, and written back (FS.syncfs) at most kSaveDelayMs after the first
// change that follows the last write-back, at once when the page loses focus,
// and again after a write-back if files changed meanwhile. When the page is
// hidden or goes away, the changed files are put into IndexedDB within the
// event itself (flushBeforeUnload).

var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  'use strict';
  var kSaveRoot = '/save';
  var kSaveDelayMs = 250;

  // ?lang=English&now=2027-01-05%2009:30:00&seed=3&drive  ->  --lang English --now ... --seed 3 --drive
  var args = [];
  var allowed = { lang: 1, now: 1, seed: 1, size: 1, drive: 1, debug: 1, show: 1 };
  new URLSearchParams(location.search).forEach(function (value, key) {
    if (!allowed[key]) return;
    args.push('--' + key);
    if (key !== 'drive' && key !== 'debug') args.push(value);
  });
  if (!args.includes('--lang')) {
    // The browser's language stands in for the phone's system language.
    var l = (navigator.language || '').toLowerCase();
    var lang = l.startsWith('zh') ? (/(tw|hk|mo|hant)/.test(l) ? 'ChineseTraditional' : 'ChineseSimplified') : '';
    if (lang) args.push('--lang', lang);
  }
  Module.arguments = (Module.arguments || []).concat(args);
  Module.noExitRuntime = true;

  var save = {
    dirty: false,       // a file under /save changed since the last write-back began
    firstChange: 0,     // when it first changed (performance.now())
    timer: null,
    syncing: false,
    ready: false,       // /save has been read back from IndexedDB
    stored: null,       // path -> modification time IndexedDB has (localSet)
    writes: 0,          // write-backs finished (the browser test waits on these)
    lastError: null,
  };

  function schedule(delay) {
    if (save.timer !== null || save.syncing) return;
    save.timer = setTimeout(function () {
      save.timer = null;
      flush();
    }, Math.max(0, delay));
  }

  function markDirty() {
    if (!save.ready) return;
    if (!save.dirty) {
      save.dirty = true;
      save.firstChange = performance.now();
    }
    schedule(kSaveDelayMs);
  }

  function flush() {
    if (!save.ready || save.syncing || !save.dirty) return;
    if (save.timer !== null) {
      clearTimeout(save.timer);
      save.timer = null;
    }
    save.dirty = false;
    save.syncing = true;
    var snapshot = localSet();
    FS.syncfs(false, function (err) {
      save.syncing = false;
      if (!err) save.stored = snapshot;
      if (err) {
        // Nothing is dropped: the files stay marked and the next write-back retries.
        save.lastError = String(err);
        console.error('saving to IndexedDB failed: ' + err);
        save.dirty = true;
      } else {
        save.writes++;
      }
      if (save.dirty) schedule(kSaveDelayMs - (performance.now() - save.firstChange));
    });
  }

  // What IndexedDB holds, as far as this page knows: path -> modification
  // time (ms), from the last write-back that finished.
  function localSet() {
    var set = {};
    IDBFS.getLocalSet(FS.lookupPath(kSaveRoot).node.mount, function (err, local) {
      if (err) throw err;
      for (var p in local.entries) set[p] = local.entries[p].timestamp.getTime();
    });
    return set;
  }

  // The page is going away: there is no time for FS.syncfs, which first reads
  // IndexedDB's contents and only then writes. Every change since the last
  // write-back is put into one transaction here, synchronously inside the
  // event; the browser commits requests already made when the page unloads.
  function flushBeforeUnload() {
    var db = IDBFS.dbs[kSaveRoot];
    if (!save.ready || !db || !save.stored || (!save.dirty && !save.syncing)) return flush();
    try {
      var now = localSet();
      var tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      var store = tx.objectStore(IDBFS.DB_STORE_NAME);
      for (var p in now) {
        if (save.stored[p] !== undefined && save.stored[p] >= now[p]) continue;
        IDBFS.loadLocalEntry(p, function (err, entry) {
          if (!err) store.put(entry, p);
        });
      }
      for (var q in save.stored) if (now[q] === undefined) store.delete(q);
      // Commit now rather than when the event returns: an unloading page's
      // transactions that have not asked to commit are dropped.
      if (tx.commit) tx.commit();
      save.stored = now;
      save.dirty = false;
    } catch (e) {
      console.error('saving before the page closes failed: ' + e);
      flush();
    }
  }

  function underSave(path) {
    return typeof path === 'string' && (path === kSaveRoot || path.startsWith(kSaveRoot + '/'));
  }

  // Every change of a file under /save goes through these MEMFS operations
  // (IDBFS keeps its files in MEMFS); each marks the folder for write-back.
  // MEMFS shares one table of operations among all its nodes of a kind.
  function watchWrites() {
    function wrap(ops, name, pathOf) {
      var inner = ops[name];
      if (!inner) return;
      ops[name] = function () {
        var result = inner.apply(this, arguments);
        if (underSave(pathOf.apply(null, arguments))) markDirty();
        return result;
      };
    }
    var streamPath = function (stream) { return stream.path || FS.getPath(stream.node); };
    var nodePath = function (node) { return FS.getPath(node); };
    var file = MEMFS.ops_table.file, dir = MEMFS.ops_table.dir;
    wrap(file.stream, 'write', streamPath);
    wrap(file.stream, 'allocate', streamPath);
    wrap(file.stream, 'msync', streamPath);
    wrap(file.node, 'setattr', nodePath);  // truncation
    ['mknod', 'rename', 'unlink', 'rmdir', 'symlink'].forEach(function (op) { wrap(dir.node, op, nodePath); });
  }

  function callGame(name, value) {
    if (Module.calledRun && Module['_' + name]) Module['_' + name](value);
  }

  function pageFocus(focused, leaving) {
    // The game folds its logs and saves on focus loss; those writes go to
    // IndexedDB right away, since a hidden page may never run again.
    callGame('dressup_page_focus', focused ? 1 : 0);
    if (!focused) leaving ? flushBeforeUnload() : flush();
  }

  document.addEventListener('visibilitychange', function () {
    var visible = document.visibilityState === 'visible';
    pageFocus(visible && document.hasFocus(), !visible);
  });
  window.addEventListener('blur', function () { pageFocus(false, false); });
  window.addEventListener('focus', function () { pageFocus(document.visibilityState === 'visible', false); });
  window.addEventListener('pagehide', function () { pageFocus(false, true); });

  // Streaming assets (sprite bundles, music) come from the server as they are
  // needed; after start-up the rest is fetched quietly, two files at a time,
  // so that later screens rarely wait. The list is made by the build.
  var kStreamingRoot = '/streaming';
  function prefetchStreaming() {
    fetch('streaming/files.txt').then(function (r) { return r.ok ? r.text() : ''; }).then(function (text) {
      var queue = text.split('\n').filter(function (l) { return l && l.indexOf('..') < 0; });
      function next() {
        var rel = queue.shift();
        if (rel === undefined) return;
        var path = kStreamingRoot + '/' + rel;
        if (FS.analyzePath(path).exists) return next();
        fetch('streaming/' + rel).then(function (r) {
          if (!r.ok) throw new Error('HTTP ' + r.status);
          return r.arrayBuffer();
        }).then(function (buf) {
          // The game may have fetched it meanwhile (and may be reading it).
          if (!FS.analyzePath(path).exists) {
            FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
            FS.writeFile(path, new Uint8Array(buf));
          }
        }).catch(function (e) { console.warn('prefetch of ' + rel + ' failed: ' + e); }).then(next);
      }
      next();
      next();
    }).catch(function () {});
  }

  Module.preRun = (Module.preRun || []).concat([function () {
    // Where the packed content and the font are, and where bundles arrive.
    ENV.DRESSUP_CONTENT = '/content';
    ENV.DRESSUP_STREAMING = kStreamingRoot;
    ENV.DRESSUP_FONT = '/fonts/wqy-microhei.ttc';
    FS.mkdirTree(kStreamingRoot);
    FS.mkdir(kSaveRoot);
    FS.mount(IDBFS, {}, kSaveRoot);
    watchWrites();
    addRunDependency('dressup-save');
    oneTabAtATime(readSaves);
  }]);

  // Two tabs of the game would each hold their own copy of the saves and
  // write it back over the other's: only one plays at a time. The next one
  // waits, says why, and starts (reading the saves then) once the first is
  // closed. Browsers without Web Locks go ahead.
  function oneTabAtATime(start) {
    if (!navigator.locks) return start();
    navigator.locks.request('dressup-save', { ifAvailable: true }, function (lock) {
      if (lock) {
        start();
        return new Promise(function () {});  // held for the life of the page
      }
      Module.waitingForOtherTab = true;
      var status = document.getElementById('status');
      if (status) status.textContent = 'The game is open in another tab. Close it to play here.';
      return navigator.locks.request('dressup-save', function () {
        Module.waitingForOtherTab = false;
        if (status) status.textContent = '';
        start();
        return new Promise(function () {});
      });
    });
  }

  function readSaves() {
    FS.syncfs(true, function (err) {
      if (err) {
        // A browser without IndexedDB (private modes of some) still plays,
        // but nothing lasts past the page: say so.
        save.lastError = String(err);
        console.error('cannot read saves from IndexedDB, playing without lasting saves: ' + err);
      }
      save.ready = !err;
      if (!err) save.stored = localSet();
      removeRunDependency('dressup-save');
    });
  }

  Module.postRun = (Module.postRun || []).concat([function () { setTimeout(prefetchStreaming, 1000); }]);

  // For the page and the browser test.
  Module.dressupSave = {
    state: save,
    flush: function () { flush(); },
    // Resolves once everything changed so far is in IndexedDB.
    settled: function () {
      return new Promise(function (resolve) {
        (function poll() {
          if (!save.dirty && !save.syncing && save.timer === null) resolve(save.writes);
          else { flush(); setTimeout(poll, 20); }
        })();
      });
    },
  };
  // One drive command (an object or its JSON text) in, its reply object out:
  // the same protocol as the desktop's --drive on standard input.
  Module.dressupDrive = function (command) {
    var line = typeof command === 'string' ? command : JSON.stringify(command);
    var reply = Module.ccall('dressup_drive', 'string', ['string'], [line]);
    return JSON.parse(reply);
  };
})();
