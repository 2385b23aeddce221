// The player's saved folder: mounted on IndexedDB and filled from it before the program
// starts; copied out when the program asks (after each committed write) and when the page
// is hidden or left. See SavedFolder.h.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  var path = '/save/tubesort';
  var folder = { refused: '', copying: false, again: false };
  Module.tubesortSavedFolder = folder;
  FS.mkdirTree(path);
  var settled = false;
  function filled(err) {
    if (settled) return;
    settled = true;
    if (err) folder.refused = String((err && (err.message || err.name)) || err);
    removeRunDependency('saved-folder');
  }
  addRunDependency('saved-folder');
  try {
    if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB in this browser');
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, filled);
  } catch (e) {
    filled(e);
  }
  // A browser that refuses storage may never answer the open; the game starts anyway.
  setTimeout(function () { filled(new Error('IndexedDB did not answer')); }, 4000);

  folder.copyOut = function () {
    if (folder.refused) return;
    if (folder.copying) { folder.again = true; return; }
    folder.copying = true;
    FS.syncfs(false, function (err) {
      folder.copying = false;
      var outcome = 0;
      if (err) outcome = /quota/i.test(String(err && (err.name || err.message) || err)) ? 2 : 1;
      if (Module._tubesort_saves_copied) Module._tubesort_saves_copied(outcome);
      if (folder.again) { folder.again = false; folder.copyOut(); }
    });
  };
  function leaving() { if (Module._tubesort_flush_saves) Module._tubesort_flush_saves(); }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') leaving();
  });
  window.addEventListener('pagehide', leaving);
});
