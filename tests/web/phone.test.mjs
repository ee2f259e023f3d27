// The game on a phone's screen: at its landscape sizes every button a player can press takes presses
// on at least 44x44 CSS px, measured through the game's own hit testing, and a tap just beside the
// pause button pauses rather than throwing the line; the picture is drawn within a pixel budget, and
// the settings trade its sharpness for steadier frames.
import { test, after } from "node:test";
import assert from "node:assert/strict";
import { GamePage, PHONE, launch, newProfile, removeProfile } from "./support.mjs";

const FINGER = 44;
const SETTLE_MS = 1500;
const profiles = [];
after(() => profiles.forEach(removeProfile));

/// The game in a new profile at `viewport`; `beforeLoad(page)` runs before the page is opened, and
/// `body` gets it once the first frame is drawn (at once with `firstFrame: false`).
async function withPhone(viewport, body, { beforeLoad, query = "?trace", firstFrame = true } = {}) {
  const profile = newProfile();
  profiles.push(profile);
  const browser = await launch(profile);
  try {
    const page = (await browser.pages())[0];
    await page.setViewport(viewport);
    if (beforeLoad) await beforeLoad(page);
    const game = new GamePage(page);
    await game.goto(query);
    if (firstFrame) await game.waitForFirstFrame();
    await body(game);
    assert.deepEqual(game.problems, [], "the page logged errors or failed to load something");
  } finally {
    await browser.close();
  }
}

/// The buttons a press can reach now: their drawings and pointer areas in CSS px ({x, y, w, h}),
/// each checked through the game's hit testing at its middle.
async function pressableButtons(game) {
  return game.page.evaluate(() => {
    const rect = ([x, y, w, h]) => ({ x, y, w, h });
    const target = (x, y) => Module.UTF8ToString(Module._skyhook_press_target(x, y));
    return JSON.parse(Module.UTF8ToString(Module._skyhook_pointer_areas()))
      .map((a) => ({ name: a.name, drawn: rect(a.drawn), area: rect(a.area) }))
      .filter((a) => target(a.drawn.x + a.drawn.w / 2, a.drawn.y + a.drawn.h / 2) === a.name);
  });
}

async function pressTargetAt(game, x, y) {
  return game.page.evaluate((x, y) => Module.UTF8ToString(Module._skyhook_press_target(x, y)), x, y);
}

/// Waits until a button of this name can be pressed; returns it.
async function waitForButton(game, name, settleMs = SETTLE_MS, timeoutMs = 20_000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const found = (await pressableButtons(game)).find((b) => b.name === name);
    if (found) {
      await game.run(settleMs);  // a window fading in takes no presses until it is whole
      return found;
    }
    if (Date.now() > end) assert.fail(`no pressable ${name} within ${timeoutMs / 1000} s; the last console lines:\n${game.tail()}`);
    await game.run(200);
  }
}

/// Taps the middle of a button through the browser's touch input.
async function tapButton(game, name) {
  const button = await waitForButton(game, name);
  await game.page.touchscreen.tap(Math.round(button.drawn.x + button.drawn.w / 2), Math.round(button.drawn.y + button.drawn.h / 2));
  await game.run(SETTLE_MS);
}

/// Every pressable button on the screen now has a pointer area of at least 44x44 CSS px on the
/// screen, and presses just inside each edge of it reach that button unless another button is drawn there.
async function assertFingerSized(game, viewport, screen) {
  const buttons = await pressableButtons(game);
  assert.ok(buttons.length > 0, `no buttons on ${screen}`);
  const drawnAt = (x, y) => buttons.find((b) => x >= b.drawn.x && x <= b.drawn.x + b.drawn.w && y >= b.drawn.y && y <= b.drawn.y + b.drawn.h);
  const small = [];
  for (const b of buttons) {
    const x0 = Math.max(b.area.x, 0), y0 = Math.max(b.area.y, 0);
    const x1 = Math.min(b.area.x + b.area.w, viewport.width), y1 = Math.min(b.area.y + b.area.h, viewport.height);
    if (x1 - x0 < FINGER - 0.5 || y1 - y0 < FINGER - 0.5)
      small.push(`${b.name}: ${(x1 - x0).toFixed(1)}x${(y1 - y0).toFixed(1)} (drawn ${b.drawn.w.toFixed(1)}x${b.drawn.h.toFixed(1)})`);
    const cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    for (const [x, y] of [[x0 + 1, cy], [x1 - 1, cy], [cx, y0 + 1], [cx, y1 - 1]]) {
      const other = drawnAt(x, y);
      if (other && other.name !== b.name) continue;
      const got = await pressTargetAt(game, x, y);
      if (got !== b.name) small.push(`${b.name}: a press at (${x.toFixed(1)}, ${y.toFixed(1)}) goes to "${got}"`);
    }
  }
  assert.deepEqual(small, [], `buttons smaller than a fingertip on ${screen} at ${viewport.width}x${viewport.height}`);
  return buttons;
}

