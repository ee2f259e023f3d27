// The game's screens as the browser tests see them: where the buttons are, the colours that tell which
// screen is up, and the ways to reach them by touch.
import assert from "node:assert/strict";
import { pictureColours } from "./support.mjs";

// Where things are, as shares of the landscape viewport: buttons to tap, and regions whose colour
// tells which screen is up.
export const PLAY_BUTTON = [0.5, 0.648];
export const CAMPAIGN_BUTTON = [0.628, 0.555];
export const BOOSTS_CONTINUE_BUTTON = [0.5, 0.796];
export const PLAY_BUTTON_FACE = { x0: 0.42, y0: 0.6, x1: 0.58, y1: 0.7 };
export const CAMPAIGN_BUTTON_FACE = { x0: 0.58, y0: 0.5, x1: 0.68, y1: 0.6 };
export const BOOSTS_CONTINUE_FACE = { x0: 0.45, y0: 0.77, x1: 0.55, y1: 0.82 };
export const RESUME_BUTTON = [0.5, 0.415];
export const RESUME_BUTTON_FACE = { x0: 0.42, y0: 0.39, x1: 0.58, y1: 0.44 };
// The lower edge of level 5's entry, locked in these tests, beside no text.
export const LEVEL_5_ENTRY = { x0: 0.55, y0: 0.34, x1: 0.75, y1: 0.36 };
// Inside level 1's and level 2's entries on the campaign's level list.
export const LEVEL_1_ENTRY = { x0: 0.3, y0: 0.27, x1: 0.45, y1: 0.34 };
export const LEVEL_2_ENTRY = { x0: 0.3, y0: 0.52, x1: 0.37, y1: 0.58 };
// Windows fade in; give the interface time to settle before a picture or the next tap.
export const SETTLE_MS = 1500;

export const isBlue = ([r, g, b]) => b > r + 50 && b > g + 10;
export const isGold = ([r, g, b]) => r > 150 && r > b + 60 && g > b + 20;
export const isGreen = ([r, g, b]) => g > r + 40 && g > b + 20;
export const isGrey = ([r, g, b]) => Math.min(r, g, b) > 110 && Math.max(r, g, b) - Math.min(r, g, b) < 30;

/// Waits until the mean colour of `region` passes `test` (the screen it shows is up and has faded in),
/// then a moment more; returns the picture.
export async function waitForScreen(game, browser, region, test, what, timeoutMs = 20_000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const picture = Buffer.from(await game.page.screenshot({ type: "png" }));
    const { mean } = await pictureColours(browser, picture, region);
    if (test(mean)) break;
    if (Date.now() > end)
      assert.fail(`${what} did not show within ${timeoutMs / 1000} s (mean colour ${mean.map(Math.round)}); the last console lines:\n${game.tail()}`);
    await game.run(250);
  }
  await game.run(500);
}

export async function openLevelList(game, browser) {
  await game.waitForFirstFrame();
  await waitForScreen(game, browser, PLAY_BUTTON_FACE, isGreen, "the start screen");
  await game.tapAt(...PLAY_BUTTON);
  await waitForScreen(game, browser, CAMPAIGN_BUTTON_FACE, isBlue, "the main menu");
  await game.tapAt(...CAMPAIGN_BUTTON);
  await waitForScreen(game, browser, LEVEL_5_ENTRY, isGrey, "the level list");
}

export async function assertLevel1Completed(game, browser, picture, when) {
  await openLevelList(game, browser);
  const levels = await game.screenshot(picture);
  assert.ok(isGold((await pictureColours(browser, levels, LEVEL_1_ENTRY)).mean), `level 1 is not shown completed ${when}`);
  assert.ok(isBlue((await pictureColours(browser, levels, LEVEL_2_ENTRY)).mean), `level 2 is not open ${when}`);
}
