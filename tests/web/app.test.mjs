// The page as a phone app: installable, kept for offline play and replaced by a new build, sound that
// starts with a tap, a phone held upright that only waits.
import { test, after } from "node:test";
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { GamePage, PHONE, launch, newProfile, removeProfile, pictureColours, storedFiles, withGame } from "./support.mjs";
import {
  PLAY_BUTTON, PLAY_BUTTON_FACE, CAMPAIGN_BUTTON_FACE, BOOSTS_CONTINUE_FACE, RESUME_BUTTON_FACE, SETTLE_MS, isBlue,
  isGreen, waitForScreen,
} from "./screens.mjs";
import { startServer } from "../../web/serve.mjs";
import { version } from "../../web/version.mjs";

const profiles = [];
const folders = [];
const servers = [];
after(async () => {
  // A server left running would keep this file's tests from ever ending.
  await Promise.all(servers.map((stop) => stop()));
  profiles.forEach(removeProfile);
  folders.forEach((f) => rmSync(f, { recursive: true, force: true }));
});

/// A copy of the build on a server of its own, which the test may stop or give a new build.
async function ownServer() {
  const build = process.env.SKYHOOK_WEB_BUILD;
  if (!build) throw new Error("SKYHOOK_WEB_BUILD is not set: run the browser tests through tests/web/run");
  const dir = mkdtempSync(path.join(os.tmpdir(), "skyhook-web-build-"));
  folders.push(dir);
  cpSync(build, dir, { recursive: true });
  const server = await startServer({ dir, address: "127.0.0.1", port: 0 });
  let stopped;
  const stop = () => (stopped ??= new Promise((resolve) => {
    server.closeAllConnections();
    server.close(resolve);
  }));
  servers.push(stop);
  return { dir, url: `http://127.0.0.1:${server.address().port}/`, stop };
}

/// Waits until the service worker controls the page and has kept the build `name` (and only it).
async function waitUntilKept(game, name) {
  await game.page.waitForFunction(async (name) => navigator.serviceWorker.controller !== null &&
                                    JSON.stringify(await caches.keys()) === JSON.stringify([name]),
                                  { timeout: 60_000, polling: 200 }, name)
    .catch(async () => assert.fail(`the build ${name} was not kept; kept: ${await game.page.evaluate(() => caches.keys())}`));
}

// The "Quit the game?" question's Quit button.
const QUIT_BUTTON = [0.581, 0.666];
const QUIT_BUTTON_FACE = { x0: 0.54, y0: 0.64, x1: 0.62, y1: 0.69 };

const buildOf = (dir) => readFileSync(path.join(dir, "sw.js"), "utf8").match(/const BUILD = "([^"]+)"/)[1];

/// Runs `body(game, browser, served)` on the game opened from a server of its own (ownServer).
async function withServedGame(body) {
  const served = await ownServer();
  const profile = newProfile();
  profiles.push(profile);
  const browser = await launch(profile);
  try {
    const game = new GamePage((await browser.pages())[0]);
    await game.page.setViewport(PHONE);
    await game.page.goto(served.url, { waitUntil: "load" });
    await game.waitForFirstFrame();
    await body(game, browser, served);
    assert.deepEqual(game.problems, [], "the page logged errors or failed to load something");
  } finally {
    await browser.close();
  }
}

test("the game installs as an app, and opens and plays with the server stopped", async () => {
  await withServedGame(async (game, browser, served) => {
    await waitUntilKept(game, buildOf(served.dir));
    const cdp = await game.page.createCDPSession();
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, [], "Chromium would not install the game");
    const manifest = await (await fetch(served.url + "manifest.webmanifest")).json();
    assert.deepEqual([manifest.display, manifest.orientation], ["fullscreen", "landscape"]);

    await served.stop();
    await game.reload();
    await game.waitForFirstFrame();
    await waitForScreen(game, browser, PLAY_BUTTON_FACE, isGreen, "the start screen with the server stopped");
    await game.screenshot("offline_start_screen.png");
    await game.tapAt(...PLAY_BUTTON);
    await waitForScreen(game, browser, CAMPAIGN_BUTTON_FACE, isBlue, "the main menu with the server stopped");
  });
});

