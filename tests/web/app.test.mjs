// The page as a phone app: sound that starts with a tap, a phone held upright that only waits.
import { test, after } from "node:test";
import assert from "node:assert/strict";
import { GamePage, PHONE, launch, newProfile, removeProfile, pictureColours } from "./support.mjs";
import {
  PLAY_BUTTON, PLAY_BUTTON_FACE, CAMPAIGN_BUTTON_FACE, SETTLE_MS, isBlue, isGreen, waitForScreen,
} from "./screens.mjs";

const profiles = [];
after(() => profiles.forEach(removeProfile));

async function withGame(query, body, extraArgs = []) {
  const profile = newProfile();
  profiles.push(profile);
  const browser = await launch(profile, extraArgs);
  try {
    const game = await GamePage.open(browser, query);
    await body(game, browser);
    assert.deepEqual(game.problems, [], "the page logged errors or failed to load something");
  } finally {
    await browser.close();
  }
}

test("with sound held back until a gesture, one tap starts the game's audio, and what it plays is not silence", async () => {
  await withGame("", async (game, browser) => {
    // Puppeteer's own evaluate counts as a gesture: the page is looked at through the protocol instead.
    const cdp = await game.page.createCDPSession();
    const look = async (expression) =>
      (await cdp.send("Runtime.evaluate", { expression, returnByValue: true, userGesture: false })).result.value;
    await waitForScreen(game, browser, PLAY_BUTTON_FACE, isGreen, "the start screen");
    assert.equal(await look("navigator.userActivation.hasBeenActive"), false);
    const state = () => look("window.Module.SDL2?.audioContext?.state ?? 'none'");
    assert.equal(await state(), "suspended", "the browser let sound start without a gesture: the test proves nothing");

    await game.tapAt(...PLAY_BUTTON);
    for (let i = 0; i < 50 && (await state()) !== "running"; ++i) await game.run(200);
    assert.equal(await state(), "running", "the game's audio did not start with the tap");
    await waitForScreen(game, browser, CAMPAIGN_BUTTON_FACE, isBlue, "the main menu");
    // What the game hands to the speakers, heard through an analyser beside them.
    const peak = await game.page.evaluate(async () => {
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
    assert.ok(peak > 0.01, `the game's sound is silent after the tap (peak ${peak})`);
  }, ["--autoplay-policy=document-user-activation-required"]);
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
