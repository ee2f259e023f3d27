// The web build in a real Chromium at a phone's landscape viewport, played through the browser's own
// touch input.
import { test, after } from "node:test";
import assert from "node:assert/strict";
import { GamePage, PHONE, launch, newProfile, removeProfile, pictureColours } from "./support.mjs";

// Where the buttons are, as shares of the landscape viewport.
const PLAY_BUTTON = [0.5, 0.648];
const CAMPAIGN_BUTTON = [0.628, 0.555];
const BOOSTS_CONTINUE_BUTTON = [0.5, 0.796];
// Inside level 1's and level 2's entries on the campaign's level list.
const LEVEL_1_ENTRY = { x0: 0.3, y0: 0.27, x1: 0.45, y1: 0.34 };
const LEVEL_2_ENTRY = { x0: 0.3, y0: 0.52, x1: 0.37, y1: 0.58 };
// Windows fade in; give the interface time to settle before a picture or the next tap.
const SETTLE_MS = 1500;

const profiles = [];
after(() => profiles.forEach(removeProfile));

async function withGame(query, body, profile = newProfile()) {
  profiles.push(profile);
  const browser = await launch(profile);
  try {
    const game = await GamePage.open(browser, query);
    await body(game, browser);
    assert.deepEqual(game.problems, [], "the page logged errors or failed to load something");
  } finally {
    await browser.close();
  }
}

function assertNotBlank(colours, what) {
  assert.ok(colours.distinct >= 64 && colours.commonestShare < 0.9,
            `${what} looks blank: ${colours.distinct} colours, the commonest covers ${(colours.commonestShare * 100).toFixed(0)}%`);
}

const isBlue = ([r, g, b]) => b > r + 50 && b > g + 10;
const isGold = ([r, g, b]) => r > 150 && r > b + 60 && g > b + 20;

async function openLevelList(game) {
  await game.waitForFirstFrame();
  await game.run(SETTLE_MS);
  await game.tapAt(...PLAY_BUTTON);
  await game.run(SETTLE_MS);
  await game.tapAt(...CAMPAIGN_BUTTON);
  await game.run(SETTLE_MS);
}

test("the start screen, the main menu reached by a tap, and a game in play are all drawn", async () => {
  await withGame("", async (game, browser) => {
    await game.waitForFirstFrame();
    await game.run(SETTLE_MS);
    assertNotBlank(await pictureColours(browser, await game.screenshot("start_screen.png")), "the start screen");

    await game.tapAt(...PLAY_BUTTON);
    await game.run(SETTLE_MS);
    const menu = await game.screenshot("main_menu.png");
    assertNotBlank(await pictureColours(browser, menu), "the main menu");
    const campaign = { x0: 0.58, y0: 0.5, x1: 0.68, y1: 0.6 };
    assert.ok(isBlue((await pictureColours(browser, menu, campaign)).mean),
              "the tap on PLAY did not lead to the main menu (no blue Campaign button)");

    await game.goto("?level=1&autoplay");
    await game.waitForFirstFrame();
    await game.run(3000);
    assertNotBlank(await pictureColours(browser, await game.screenshot("in_play.png")), "the game in play");
  });
});

test("the page keeps the browser's gestures off the game, and asks to turn a phone held upright", async () => {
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
        menuPrevented: true, scrollY: 0, scale: 1, canvasSize: [844, 390], viewport: undefined });
    assert.match(landscape.viewport, /user-scalable=no/);
    assert.match(landscape.viewport, /maximum-scale=1/);

    await page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: false });
    await game.run(SETTLE_MS);
    const portrait = await look();
    await game.screenshot("portrait.png");
    assert.equal(portrait.turn, true, "no hint to turn the phone in portrait");
    assert.deepEqual(portrait.canvasSize, [390, 844], "the canvas does not follow the rotation");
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

test("a touch held through the browser throws the line and hooks a platform", async () => {
  await withGame("?sandbox&trace", async (game) => {
    await game.waitForFirstFrame();
    await game.run(SETTLE_MS);
    // A game opens on the boosts window: go on without one.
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
  });
});

async function assertLevel1Completed(game, browser, picture, when) {
  await openLevelList(game);
  const levels = await game.screenshot(picture);
  assert.ok(isGold((await pictureColours(browser, levels, LEVEL_1_ENTRY)).mean), `level 1 is not shown completed ${when}`);
  assert.ok(isBlue((await pictureColours(browser, levels, LEVEL_2_ENTRY)).mean), `level 2 is not open ${when}`);
}

test("level 1 played by the autoplayer ends completed, and stays completed after a killed browser and a reload", async () => {
  const profile = newProfile();
  profiles.push(profile);
  let browser = await launch(profile);
  try {
    let game = await GamePage.open(browser, "?level=1&autoplay&attempts=20&trace");
    const ended = await game.waitForEvent("ended", (e) => e.completed === true, 300_000);
    assert.equal(ended.completed, true);
    // Give the save a moment to reach the browser's storage, then end the browser the hard way.
    await game.run(2000);
    assert.deepEqual(game.problems, []);
    browser.process().kill("SIGKILL");
    await new Promise((resolve) => browser.process().once("exit", resolve));

    browser = await launch(profile);
    game = await GamePage.open(browser, "");
    await assertLevel1Completed(game, browser, "level_list_after_kill.png", "after the browser was killed");
    await game.reload();
    await assertLevel1Completed(game, browser, "level_list_after_reload.png", "after a reload");
    assert.deepEqual(game.problems, [], "the page logged errors or failed to load something");
  } finally {
    await browser.close().catch(() => {});
  }
});
