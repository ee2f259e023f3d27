// Runs in the page before the game starts (linked in as the program's pre-js).
//
// The player's data folder lives in the browser's IndexedDB: it is read into memory before main runs,
// and copied back after every save the game writes (Module.skyhookPersist, called by the engine).
//
// One tab owns the folder at a time (a Web Lock, or where there is none, a word on a BroadcastChannel):
// a second tab reads nothing and asks the page to say so (Module.onProfileElsewhere(takeOver)). Taking
// over asks the owner to stop and copy its saves first; only then does the new tab read. And whatever
// the tabs do, a copy never overwrites a file that changed in the storage since this tab read or wrote
// it, and never deletes a file it did not read or write.
(function () {
  // Pixels drawn per CSS pixel: the device's, but at most twice the CSS size and about 2.5 million
  // pixels (at three device pixels to one a phone's GPU, or SwiftShader, cannot hold 60 frames a
  // second); "Smoother" draws one per CSS pixel. The canvas scales the picture up to the screen.
  var SHARPER = { ratio: 2, pixels: 2.5e6 }, SMOOTHER = { ratio: 1, pixels: 1e6 };
  Module.skyhookDrawingRatio = function () {
    var device = window.devicePixelRatio || 1;
    var canvas = Module.canvas;
    var width = canvas ? canvas.clientWidth : 0, height = canvas ? canvas.clientHeight : 0;
    var cap = Module.skyhookSmoother ? SMOOTHER : SHARPER;
    var ratio = Math.min(device, cap.ratio);
    if (width > 0 && height > 0) ratio = Math.min(ratio, Math.sqrt(cap.pixels / (width * height)));
    return Math.max(ratio, 0.5);
  };

  var FOLDER = '/skyhook-data';
  var NAME = 'skyhook-profile';  // the lock's and the channel's
  var TAKE_OVER = 'skyhook-take-over';  // set in sessionStorage by a stopped tab before it reloads

  // 'waiting' for the folder, its 'owner', 'leaving' (saving before it lets go), or 'released'.
  var state = 'waiting';
  // What this tab read from or wrote to the storage: path -> the file's time there.
  var known = {};

  Module.preRun = Module.preRun || [];
  if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
  Module.preRun.push(function () {
    FS.mkdir(FOLDER);
    FS.mount(IDBFS, {}, FOLDER);
    ENV.SKYHOOK_DATA_DIR = FOLDER + '/profile';
    addRunDependency('skyhook-saves');
    var asked = false;
    try {
      asked = sessionStorage.getItem(TAKE_OVER) === '1';
      sessionStorage.removeItem(TAKE_OVER);
    } catch (e) {}
    if (asked) takeOver(); else claim();
  });

  function mount() { return FS.lookupPath(FOLDER).node.mount; }

  function load() {
    Module.onProfileHere && Module.onProfileHere();
    FS.syncfs(true, function (error) {
      // Without the browser's storage (a private window may refuse it) the game still runs; its
      // progress then lasts as long as the page.
      if (error) Module.printErr('[warning] [Store] The browser keeps no saves here: ' + error);
      else IDBFS.getLocalSet(mount(), function (e, local) {
        if (!e) Object.keys(local.entries).forEach(function (path) { known[path] = local.entries[path].timestamp.getTime(); });
      });
      // Given away while it was read: the other tab has the folder now.
      if (state !== 'owner') return;
      removeRunDependency('skyhook-saves');
    });
  }

  // --- The copy to the browser's storage ---

  // One transaction both looks at the storage and writes it, so no other tab writes in between.
  function copy(done) {
    IDBFS.getDB(FOLDER, function (error, db) {
      if (error) return done(error);
      var transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      } catch (e) {
        return done(e);
      }
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      var failure = null, finished = false, changes = {};
      function finish(error) {
        if (finished) return;
        finished = true;
        if (!error) Object.keys(changes).forEach(function (path) {
          if (changes[path] === undefined) delete known[path]; else known[path] = changes[path];
        });
        done(error);
      }
      transaction.oncomplete = function () { finish(failure); };
      transaction.onerror = function (e) { e.preventDefault(); failure = failure || transaction.error || 'the storage refused the copy'; };
      transaction.onabort = function () { finish(failure || transaction.error || 'the copy was abandoned'); };
      var stored = {};
      store.index('timestamp').openKeyCursor().onsuccess = function (event) {
        var cursor = event.target.result;
        if (cursor) {
          stored[cursor.primaryKey] = cursor.key.getTime();
          return cursor.continue();
        }
        IDBFS.getLocalSet(mount(), function (e, local) {
          if (e) {
            failure = e;
            return transaction.abort();
          }
          var newer = [];
          var writes = Object.keys(local.entries).filter(function (path) {
            var time = local.entries[path].timestamp.getTime();
            if (stored[path] === time) return false;
            // A file someone else wrote since this tab saw it is theirs; folders only hold the files.
            if (stored[path] !== undefined && stored[path] !== known[path] && !FS.isDir(FS.stat(path).mode)) newer.push(path);
            return true;
          });
          if (newer.length) {
            failure = new Error('another tab saved ' + newer.join(', ') + ' since this one read it');
            failure.otherWriter = true;
            return transaction.abort();
          }
          writes.sort().forEach(function (path) {
            IDBFS.loadLocalEntry(path, function (e, entry) {
              if (e) return;  // gone since it was listed: the next copy sees what is there
              store.put(entry, path);
              changes[path] = entry.timestamp.getTime();
            });
          });
          Object.keys(stored).sort().reverse().forEach(function (path) {
            // Only what this tab read or wrote, unchanged since.
            if (local.entries[path] || known[path] !== stored[path]) return;
            store.delete(path);
            changes[path] = undefined;
          });
        });
      };
    });
  }

  // One copy at a time; a save written while one runs is copied by the next, which follows at once.
  // A copy that fails (storage busy) is tried again a few times before the player's progress is said
  // to be at risk. Only the owner copies.
  var copying = false, again = false, failures = 0, idle = [];
  Module.skyhookPersist = function () {
    if (state !== 'owner' && state !== 'leaving') return;
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    copy(function (error) {
      copying = false;
      if (error && error.otherWriter) {
        Module.printErr('[warning] [Store] ' + error.message + ': this tab stops and leaves the saves to it');
        again = false;
        stopHere();
      } else if (error) {
        failures++;
        if (failures === 3) Module.printErr('[error] [Store] The save was not copied to the browser\'s storage: ' + error);
        if (failures < 3) {
          // Still on its way, as far as anyone waiting for it can tell.
          again = true;
          setTimeout(function () {
            again = false;
            Module.skyhookPersist();
          }, 200 * failures);
          return;
        }
      } else {
        failures = 0;
        // How many copies have reached the storage (for the tests: a reload after this keeps them).
        Module.savesCopied = (Module.savesCopied || 0) + 1;
      }
      if (again) {
        again = false;
        return Module.skyhookPersist();
      }
      idle.splice(0).forEach(function (then) { then(); });
    });
  };
  Module.skyhookCopying = function () { return copying || again; };

  function whenCopied(then) {
    if (copying || again) idle.push(then); else then();
  }

  // --- Who owns the folder ---

  var locks = typeof navigator !== 'undefined' && navigator.locks;
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(NAME) : null;
  var me = Math.random().toString(36).slice(2);
  var ownedSince = 0;
  var releaseLock = null;
  var onMessage = {};
  if (channel) channel.onmessage = function (event) {
    var message = event.data || {};
    if (message.from !== me && onMessage[message.what]) onMessage[message.what](message);
  };
  function say(what, extra) {
    if (!channel) return;
    var message = {what: what, from: me};
    for (var key in extra) message[key] = extra[key];
    channel.postMessage(message);
  }

  function own() {
    state = 'owner';
    ownedSince = Date.now();
    if (!locks) say('mine', {since: ownedSince});
    load();
  }

  // The page's notice, and its button: a tab whose game has run reloads to start it again.
  function elsewhere() {
    if (!Module.onProfileElsewhere) return;
    Module.onProfileElsewhere(function () {
      if (!Module.calledRun) return takeOver();
      try {
        sessionStorage.setItem(TAKE_OVER, '1');
      } catch (e) {}
      location.reload();
    });
  }

  // Stops the game here, saves, copies, then lets go.
  function release(then) {
    if (state !== 'owner') return then && then();
    state = 'leaving';
    if (typeof Module._skyhook_stop === 'function' && Module.calledRun) Module._skyhook_stop();
    Module.skyhookPersist();
    whenCopied(function () {
      state = 'released';
      elsewhere();
      if (then) then();
    });
  }

  function stopHere() {
    release(function () {
      if (releaseLock) releaseLock();
    });
  }

  function claim() {
    if (locks) {
      // A moment's wait: a reloaded owner's lock may still be on its way out.
      var waited = new AbortController();
      var timer = setTimeout(function () { waited.abort(); }, 1500);
      locks.request(NAME, {signal: waited.signal}, function () {
        clearTimeout(timer);
        return new Promise(function (resolve) {
          releaseLock = resolve;
          own();
        });
      }).catch(function (error) {
        if (error && error.name === 'AbortError') elsewhere();
        else Module.printErr('[warning] [Store] Cannot tell whether another tab has the game: ' + error);
      });
      return;
    }
    if (!channel) return own();
    // Without locks: whoever owns the folder answers.
    var answered = false;
    onMessage.mine = function () { answered = true; };
    say('anyone');
    setTimeout(function () {
      onMessage.mine = ownerHearsAnother;
      if (answered) elsewhere(); else own();
    }, 600);
  }

  function takeOver() {
    Module.onProfileHere && Module.onProfileHere(true);
    say('release');
    if (locks) {
      locks.request(NAME, function () {
        return new Promise(function (resolve) {
          releaseLock = resolve;
          own();
        });
      });
      return;
    }
    if (!channel) return own();
    // An owner answers at once and says when it has let go; without an answer there is none.
    var answered = false;
    onMessage.releasing = function () { answered = true; };
    onMessage.released = function () {
      onMessage.released = null;
      if (state === 'waiting') own();
    };
    setTimeout(function () {
      if (!answered && state === 'waiting') own();
    }, 1000);
  }

  onMessage.release = function (message) {
    if (state !== 'owner') return;
    say('releasing');
    release(function () {
      if (releaseLock) releaseLock();
      say('released');
    });
  };
  onMessage.anyone = function () {
    if (state === 'owner' || state === 'leaving') say('mine', {since: ownedSince});
  };
  // Two tabs that claimed together: the earlier claim keeps the folder.
  function ownerHearsAnother(message) {
    if (state !== 'owner') return;
    if (message.since < ownedSince || (message.since === ownedSince && message.from < me)) stopHere();
  }
  onMessage.mine = ownerHearsAnother;
})();
