// Runs in the page before the game starts (linked in as the program's pre-js).
//
// The player's data folder lives in the browser's IndexedDB: it is read into memory before main runs,
// and copied back after every save the game writes (Module.skyhookPersist, called by the engine).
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
  Module.preRun = Module.preRun || [];
  if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
  Module.preRun.push(function () {
    FS.mkdir(FOLDER);
    FS.mount(IDBFS, {}, FOLDER);
    ENV.SKYHOOK_DATA_DIR = FOLDER + '/profile';
    addRunDependency('skyhook-saves');
    FS.syncfs(true, function (error) {
      // Without the browser's storage (a private window may refuse it) the game still runs; its
      // progress then lasts as long as the page.
      if (error) Module.printErr('[warning] [Store] The browser keeps no saves here: ' + error);
      removeRunDependency('skyhook-saves');
    });
  });

  // One copy at a time; a save written while one runs is copied by the next, which follows at once.
  // A copy that fails (storage busy, a file gone between listing and reading) is tried again a few
  // times before the player's progress is said to be at risk.
  var copying = false, again = false, failures = 0;
  Module.skyhookPersist = function () {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) {
        failures++;
        if (failures === 3) Module.printErr('[error] [Store] The save was not copied to the browser\'s storage: ' + error);
        if (failures < 3) {
          setTimeout(Module.skyhookPersist, 200 * failures);
          return;
        }
      } else {
        failures = 0;
        // How many copies have reached the storage (for the tests: a reload after this keeps them).
        Module.savesCopied = (Module.savesCopied || 0) + 1;
      }
      if (again) {
        again = false;
        Module.skyhookPersist();
      }
    });
  };
})();