test("a new build served is what the next visit opens, and the save is still there", async () => {
  await withServedGame(async (game, browser, served) => {
    await waitForScreen(game, browser, PLAY_BUTTON_FACE, isGreen, "the start screen");
    const first = buildOf(served.dir);
    await waitUntilKept(game, first);
    const store = "/skyhook-data/profile/profile.store";
    // Sent to the background, the game saves.
    const front = await browser.newPage();
    await front.bringToFront();
    await game.run(500);
    await front.close();
    await game.page.bringToFront();
    await game.page.waitForFunction(() => window.Module.savesCopied > 0, { timeout: 30_000, polling: 100 });
    const saved = await storedFiles(game.page);
    assert.ok(saved[store], "nothing saved on the first visit");

    // The next build: a page that says which it is, versioned and listed afresh.
    const page = readFileSync(path.join(served.dir, JSON.parse(
      (await game.page.evaluate(() => JSON.stringify(window.skyhookFiles))))["page.js"]), "utf8");
    writeFileSync(path.join(served.dir, "page.js"), page + "\nwindow.skyhookBuild = 2;\n");
    const { build } = version(served.dir);
    assert.notEqual(`skyhook-${build}`, first);
    // This visit still opens the build kept; meanwhile the new one is fetched and replaces it.
    await game.reload();
    await game.waitForFirstFrame();
    assert.equal(await game.page.evaluate(() => window.skyhookBuild), undefined);
    await waitUntilKept(game, `skyhook-${build}`);
    await game.reload();
    await game.waitForFirstFrame();
    assert.equal(await game.page.evaluate(() => window.skyhookBuild), 2, "the next visit did not open the new build");
    await waitForScreen(game, browser, PLAY_BUTTON_FACE, isGreen, "the start screen of the new build");
    const after = await storedFiles(game.page);
    assert.ok(after[store] && after[store].time >= saved[store].time, "the save is gone after the new build");
  });
});


/// The loudest sample the game hands to the speakers over two seconds, heard through an analyser beside them.
function loudestSound(page) {
  return page.evaluate(async () => {
    const { audioContext, audio } = window.Module.SDL2;
    const analyser = audioContext.createAnalyser();
    analyser.fftSize = 2048;
    audio.scriptProcessorNode.connect(analyser);
    const samples = new Float32Array(analyser.fftSize);
    let loudest = 0;
    for (let i = 0; i < 40; ++i) {
      await new Promise((resolve) => setTimeout(resolve, 50));
      analyser.getFloatTimeDomainData(samples);
      for (const v of samples) loudest = Math.max(loudest, Math.abs(v));
    }
    return loudest;
  });
}

test("the start screen is drawn before the files it does not read are in; they come after it, and their sound is heard", async () => {
  // The later files are held back until the test lets them go.
  let release;
  const released = new Promise((resolve) => (release = resolve));
  const asked = [];
  const holdLater = async (page) => {
    await page.setRequestInterception(true);
    page.on("request", async (request) => {
      const name = new URL(request.url()).pathname.slice(1).replace(/\.[0-9a-f]{10}(\.[a-z]+)$/, "$1");
      if (/^later\./.test(name)) {
        asked.push({ name, drawn: await page.evaluate(() => !!window.Module?.skyhook).catch(() => false) });
        await released;
      }
      request.continue();
    });
  };
  await withGame("", async (game, browser) => {
    const page = game.page;
    await game.waitForFirstFrame();
    await waitForScreen(game, browser, PLAY_BUTTON_FACE, isGreen, "the start screen without the later files");
    await game.screenshot("start_screen_before_later_files.png");
    assert.deepEqual(asked.map((a) => a.name).sort(), ["later.data", "later.js"], "the later files were not asked for");
    assert.ok(asked.every((a) => a.drawn), "a later file was asked for before the first frame");
    const sounds = () => page.evaluate(() => ({
      files: FS.analyzePath("/assets/sounds/click.ogg").exists,
      open: !!window.Module.SDL2?.audioContext,
    }));
    assert.deepEqual(await sounds(), { files: false, open: false }, "the sounds were there before their files came");
    // A tap on the way to the main menu asks for its click before there is one: skipped without a word.
    await game.tapAt(...PLAY_BUTTON);
    await waitForScreen(game, browser, CAMPAIGN_BUTTON_FACE, isBlue, "the main menu without the later files");

    release();
    for (let i = 0; i < 100 && !(await sounds()).open; ++i) await game.run(200);
    assert.deepEqual(await sounds(), { files: true, open: true }, "the sounds did not open once their files came");
    const peak = await loudestSound(page);
    assert.ok(peak > 0.01, `the menu's music, which came later, is not heard (peak ${peak})`);
  }, { beforeLoad: holdLater });
});

test("with sound held back until a gesture, one tap starts the game's audio, and what it plays is not silence", async () => {
  await withGame("", async (game, browser) => {
    // Puppeteer's own evaluate counts as a gesture: the page is looked at through the protocol instead.
    const cdp = await game.page.createCDPSession();
    const look = async (expression) =>
      (await cdp.send("Runtime.evaluate", { expression, returnByValue: true, userGesture: false })).result.value;
    await waitForScreen(game, browser, PLAY_BUTTON_FACE, isGreen, "the start screen");
    assert.equal(await look("navigator.userActivation.hasBeenActive"), false);
    const state = () => look("window.Module.SDL2?.audioContext?.state ?? 'none'");
    // The sounds come after the first frame; the audio opens once they are in.
    for (let i = 0; i < 100 && (await state()) === "none"; ++i) await game.run(200);
    assert.equal(await state(), "suspended", "the browser let sound start without a gesture: the test proves nothing");

    await game.tapAt(...PLAY_BUTTON);
    for (let i = 0; i < 50 && (await state()) !== "running"; ++i) await game.run(200);
    assert.equal(await state(), "running", "the game's audio did not start with the tap");
    await waitForScreen(game, browser, CAMPAIGN_BUTTON_FACE, isBlue, "the main menu");
    const peak = await loudestSound(game.page);
    assert.ok(peak > 0.01, `the game's sound is silent after the tap (peak ${peak})`);
  }, { extraArgs: ["--autoplay-policy=document-user-activation-required"] });
});

