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
