// The data folder lives in the browser's IndexedDB: mounted and read back before the game
// starts, and written back after every change to a file in it (the preferences, the record,
// replays), so a closed tab loses nothing the game wrote.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var folder = '/data';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  // One write-back at a time; changes made during one are written by the next.
  var writing = false, again = false, due = false;
  function writeBack() {
    due = false;
    if (writing) { again = true; return; }
    writing = true;
    FS.syncfs(false, function (error) {
      if (error) err('the data could not be stored: ' + error);
      writing = false;
      if (again) { again = false; writeBack(); }
    });
  }
  // After the task that changed the folder (a frame): one write-back for all its changes.
  function changed(path) {
    if (typeof path === 'string' && path !== folder && path.indexOf(folder + '/') !== 0) return;
    if (due) return;
    due = true;
    setTimeout(writeBack, 0);
  }
  function watch(name, pathOf) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(this, arguments);
      changed(pathOf.apply(null, arguments));
      return result;
    };
  }

  addRunDependency('data-folder');
  FS.syncfs(true, function (error) {
    if (error) err('the stored data could not be read: ' + error);
    // Watched from now on: reading back writes the files too.
    watch('write', function (stream) { return stream.path; });
    watch('rename', function (from, to) { return to; });
    watch('unlink', function (path) { return path; });
    watch('rmdir', function (path) { return path; });
    watch('mkdir', function (path) { return path; });
    // Truncating by descriptor gives no path: written back whatever it was.
    watch('truncate', function (path) { return typeof path === 'string' ? path : undefined; });
    removeRunDependency('data-folder');
  });
});