test("held upright, the game behind the hint takes no taps", async () => {
  await withGame("", async (game, browser) => {
    await game.waitForFirstFrame();
    await waitForScreen(game, browser, PLAY_BUTTON_FACE, isGreen, "the start screen");
    const upright = { ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: false };
    await game.page.setViewport(upright);
    await game.run(SETTLE_MS);
    // Taps all over the upright screen, where the start screen's button is too.
    for (const y of [0.2, 0.4, 0.5, 0.6, 0.65, 0.8])
      for (const x of [0.25, 0.5, 0.75]) {
        await game.page.touchscreen.tap(Math.round(upright.width * x), Math.round(upright.height * y));
        await game.run(100);
      }
    await game.run(SETTLE_MS);
    await game.screenshot("upright_after_taps.png");
    await game.page.setViewport(PHONE);
    await game.run(SETTLE_MS);
    const picture = await game.screenshot("turned_back_after_upright_taps.png");
    assert.ok(isGreen((await pictureColours(browser, picture, PLAY_BUTTON_FACE)).mean),
              "the start screen is gone: a tap behind the hint went through");
  });
});

/// Opens the game at `query` after another page of the site, for the back gesture to leave to; returns
/// that page's address.
async function openAfterAnotherPage(game, query) {
  const before = new URL("manifest.webmanifest", game.page.url()).href;
  await game.page.goto(before);
  await game.goto(query);
  await game.waitForFirstFrame();
  return before;
}

/// Waits until the tab shows `address`.
async function waitForAddress(game, address, what) {
  await game.page.waitForFunction((address) => location.href === address, { timeout: 10_000, polling: 100 }, address)
    .catch(() => assert.fail(`${what} stayed on ${game.page.url()}`));
}

test("the first tap takes the whole screen, and the back gesture closes a window, pauses a game, leaves from the start screen, and asks first on the main menu", async () => {
  await withGame("", async (game, browser) => {
    const page = game.page;
    await openAfterAnotherPage(game, "?sandbox&trace");
    await waitForScreen(game, browser, BOOSTS_CONTINUE_FACE, isGreen, "the boosts window");
    assert.equal(await page.evaluate(() => document.fullscreenElement), null);
    // The boosts window: the first tap lands beside its buttons, then back closes it into the game.
    await game.tapAt(0.1, 0.9);
    await page.waitForFunction(() => document.fullscreenElement === document.documentElement, { timeout: 10_000, polling: 100 })
      .catch(() => assert.fail("the first tap did not take the whole screen"));
    await page.goBack();
    await game.run(SETTLE_MS);
    assert.ok(!isGreen((await pictureColours(browser, await game.screenshot("back_closed_boosts.png"), BOOSTS_CONTINUE_FACE)).mean),
              "back did not close the boosts window");
    // In play, back pauses.
    await game.tapAt(0.5, 0.5);
    await game.run(500);
    await page.goBack();
    await waitForScreen(game, browser, RESUME_BUTTON_FACE, isGreen, "the pause overlay after back in play");
    await game.screenshot("back_paused.png");
    assert.equal(new URL(page.url()).search, "?sandbox&trace", "back left the game instead of pausing it");
  });
  // On the start screen there is nothing left to close: back leaves for the page before.
  await withGame("", async (game, browser) => {
    const page = game.page;
    const before = await openAfterAnotherPage(game, "");
    await waitForScreen(game, browser, PLAY_BUTTON_FACE, isGreen, "the start screen");
    await game.tapAt(0.1, 0.9);
    await game.run(300);
    await page.goBack();
    await waitForAddress(game, before, "back on the start screen");
  });
  // On the main menu, back asks first, and Quit leaves.
  await withGame("", async (game, browser) => {
    const page = game.page;
    const before = await openAfterAnotherPage(game, "");
    await waitForScreen(game, browser, PLAY_BUTTON_FACE, isGreen, "the start screen");
    await game.tapAt(...PLAY_BUTTON);
    await waitForScreen(game, browser, CAMPAIGN_BUTTON_FACE, isBlue, "the main menu");
    await page.goBack();
    await waitForScreen(game, browser, QUIT_BUTTON_FACE, isGreen, "the question before quitting");
    await game.screenshot("back_on_main_menu.png");
    assert.notEqual(page.url(), before, "back left the main menu without asking");
    await game.tapAt(...QUIT_BUTTON);
    await waitForAddress(game, before, "Quit on the main menu");
  });
});
