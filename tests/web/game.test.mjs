// The web build in a real Chromium at a phone's landscape viewport, played through the browser's own
// touch input.
import { test, after } from "node:test";
import assert from "node:assert/strict";
import { GamePage, PHONE, launch, newProfile, removeProfile, pictureColours, withGame } from "./support.mjs";
import {
  PLAY_BUTTON, CAMPAIGN_BUTTON, BOOSTS_CONTINUE_BUTTON, PLAY_BUTTON_FACE, CAMPAIGN_BUTTON_FACE, BOOSTS_CONTINUE_FACE,
  RESUME_BUTTON, RESUME_BUTTON_FACE, SETTLE_MS, isBlue, isGreen, waitForScreen, assertLevel1Completed,
} from "./screens.mjs";

const profiles = [];
after(() => profiles.forEach(removeProfile));


function assertNotBlank(colours, what) {
  assert.ok(colours.distinct >= 64 && colours.commonestShare < 0.9,
            `${what} looks blank: ${colours.distinct} colours, the commonest covers ${(colours.commonestShare * 100).toFixed(0)}%`);
}

test("the start screen, the main menu reached by a tap, and a game in play are all drawn", async () => {
  await withGame("", async (game, browser) => {
    await game.waitForFirstFrame();
    await waitForScreen(game, browser, PLAY_BUTTON_FACE, isGreen, "the start screen");
    assertNotBlank(await pictureColours(browser, await game.screenshot("start_screen.png")), "the start screen");

    await game.tapAt(...PLAY_BUTTON);
    await waitForScreen(game, browser, CAMPAIGN_BUTTON_FACE, isBlue, "the main menu after a tap on PLAY");
    assertNotBlank(await pictureColours(browser, await game.screenshot("main_menu.png")), "the main menu");

    await game.goto("?level=1&autoplay&trace");
    await game.waitForFirstFrame();
    await game.waitForEvent("hooked");
    await game.run(1000);
    assertNotBlank(await pictureColours(browser, await game.screenshot("in_play.png")), "the game in play");
  });
});

test("the page keeps the browser's gestures off the game, draws at twice its CSS size at most, and asks to turn a phone held upright", async () => {
  await withGame("", async (game) => {
    await game.waitForFirstFrame();
    const page = game.page;
    const look = () => page.evaluate(() => {
      const shown = (id) => getComputedStyle(document.getElementById(id)).display !== "none";
      const canvas = getComputedStyle(document.getElementById("canvas"));
      const menu = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
      document.getElementById("canvas").dispatchEvent(menu);
      return {
        loading: shown("loading"), turn: shown("turn"),
        touchAction: canvas.touchAction, position: canvas.position,
        overscroll: getComputedStyle(document.body).overscrollBehaviorY,
        userSelect: getComputedStyle(document.body).userSelect,
        menuPrevented: menu.defaultPrevented,
        scrollY: window.scrollY, scale: window.visualViewport.scale,
        canvasSize: [document.getElementById("canvas").clientWidth, document.getElementById("canvas").clientHeight],
        drawnSize: [document.getElementById("canvas").width, document.getElementById("canvas").height],
        viewport: document.querySelector('meta[name="viewport"]').content,
      };
    });
    // A long drag and a long press through the browser's touch input neither scroll nor zoom the page.
    await page.touchscreen.touchStart(600, 300);
    await page.touchscreen.touchMove(600, 40);
    await page.touchscreen.touchMove(100, 40);
    await game.run(800);
    await page.touchscreen.touchEnd();
    const landscape = await look();
    assert.deepEqual(
      { ...landscape, viewport: undefined },
      { loading: false, turn: false, touchAction: "none", position: "fixed", overscroll: "none", userSelect: "none",
        menuPrevented: true, scrollY: 0, scale: 1, canvasSize: [844, 390], drawnSize: [1688, 780], viewport: undefined });
    assert.match(landscape.viewport, /user-scalable=no/);
    assert.match(landscape.viewport, /maximum-scale=1/);

    await page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: false });
    await game.run(SETTLE_MS);
    const portrait = await look();
    await game.screenshot("portrait.png");
    assert.equal(portrait.turn, true, "no hint to turn the phone in portrait");
    assert.deepEqual([portrait.canvasSize, portrait.drawnSize], [[390, 844], [780, 1688]],
                     "the canvas does not follow the rotation at twice its CSS size");
  });
});

test("a game that fails to load says so on the page", async () => {
  const profile = newProfile();
  profiles.push(profile);
  const browser = await launch(profile);
  try {
    const page = (await browser.pages())[0];
    await page.setRequestInterception(true);
    page.on("request", (request) =>
      request.url().endsWith(".wasm")
        ? request.respond({ status: 200, contentType: "application/wasm", body: "not a module" })
        : request.continue());
    const game = new GamePage(page);
    await game.goto("");
    await page.waitForFunction(() => getComputedStyle(document.getElementById("error")).display !== "none",
                               { timeout: 30_000, polling: 100 })
      .catch(() => assert.fail(`no error shown on the page within 30 s; the last console lines:\n${game.tail()}`));
    await game.screenshot("load_failed.png");
    const text = await page.$eval("#error", (e) => e.textContent);
    assert.match(text, /stopped|could not/);
  } finally {
    await browser.close();
  }
});

