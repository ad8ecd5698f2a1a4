// The save folder on IndexedDB: mounted and read back once, by whoever asks first. The page asks
// before the game's main() runs, so the read overlaps the rest of the start; browser.cpp's
// mount_saves() then finds it done.
Module.mfReadSaves = (folder) => {
  if (!Module.mfSavesRead) {
    Module.mfSavesRead = new Promise((resolve) => {
      try {
        FS.mkdirTree(folder);
        FS.mount(IDBFS, {}, folder);
      } catch (e) {
        console.warn('saves: ' + e);
        resolve({ folder, mounted: false, read: false });
        return;
      }
      FS.syncfs(true, (err) => {
        if (err) console.warn('saves: could not read IndexedDB: ' + err);
        resolve({ folder, mounted: true, read: !err });
      });
    });
  }
  return Module.mfSavesRead;
};

// Writes the save folder back to the IndexedDB that IDBFS read it from, in IDBFS's own form, so
// the next start reads it back the same way. IDBFS's write-back first reads every stored entry
// to see what changed, in several steps; this one remembers what it stored (what was read at the
// start, then what it wrote), so a write-back is one transaction of the changed files, all of it
// asked for at once: a write-back started as the page hides or closes is in the browser's hands
// before the page is gone.
Module.mfSaveWriter = (folder) => {
  const stored = new Map();  // path -> { time, size } of what IndexedDB holds
  let lookedAt = 0;          // when the last write-back read the files' times (ms)
  const writer = { running: 0 };
  const files = () => {
    const found = new Map();
    const visit = (dir) => {
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const path = PATH.join2(dir, name);
        const stat = FS.stat(path);
        found.set(path, { time: stat.mtime.getTime(), size: FS.isDir(stat.mode) ? -1 : stat.size });
        if (FS.isDir(stat.mode)) visit(path);
      }
    };
    visit(folder);
    return found;
  };
  files().forEach((file, path) => stored.set(path, file));
  lookedAt = Date.now();

  writer.write = () => {
    const db = IDBFS.dbs[folder];
    let now;
    try {
      now = files();
    } catch (e) {
      console.warn('saves: write-back failed: ' + e);
      return;
    }
    // A file changed within the millisecond of the last look keeps its time: written again.
    const changed = new Map();
    now.forEach((file, path) => {
      const old = stored.get(path);
      if (!old || old.time !== file.time || old.size !== file.size || file.time >= lookedAt - 1) changed.set(path, file);
    });
    const gone = [];
    stored.forEach((file, path) => { if (!now.has(path)) gone.push(path); });
    lookedAt = Date.now();
    if (!changed.size && !gone.length) return;
    if (!db) {
      console.warn('saves: write-back failed: IndexedDB is not open');
      return;
    }
    let transaction;
    try {
      transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      changed.forEach((file, path) => {
        IDBFS.loadLocalEntry(path, (err, entry) => {
          if (err) throw err;
          store.put(entry, path);
        });
      });
      for (const path of gone) store.delete(path);
    } catch (e) {
      console.warn('saves: write-back failed: ' + e);
      if (transaction) transaction.abort();
      return;
    }
    writer.running += 1;
    transaction.oncomplete = () => {
      writer.running -= 1;
      changed.forEach((file, path) => stored.set(path, file));
      for (const path of gone) stored.delete(path);
    };
    // What IndexedDB holds is unchanged: the next write-back writes these files again.
    transaction.onabort = () => {
      writer.running -= 1;
      console.warn('saves: write-back failed: ' + transaction.error);
    };
    if (transaction.commit) transaction.commit();
  };
  return writer;
};
