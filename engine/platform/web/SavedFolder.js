// The player's saved folder: an in-memory folder filled from IndexedDB before the program
// starts; what changed in it goes to IndexedDB at the end of every task in which the program
// committed a write, and when the page is hidden or left. See SavedFolder.h.
//
// The records are those of emscripten's IDBFS (the database is named after the folder, one
// record per file or folder under its path: its time, mode and bytes), so a folder that an
// earlier version of the game kept loads as it was. The copying is the page's own: IDBFS
// tells changed files by their modification time (a write within the millisecond of the last
// copy is missed) and never answers when a write is refused (a full quota), and either loses
// the player's progress without a word.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  var path = '/save/tubesort';
  var DB_VERSION = 21;
  var STORE = 'FILE_DATA';
  // How long the start waits for IndexedDB before the page offers to play without saving. A
  // storage that answers late still answers: the offer takes nothing away from it.
  var SLOW_MS = 8000;

  var folder = {
    refused: '',     // why the browser keeps nothing (empty: it keeps the folder)
    full: false,     // and that was for want of room
    db: null,
    copying: false,  // a copy is on its way to IndexedDB
    inFlight: 0,
    due: false,      // a copy is asked for at the end of this task
    copies: 0,       // copies that reached IndexedDB, for the page's tests
  };
  Module.tubesortSavedFolder = folder;
  FS.mkdirTree(path);
  var copied = {};      // path: {size, time} as last handed to IndexedDB

  var settled = false;
  function filled(err) {
    if (settled) return;
    settled = true;
    clearTimeout(slow);
    if (err) {
      folder.refused = describe(err);
      folder.full = isQuota(err);
      if (folder.db) folder.db.close();
      folder.db = null;
    }
    if (Module.tubesortStorageAnswered) Module.tubesortStorageAnswered();
    removeRunDependency('saved-folder');
  }
  function describe(err) {
    if (!err) return 'refused';
    return String(err.message || err.name || err) || 'refused';
  }
  function isQuota(err) {
    return !!err && (err.name === 'QuotaExceededError' || /quota/i.test(describe(err)));
  }
  addRunDependency('saved-folder');
  var slow = setTimeout(function () {
    // The page may offer the player to go on without; until then the start waits.
    if (!settled && Module.tubesortStorageSlow) {
      Module.tubesortStorageSlow(function () {
        filled(new Error('the browser\'s storage did not answer and the player went on without it'));
      });
    }
  }, SLOW_MS);

  // Puts every record of the database into the folder: folders first, then their files.
  function load(db) {
    var records = {};
    var tx = db.transaction([STORE], 'readonly');
    var req = tx.objectStore(STORE).openCursor();
    req.onsuccess = function () {
      var cursor = req.result;
      if (!cursor) return;
      records[cursor.key] = cursor.value;
      cursor.continue();
    };
    tx.oncomplete = function () {
      try {
        Object.keys(records).sort().forEach(function (key) {
          var r = records[key];
          // Only what lies inside the folder is the folder's.
          if (typeof key !== 'string' || key.indexOf(path + '/') !== 0 || !r) return;
          if (key.split('/').indexOf('..') >= 0) return;
          if (FS.isDir(r.mode)) {
            FS.mkdirTree(key);
          } else if (FS.isFile(r.mode) && r.contents) {
            FS.writeFile(key, new Uint8Array(r.contents));
            if (r.timestamp) FS.utime(key, r.timestamp.getTime(), r.timestamp.getTime());
          }
          var st = FS.stat(key);
          copied[key] = { size: FS.isDir(st.mode) ? -1 : st.size, time: st.mtime.getTime() };
        });
      } catch (e) {
        return filled(e);
      }
      changed = {};  // what was just loaded is what IndexedDB holds
      folder.db = db;
      filled(null);
    };
    tx.onabort = function () { filled(tx.error || new Error('reading the saved data failed')); };
  }

  try {
    if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB in this browser');
    var open = indexedDB.open(path, DB_VERSION);
    open.onupgradeneeded = function () {
      var db = open.result;
      var store = db.objectStoreNames.contains(STORE) ? open.transaction.objectStore(STORE)
                                                      : db.createObjectStore(STORE);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    open.onsuccess = function () {
      try { load(open.result); } catch (e) { filled(e); }
    };
    open.onblocked = function () {
      console.warn('the saved data waits for another tab of the game to let it go');
    };
    open.onerror = function (e) {
      filled(open.error || new Error('IndexedDB refused to open'));
      if (e && e.preventDefault) e.preventDefault();
    };
  } catch (e) {
    filled(e);
  }

  // What changed in the folder since the last copy: every write and truncation is noted (a
  // file's time alone misses a write within the millisecond of the last copy); files that
  // came, went or differ in size or time from the copy are found by comparing listings.
  var changed = {};     // path: true
  function mark(p) { if (typeof p === 'string' && p.indexOf(path + '/') === 0) changed[p] = true; }
  var write = FS.write;
  FS.write = function (stream) {
    if (stream) mark(stream.path);
    return write.apply(this, arguments);
  };
  var truncate = FS.truncate;
  FS.truncate = function (what) {
    try { mark(typeof what === 'string' ? what : FS.getPath(what)); } catch (ignored) {}
    return truncate.apply(this, arguments);
  };

  // Every file and folder under the folder now, with its size and time.
  function listing() {
    var out = {};
    var check = [path];
    while (check.length) {
      var dir = check.pop();
      FS.readdir(dir).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var p = dir + '/' + name;
        var st = FS.stat(p);
        if (FS.isDir(st.mode)) check.push(p);
        if (FS.isDir(st.mode) || FS.isFile(st.mode))
          out[p] = { mode: st.mode, mtime: st.mtime, size: FS.isDir(st.mode) ? -1 : st.size };
      });
    }
    return out;
  }

  var refused = {};  // path: true, for what IndexedDB refused and no copy has taken since
  var lastWarning = '';
  function report(outcome) {
    if (outcome === 0) lastWarning = '';
    if (Module._tubesort_saves_copied) Module._tubesort_saves_copied(outcome);
  }
  // A refusal is told once, not at every write that meets it.
  function warnOnce(err) {
    var text = 'saving to the browser failed: ' + describe(err);
    if (text !== lastWarning) console.warn(text);
    lastWarning = text;
  }

  // Files this large go in transactions of their own, after the rest: the progress in the
  // small store file never waits behind a big picture the art cache keeps.
  var LARGE = 256 * 1024;

  // Hands what changed to IndexedDB. Transactions run in the order they are made, so a copy
  // never waits for the one before; one that fails marks its files changed again, and the
  // next copy takes them.
  function copyNow() {
    folder.due = false;
    if (folder.refused || !folder.db) return;
    var now;
    try {
      now = listing();
    } catch (e) {
      warnOnce(e);
      return report(1);
    }
    var small = [], large = [], gone = [];
    Object.keys(now).forEach(function (p) {
      var f = now[p], last = copied[p];
      if (!changed[p] && last && last.size === f.size && last.time === f.mtime.getTime()) return;
      (f.size > LARGE ? large : small).push(p);
    });
    Object.keys(copied).forEach(function (p) { if (!now[p]) gone.push(p); });
    // A file refused and gone since (a temporary one, renamed into place) never comes back to
    // be copied: it must not keep "can't be saved" up for the rest of the run.
    Object.keys(refused).forEach(function (p) { if (!now[p] && !copied[p]) delete refused[p]; });
    changed = {};
    // The small files go together: the store and its log are only sound as a pair.
    if (small.length || gone.length)
      small = Object.keys(now).filter(function (p) { return now[p].size <= LARGE; });
    if (small.length || gone.length) send(small, gone, now);
    large.forEach(function (p) { send([p], [], now); });
  }

  function send(paths, gone, now) {
    var tx;
    var before = {};
    try {
      tx = folder.db.transaction([STORE], 'readwrite', { durability: 'strict' });
      var store = tx.objectStore(STORE);
      paths.sort().forEach(function (p) {
        var f = now[p];
        var record = { timestamp: f.mtime, mode: f.mode };
        if (f.size >= 0) record.contents = FS.readFile(p);
        store.put(record, p);
        before[p] = copied[p];
        copied[p] = { size: f.size, time: f.mtime.getTime() };
      });
      gone.forEach(function (p) {
        store.delete(p);
        before[p] = copied[p];
        delete copied[p];
      });
    } catch (e) {
      if (tx) try { tx.abort(); } catch (ignored) {}
      failed(e);
      return;
    }
    ++folder.inFlight;
    folder.copying = true;
    function failed(err) {
      warnOnce(err);
      // What this copy meant to write is to be written again.
      Object.keys(before).forEach(function (p) {
        if (before[p]) copied[p] = before[p]; else delete copied[p];
        changed[p] = true;
      });
      paths.concat(gone).forEach(function (p) {
        changed[p] = true;
        refused[p] = true;
      });
      report(isQuota(err) ? 2 : 1);
    }
    tx.oncomplete = function () {
      if (--folder.inFlight === 0) folder.copying = false;
      ++folder.copies;
      paths.concat(gone).forEach(function (p) { delete refused[p]; });
      // Saved again only once nothing refused waits any more.
      if (!Object.keys(refused).length) report(0);
    };
    tx.onabort = function () {
      if (--folder.inFlight === 0) folder.copying = false;
      failed(tx.error || new Error('the copy was cut off'));
    };
    // Handed to the browser now, not when this task ends: a tab that dies next keeps it.
    if (tx.commit) tx.commit();
  }

  // The program asks after each committed write; what one task commits goes out as one copy
  // at the task's end (a microtask: no timer the page may not live to see). `now` copies at
  // once (the page is being left).
  folder.copyOut = function (now) {
    if (now) return copyNow();
    if (folder.due) return;
    folder.due = true;
    queueMicrotask(copyNow);
  };
  function leaving() { if (Module._tubesort_flush_saves) Module._tubesort_flush_saves(); }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') leaving();
  });
  window.addEventListener('pagehide', leaving);
});