test("a touch held through the browser throws the line, hooks a platform and vibrates the phone", async () => {
  await withGame("?sandbox&trace", async (game, browser) => {
    await game.waitForFirstFrame();
    // Headless Chromium has no motor: the page's own vibrate is watched instead.
    await game.page.evaluate(() => {
      window.vibrations = [];
      navigator.vibrate = (ms) => window.vibrations.push(ms) > 0;
    });
    // A game opens on the boosts window: go on without one.
    await waitForScreen(game, browser, BOOSTS_CONTINUE_FACE, isGreen, "the boosts window");
    await game.tapAt(...BOOSTS_CONTINUE_BUTTON);
    await game.run(SETTLE_MS);
    const hookedSeen = () => game.lines.some((line) => line.includes('"event":"hooked"'));
    // The first press jumps off the start zone; a hold in the air throws the line.
    for (let round = 0; round < 6 && !hookedSeen(); ++round) {
      await game.page.touchscreen.touchStart(422, 200);
      await game.run(round === 0 ? 150 : 1000);
      if (round === 1) await game.screenshot("touch_hold.png");
      await game.page.touchscreen.touchEnd();
      await game.run(400);
    }
    assert.ok(hookedSeen(), `no "hooked" trace line after six holds; the last console lines:\n${game.tail()}`);
    // The line's bite is a short rumble in the hands.
    const vibrations = await game.page.evaluate(() => window.vibrations);
    assert.ok(vibrations.length >= 1 && vibrations.every((ms) => ms > 0 && ms <= 100), `vibrations: ${vibrations}`);
  });
});

/// The trace's latest frame line.
const lastFrame = (game) => JSON.parse(game.lines.findLast((l) => l.startsWith('{"frame"') && l.includes('"time"')));

/// Into the sandbox past the boosts window, and off the start zone, so a game is in progress.
async function toAGameInProgress(game, browser) {
  await game.waitForFirstFrame();
  await waitForScreen(game, browser, BOOSTS_CONTINUE_FACE, isGreen, "the boosts window");
  await game.tapAt(...BOOSTS_CONTINUE_BUTTON);
  await game.run(SETTLE_MS);
  await game.tapAt(0.5, 0.5);
  await game.run(300);
}

test("a page hidden during a game comes back paused, and a tap on Resume plays on", async () => {
  await withGame("?sandbox&trace", async (game, browser) => {
    await toAGameInProgress(game, browser);
    // Another tab in front hides the game's page, as switching apps or turning the screen off does.
    const other = await browser.newPage();
    await other.bringToFront();
    await game.run(1000);
    assert.equal(await game.page.evaluate(() => document.visibilityState), "hidden");
    await other.close();
    await game.page.bringToFront();
    await game.run(1000);
    assert.equal(await game.page.evaluate(() => document.visibilityState), "visible");
    await waitForScreen(game, browser, RESUME_BUTTON_FACE, isGreen, "the pause overlay");
    await game.screenshot("paused_after_hidden.png");
    const paused = lastFrame(game);
    await game.run(1000);
    const stillPaused = lastFrame(game);
    assert.ok(stillPaused.frame > paused.frame, "no frames drawn after the page came back");
    assert.equal(stillPaused.time, paused.time, "the game went on behind the pause overlay");

    await game.tapAt(...RESUME_BUTTON);
    await game.run(1000);
    assert.ok(lastFrame(game).time > stillPaused.time, `the game did not go on after Resume; the last console lines:\n${game.tail()}`);
  });
});

test("a phone turned upright during a game stops it, and turned back it waits paused", async () => {
  await withGame("?sandbox&trace", async (game, browser) => {
    await toAGameInProgress(game, browser);
    await game.page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: false });
    await game.run(500);
    const turned = lastFrame(game);
    await game.run(1500);
    assert.equal(lastFrame(game).time, turned.time, "the game went on behind the hint to turn the phone");
    await game.page.setViewport(PHONE);
    await waitForScreen(game, browser, RESUME_BUTTON_FACE, isGreen, "the pause overlay");
    const back = lastFrame(game);
    await game.run(1000);
    assert.equal(lastFrame(game).time, back.time, "the game went on behind the pause overlay");
  });
});

test("level 1 played by the autoplayer ends completed, and stays completed, with its ghost, after the browser is killed as the result shows, and a reload", async () => {
  const profile = newProfile();
  profiles.push(profile);
  let browser = await launch(profile);
  try {
    let game = await GamePage.open(browser, "?level=1&autoplay&attempts=20&trace");
    // The browser ends the hard way the moment the result is shown: no time is left for the save.
    const killed = new Promise((resolve) => browser.process().once("exit", resolve));
    const ended = await game.waitForEvent("ended", (e) => e.completed === true, 300_000);
    browser.process().kill("SIGKILL");
    await killed;
    assert.equal(ended.completed, true);
    assert.deepEqual(game.problems, []);

    browser = await launch(profile);
    game = await GamePage.open(browser, "");
    await assertLevel1Completed(game, browser, "level_list_after_kill.png", "after the browser was killed");
    // The level's first completion left its ghost in a file beside the save, copied to storage with it.
    const ghostBytes = () =>
      game.page.evaluate(() => {
        try {
          return FS.stat("/skyhook-data/profile/ghost-level-1.bin").size;
        } catch (e) {
          return 0;
        }
      });
    assert.ok((await ghostBytes()) > 0, "the level's ghost was not kept after the browser was killed");
    await game.reload();
    await assertLevel1Completed(game, browser, "level_list_after_reload.png", "after a reload");
    assert.ok((await ghostBytes()) > 0, "the level's ghost was not kept after a reload");
    assert.deepEqual(game.problems, [], "the page logged errors or failed to load something");
  } finally {
    await browser.close().catch(() => {});
  }
});
