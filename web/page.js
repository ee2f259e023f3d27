// The page around the game: the command line from the query string, console output, the loading and
// error notices, and no browser gesture taking over a hold.
(function (global) {
  "use strict";

  // Only these flags may come from a link; anything else in the query is dropped, so a link can never
  // name a file or folder for the game.
  var FLAGS = ["level", "free-run", "sandbox", "seed", "autoplay", "autoplay-skill", "attempts", "fps",
               "debug-physics", "frames", "frame-rate"];

  function argumentsFrom(search) {
    var args = [];
    var seen = {};
    new URLSearchParams(search).forEach(function (value, key) {
      if (seen[key]) return;
      if (key === "trace") {
        seen[key] = true;
        args.push("--trace", "/dev/stdout");
        return;
      }
      if (FLAGS.indexOf(key) < 0) return;
      seen[key] = true;
      args.push("--" + key);
      // A value that looks like a flag would be read as one.
      if (value !== "" && value.charAt(0) !== "-") args.push(value);
    });
    return args;
  }

  var page = { argumentsFrom: argumentsFrom };
  global.skyhookPage = page;
  if (typeof document === "undefined") return;  // loaded by the page's own tests

  function notice(id) { return document.getElementById(id); }

  page.fail = function (text) {
    var error = notice("error");
    error.textContent = text;
    error.style.display = "block";
    notice("loading").style.display = "none";
  };

  function stopGesture(event) { event.preventDefault(); }
  document.addEventListener("contextmenu", stopGesture);
  document.addEventListener("gesturestart", stopGesture);
  document.addEventListener("dblclick", stopGesture);
  document.addEventListener("touchmove", stopGesture, { passive: false });

  var canvas = notice("canvas");
  canvas.addEventListener("pointerdown", function () { canvas.focus(); });

  var Module = {
    arguments: argumentsFrom(global.location.search),
    canvas: canvas,
    print: function (line) { console.log(line); },
    // The game's log lines say their level; only errors show red in the browser's console.
    printErr: function (line) {
      if (/^\[info\]/.test(line)) console.info(line);
      else if (/^\[warning\]/.test(line)) console.warn(line);
      else console.error(line);
    },
    // The bar below tells how far the files are (loadGame listens here), not the loader's own words.
    setStatus: function () {},
    onAbort: function (what) {
      page.fail("The game stopped" + (what ? ": " + what : "") + ". Reload the page to try again.");
    },
  };
  global.Module = Module;

  // The build's files carry their content's hash in their names (web/version.mjs); the loader asks for
  // them by their plain ones. A service worker keeps them, so the game opens offline and at once.
  var files = global.skyhookFiles || {};
  Module.locateFile = function (name, prefix) { return (prefix || "") + (files[name] || name); };

  // Browsers let sound start only from a gesture they count as one (a pointer or touch let go, a click,
  // a key), not a touch going down; SDL's own resume listens to the latter. Every such gesture resumes
  // the game's audio while the browser keeps it suspended (a phone also suspends it in the background).
  function resumeAudio() {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state !== "running" && context.state !== "closed") context.resume();
  }
  ["pointerup", "touchend", "click", "keydown"].forEach(function (name) {
    document.addEventListener(name, resumeAudio, { capture: true, passive: true });
  });

  // On a phone the first gesture takes the whole screen and holds it sideways, where the browser lets
  // it (an installed app is full screen already; a browser may refuse the lock).
  var fullScreenAsked = false;
  function takeTheScreen() {
    var root = document.documentElement;
    if (fullScreenAsked || document.fullscreenElement || !root.requestFullscreen) return;
    if (!global.matchMedia("(pointer: coarse)").matches || global.matchMedia("(display-mode: fullscreen)").matches) return;
    fullScreenAsked = true;
    root.requestFullscreen({ navigationUI: "hide" }).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock("landscape");
    }).catch(function () {});
  }
  ["pointerup", "touchend", "click"].forEach(function (name) {
    document.addEventListener(name, takeTheScreen, { capture: true, passive: true });
  });

  // The back gesture comes to the game first, through a history entry of the page's own: it closes a
  // window, pauses a game, and with nothing left to close the game sends the page back (LeaveApp).
  // (Made at the first gesture: browsers skip entries a page adds without one.)
  var leaving = false, entryMade = false;
  function makeEntry() {
    if (entryMade || !global.history || !global.history.pushState) return;
    entryMade = true;
    global.history.pushState({ skyhook: true }, "");
    global.addEventListener("popstate", function () {
      if (leaving) return;
      global.history.pushState({ skyhook: true }, "");
      ["keydown", "keyup"].forEach(function (type) {
        canvas.dispatchEvent(new KeyboardEvent(type, { key: "Escape", code: "Escape", keyCode: 27, which: 27, bubbles: true }));
      });
    });
  }
  ["pointerup", "touchend", "click", "keydown"].forEach(function (name) {
    document.addEventListener(name, makeEntry, { capture: true, passive: true });
  });
  Module.skyhookLeave = function () {
    leaving = true;
    global.history.go(-2);
  };

  // One tab has the player's data (src/engine/host/web/pre.js); any other says so, and its button takes
  // the game over: the other tab stops and saves, then this one starts.
  Module.onProfileElsewhere = function (takeOver) {
    var box = notice("elsewhere");
    var button = notice("take-over");
    notice("loading").style.display = "none";
    box.style.display = "flex";
    button.disabled = false;
    button.onclick = function () {
      button.disabled = true;
      takeOver();
    };
  };
  Module.onProfileHere = function () {
    notice("elsewhere").style.display = "none";
    if (!Module.skyhook) notice("loading").style.display = "block";
  };
  // The safe-area insets in CSS px (top, right, bottom, left), read again when the screen turns or
  // the page is resized, for the game's interface to keep inside.
  (function watchSafeArea() {
    var probe = notice("safe-area"), insets = [0, 0, 0, 0];
    function read() {
      var style = getComputedStyle(probe);
      insets = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft].map(function (v) {
        return parseFloat(v) || 0;
      });
    }
    read();
    global.addEventListener("resize", read);
    Module.skyhookInsets = function () { return insets; };
  })();

  // The game's files, fetched here rather than by the game's loader, so one bar covers what the first
  // frame waits for: the code, the program (compiled as it comes in) and the data the start screen
  // reads. The code and the program come first, side by side; the data is asked for (by its own loader,
  // skyhook-data.js) once the program is in, so the program is started while it comes. Their sizes come
  // with the page (web/version.mjs). What the start screen does not read (later.data, with its loader
  // later.js) is fetched once it is shown; the game takes it as it comes. The service worker is asked to
  // keep the build after that, so it copies what the browser has just received rather than fetching it
  // all a second time.
  (function loadGame() {
    var bar = notice("loaded"), percent = notice("percent"), loading = notice("loading");
    var sizes = global.skyhookSizes || {}, received = {};
    function show() {
      // The data's loader counts what it has received of it.
      var downloads = Module.dataFileDownloads || {};
      for (var url in downloads) if (/skyhook(\.[0-9a-f]{10})?\.data$/.test(url)) received["skyhook.data"] = downloads[url].loaded;
      var total = 0, got = 0;
      for (var name in sizes) {
        total += sizes[name];
        got += Math.min(received[name] || 0, sizes[name]);
      }
      if (total <= 0) return;
      var share = Math.floor((100 * got) / total);
      bar.style.width = share + "%";
      percent.textContent = share + "%";
      loading.setAttribute("aria-valuenow", String(share));
    }
    Module.setStatus = show;
    // A file's body, its bytes counted as they arrive (decompressed, as the sizes are); `nearly` is
    // called once all but its last `NEARLY` bytes are in, or at its end.
    var NEARLY = 64 * 1024;
    function counted(name, response, nearly) {
      if (!response.ok) throw new Error(name + ": HTTP " + response.status);
      var reader = response.body.getReader();
      received[name] = 0;
      return new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (part) {
            if (part.done) {
              if (nearly) nearly();
              return controller.close();
            }
            received[name] += part.value.byteLength;
            if (nearly && received[name] >= (sizes[name] || 0) - NEARLY) nearly();
            show();
            controller.enqueue(part.value);
          });
        },
      });
    }
    function fetchCounting(name) {
      return fetch(Module.locateFile(name)).then(function (response) {
        return new Response(counted(name, response)).arrayBuffer();
      });
    }
    function failed() { page.fail("The game could not be loaded."); }

    show();
    var programNearlyIn;
    var programNearly = new Promise(function (resolve) { programNearlyIn = resolve; });
    // Compiled while it downloads.
    var program = fetch(Module.locateFile("skyhook.wasm")).then(function (response) {
      var body = new Response(counted("skyhook.wasm", response, programNearlyIn), { headers: { "Content-Type": "application/wasm" } });
      if (WebAssembly.compileStreaming) return WebAssembly.compileStreaming(body);
      return body.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
    });
    program.catch(failed);
    var packages = {};
    Module.getPreloadedPackage = function (name) {
      var plain = name.replace(/\.[0-9a-f]{10}(\.data)$/, "$1");
      var bytes = packages[plain] || null;
      delete packages[plain];
      return bytes;
    };
    function run(code) {
      var script = document.createElement("script");
      script.text = new TextDecoder().decode(code);
      document.body.appendChild(script);
    }
    // The data's loader asks for the data as the last of the program comes, so the link stays busy; the
    // program starts (and waits for the data it asked for) only after the loader has run.
    var dataAsked = Promise.all([fetchCounting("skyhook-data.js"), programNearly]).then(function (both) { run(both[0]); });
    dataAsked.catch(failed);
    Module.instantiateWasm = function (imports, done) {
      Promise.all([program, dataAsked]).then(function (both) {
        return WebAssembly.instantiate(both[0], imports).then(function (instance) { done(instance, both[0]); });
      }).catch(failed);
      return {};
    };
    fetchCounting("skyhook.js").then(run, failed);

    function keepForOffline() {
      if (!("serviceWorker" in navigator) || !global.isSecureContext || !files["skyhook.wasm"]) return;
      navigator.serviceWorker.register("sw.js").catch(function (error) {
        console.warn("[warning] [Page] The game cannot be kept for offline play: " + error);
      });
    }
    Module.onFirstFrame = function () {
      var fetchWhole = function (name) {
        return fetch(Module.locateFile(name)).then(function (response) {
          if (!response.ok) throw new Error(name + ": HTTP " + response.status);
          return response.arrayBuffer();
        });
      };
      Promise.all([fetchWhole("later.data"), fetchWhole("later.js")]).then(function (both) {
        packages["later.data"] = both[0];
        // Its loader puts the files in place at once when the game is running, as it is here.
        run(both[1]);
        Module._skyhook_assets_arrived();
      }).catch(function (error) {
        console.warn("[warning] [Page] Some of the game's sounds and pictures could not be loaded: " + error);
      }).then(keepForOffline);
    };
  })();

  // The engine sets Module.skyhook once the first frame is drawn.
  (function waitForFirstFrame() {
    if (Module.skyhook) {
      notice("loading").style.display = "none";
      canvas.focus();
      return;
    }
    global.requestAnimationFrame(waitForFirstFrame);
  })();
})(this);