for (const size of [{ width: 740, height: 360 }, { width: 844, height: 390 }]) {
  const viewport = { ...PHONE, ...size };
  test(`at ${size.width}x${size.height} every button of the menus, the boosts window and the game takes a fingertip`, async () => {
    await withPhone(viewport, async (game) => {
      await waitForButton(game, "StartButton");
      await assertFingerSized(game, viewport, "the start screen");
      await tapButton(game, "StartButton");
      await waitForButton(game, "CampaignButton");
      const menu = await assertFingerSized(game, viewport, "the main menu");
      // The top bar's panels: tall enough to tap, on the screen.
      for (const name of ["LivesPanel", "ArtifactsPanel", "GemsPanel"])
        assert.ok(menu.some((b) => b.name === name), `no ${name} to tap on the main menu`);
      for (const [open, screen, back] of [["SettingsButton", "DrawingToggleButton", "BackButton"],
                                          ["CampaignButton", "LevelUIButton", "BackButton"],
                                          ["ShopButton", "ShopTypeButton1", "BackButton"],
                                          ["SkillsButton", "DrawNewSkillButton", "BackButton"]]) {
        await tapButton(game, open);
        await waitForButton(game, screen);
        await assertFingerSized(game, viewport, `the screen opened by ${open}`);
        await tapButton(game, back);
        await waitForButton(game, "CampaignButton");
      }

      await game.goto("?sandbox&trace");
      await game.waitForFirstFrame();
      await waitForButton(game, "ContinueButton");
      await assertFingerSized(game, viewport, "the boosts window");
      await tapButton(game, "ContinueButton");
      // Off the start zone: the pause button shows once a game is in progress. The jump falls into
      // the water within seconds: measure at once.
      await game.page.touchscreen.tap(Math.round(viewport.width / 2), Math.round(viewport.height / 2));
      const pause = await waitForButton(game, "PauseButton", 0);
      await assertFingerSized(game, viewport, "the game in play");
      // Kept in the top-right corner, clear of the middle of the screen where the thumb holds.
      assert.ok(pause.area.y + pause.area.h <= viewport.height / 3 && pause.area.x >= viewport.width * 0.8,
                `the pause button's area reaches into the play: ${JSON.stringify(pause.area)}`);

      // A tap 7 px beside the pause button's drawing (where it once threw the line) pauses the game.
      const throwsBefore = game.lines.filter((l) => l.includes('"event":"hooked"')).length;
      await game.page.touchscreen.tap(Math.round(pause.drawn.x - 7), Math.round(pause.drawn.y + pause.drawn.h / 2));
      await waitForButton(game, "ResumeButton");
      assert.equal(game.lines.filter((l) => l.includes('"event":"hooked"')).length, throwsBefore,
                   "the tap beside the pause button threw the line and hooked");
      await assertFingerSized(game, viewport, "the pause overlay");
      await game.screenshot(`targets_paused_${size.width}x${size.height}.png`);
    });
  });
}

test("on a screen as wide as a desktop's, buttons take presses on their drawings only", async () => {
  const viewport = { width: 1280, height: 720, deviceScaleFactor: 1, isMobile: false, hasTouch: false, isLandscape: true };
  await withPhone(viewport, async (game) => {
    await waitForButton(game, "StartButton");
    for (const b of await pressableButtons(game)) assert.deepEqual(b.area, b.drawn, `${b.name} is widened on a wide screen`);
  });
});

test("the picture is drawn at twice the CSS size at most, and Smoother on the settings draws one pixel per CSS pixel, kept after a reload", async () => {
  const viewport = PHONE;
  await withPhone(viewport, async (game) => {
    const drawn = () => game.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(await drawn(), [1688, 780]);
    await tapButton(game, "StartButton");
    await tapButton(game, "SettingsButton");
    const toggle = await waitForButton(game, "DrawingToggleButton");
    const copied = await game.page.evaluate(() => window.Module.savesCopied ?? 0);
    await tapButton(game, "DrawingToggleButton");
    assert.deepEqual(await drawn(), [844, 390], "Smoother did not draw fewer pixels");
    await game.screenshot("settings_smoother.png");
    // The game still lays out and hit tests in the new size: the same button, in the same CSS place.
    const again = await waitForButton(game, "DrawingToggleButton", 0);
    for (const key of ["x", "y", "w", "h"]) assert.ok(Math.abs(again.drawn[key] - toggle.drawn[key]) < 1, `the button moved: ${key}`);
    // Kept like every setting: once it is in the browser's storage, a reload draws smoother still.
    await game.page.waitForFunction((before) => (window.Module.savesCopied ?? 0) > before, { timeout: 30_000, polling: 100 }, copied);
    await game.reload();
    await game.waitForFirstFrame();
    await game.run(500);
    assert.deepEqual(await drawn(), [844, 390], "the choice was not kept");
  });
});

test("a slow first visit shows the title over a bar of every file's bytes as a percentage, 100 only once all are in", async () => {
  const finished = new Set();
  const slowNetwork = async (page) => {
    const cdp = await page.createCDPSession();
    await cdp.send("Network.enable");
    // About 2 MB over 8 Mbit/s: a few seconds of loading to watch.
    await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 40, downloadThroughput: 1_000_000, uploadThroughput: 500_000 });
    const names = new Map();
    // By the files' plain names: the build's carry their content's hash (skyhook.0123456789.wasm).
    cdp.on("Network.requestWillBeSent", (e) =>
      names.set(e.requestId, new URL(e.request.url).pathname.slice(1).replace(/\.[0-9a-f]{10}(\.[a-z]+)$/, "$1")));
    cdp.on("Network.loadingFinished", (e) => finished.add(names.get(e.requestId)));
  };
  await withPhone(PHONE, async (game) => {
    const page = game.page;
    const seen = [];
    let picture = false;
    for (const end = Date.now() + 120_000; Date.now() < end;) {
      const state = await page.evaluate(() => ({
        text: document.getElementById("percent").textContent,
        width: document.getElementById("loaded").style.width,
        title: document.querySelector("#loading img").complete && document.querySelector("#loading img").naturalWidth > 0,
        drawn: !!window.Module?.skyhook,
      }));
      if (state.drawn) break;
      const share = parseInt(state.text, 10);
      if (!Number.isNaN(share)) {
        seen.push({ share, done: ["skyhook.js", "skyhook.wasm", "skyhook.data"].every((f) => finished.has(f)), title: state.title });
        assert.equal(state.width, `${share}%`, "the bar and its number disagree");
        if (!picture && share >= 30 && share <= 80) {
          picture = true;
          await game.screenshot("loading.png");
        }
      }
      await game.run(100);
    }
    await game.waitForFirstFrame();
    assert.ok(seen.some((s) => s.share > 0 && s.share < 100), `no share between 0 and 100 was shown: ${JSON.stringify(seen.slice(0, 5))}`);
    for (let i = 1; i < seen.length; ++i) assert.ok(seen[i].share >= seen[i - 1].share, "the bar went back");
    assert.ok(seen.filter((s) => s.share === 100).every((s) => s.done), "100% was shown before every file was in");
    assert.ok(seen.some((s) => s.share > 0 && s.title), "no title over the bar");
    assert.ok(picture, "no picture of the bar half way");
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById("loading")).display), "none",
                 "the bar stays over the first frame");
  }, { beforeLoad: slowNetwork, query: "", firstFrame: false });
});

test("with a notch and a home indicator's insets, no button lies in them, on the menus or in play", async () => {
  const viewport = PHONE;
  const insets = { top: 0, left: 47, bottom: 21, right: 47 };
  // Chromium's own override of env(safe-area-inset-*), as a phone with a notch reports them.
  const notch = async (page) => (await page.createCDPSession()).send("Emulation.setSafeAreaInsetsOverride", { insets });
  await withPhone(viewport, async (game) => {
    assert.deepEqual(await game.page.evaluate(() => Module.skyhookInsets()), [insets.top, insets.right, insets.bottom, insets.left]);
    const safe = { x0: insets.left, y0: insets.top, x1: viewport.width - insets.right, y1: viewport.height - insets.bottom };
    const assertInside = async (screen) => {
      const buttons = await pressableButtons(game);
      assert.ok(buttons.length > 0, `no buttons on ${screen}`);
      const outside = [];
      for (const b of buttons)
        for (const [what, r] of [["drawn", b.drawn], ["pointer area", b.area]])
          if (r.x < safe.x0 - 0.5 || r.y < safe.y0 - 0.5 || r.x + r.w > safe.x1 + 0.5 || r.y + r.h > safe.y1 + 0.5)
            outside.push(`${b.name} (${what}): ${[r.x, r.y, r.w, r.h].map((v) => v.toFixed(1)).join(", ")}`);
      assert.deepEqual(outside, [], `buttons in the insets on ${screen}`);
    };
    await waitForButton(game, "StartButton");
    await assertInside("the start screen");
    await tapButton(game, "StartButton");
    await waitForButton(game, "CampaignButton");
    await assertInside("the main menu");
    await game.screenshot("safe_area_main_menu.png");
    await tapButton(game, "SettingsButton");
    await waitForButton(game, "DrawingToggleButton");
    await assertInside("the settings");
    await tapButton(game, "BackButton");

    await game.goto("?sandbox&trace");
    await game.waitForFirstFrame();
    await waitForButton(game, "ContinueButton");
    await assertInside("the boosts window");
    await tapButton(game, "ContinueButton");
    await game.page.touchscreen.tap(Math.round(viewport.width / 2), Math.round(viewport.height / 2));
    await waitForButton(game, "PauseButton", 0);
    await assertInside("the game in play");
    await game.screenshot("safe_area_in_play.png");
  }, { beforeLoad: notch });
});
