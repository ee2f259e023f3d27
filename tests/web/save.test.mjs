// The player's data in the browser's storage with two tabs of the game open: one owns it, the other
// says so and can take it over, and neither ever writes over what the other saved.
import { test, after } from "node:test";
import assert from "node:assert/strict";
import { GamePage, PHONE, launch, newProfile, removeProfile, storedFiles } from "./support.mjs";
import { waitForScreen, assertLevel1Completed, BOOSTS_CONTINUE_FACE, isGreen } from "./screens.mjs";

const profiles = [];
after(() => profiles.forEach(removeProfile));

/// Waits until the tab's copies to the storage have all finished.
async function copiesDone(game) {
  await game.page.waitForFunction(() => window.Module?.skyhookCopying && !window.Module.skyhookCopying(),
                                  { timeout: 30_000, polling: 50 });
}

const ANALYTICS = "/skyhook-data/profile/analytics.jsonl";

/// What a tab that owns the data has stored must all be there after the other tab has it: each file
/// still present and the analytics only added to.
function assertNothingLost(before, now, when) {
  for (const path of Object.keys(before))
    if (!/\.tmp-/.test(path)) assert.ok(now[path], `${path} is gone from the storage ${when}`);
  assert.ok(now[ANALYTICS].text.startsWith(before[ANALYTICS].text), `analytics lines were lost ${when}`);
}

const elsewhereShown = (game) => game.page.evaluate(() => getComputedStyle(document.getElementById("elsewhere")).display !== "none");

async function waitForElsewhere(game, what) {
  await game.page.waitForFunction(() => getComputedStyle(document.getElementById("elsewhere")).display !== "none",
                                  { timeout: 60_000, polling: 100 })
    .catch(() => assert.fail(`${what} does not say the game is open in another tab; the last console lines:\n${game.tail()}`));
}

// Only the tab in front takes touches.
async function tapAt(game, x, y) {
  await game.page.bringToFront();
  await game.tapAt(x, y);
}

/// A tap on the notice's button through the browser's touch input.
async function tapTakeOver(game) {
  await game.page.bringToFront();
  const box = await (await game.page.$("#take-over")).boundingBox();
  await game.page.touchscreen.tap(Math.round(box.x + box.width / 2), Math.round(box.y + box.height / 2));
}

async function newTab(browser, query, withoutLocks) {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  if (withoutLocks) await page.evaluateOnNewDocument(() => { delete Navigator.prototype.locks; });
  const game = new GamePage(page);
  await game.goto(query);
  return game;
}

for (const [name, withoutLocks] of [["Web Locks", false], ["BroadcastChannel, without Web Locks", true]]) {
  test(`two tabs (${name}): the second waits, takes the game over, and nothing is lost either way`, async () => {
    const profile = newProfile();
    profiles.push(profile);
    const browser = await launch(profile);
    try {
      const first = await newTab(browser, "", withoutLocks);
      await first.waitForFirstFrame();
      const second = await newTab(browser, "", withoutLocks);
      await waitForElsewhere(second, "the second tab");
      assert.equal(await second.page.evaluate(() => document.getElementById("elsewhere-text").textContent),
                   "Skyhook is open in another tab");
      await second.screenshot(`second_tab_${withoutLocks ? "channel" : "locks"}.png`);
      // The first tab wins level 1 while the second stays open (a game sent to the background would
      // wait paused, so the first is in front meanwhile).
      await first.page.bringToFront();
      await first.goto("?level=1&autoplay&attempts=20&trace");
      await first.waitForEvent("ended", (e) => e.completed === true, 300_000);
      await first.page.waitForFunction(() => window.Module.skyhook?.stopped, { timeout: 30_000, polling: 100 });
      await copiesDone(first);
      // The second tab brought to the front and sent back again, as a player switching tabs does.
      for (let i = 0; i < 3; ++i) {
        await second.page.bringToFront();
        await second.run(500);
        await first.page.bringToFront();
        await first.run(500);
      }
      const won = await storedFiles(second.page);
      assert.match(won[ANALYTICS].text, /level_completed/);

      // The second tab takes over: the first stops and saves, then the second reads.
      await second.page.bringToFront();
      await tapTakeOver(second);
      await waitForElsewhere(first, "the first tab after the second took over");
      await assertLevel1Completed(second, browser, `level_list_taken_over_${withoutLocks ? "channel" : "locks"}.png`,
                                  "in the tab that took the game over");
      assert.equal(await elsewhereShown(second), false);
      assertNothingLost(won, await storedFiles(second.page), "after the second tab took over");
      // The second tab plays a game of its own, which is saved and counted.
      await tapAt(second, 0.434, 0.548);  // level 2's Play
      await waitForScreen(second, browser, BOOSTS_CONTINUE_FACE, isGreen, "the boosts window of level 2");
      await copiesDone(second);
      const played = await storedFiles(second.page);
      assert.ok(played[ANALYTICS].text.length > won[ANALYTICS].text.length, "the second tab's game was not stored");

      // And the first takes it back: its page starts again from what the second saved.
      await first.page.bringToFront();
      await tapTakeOver(first);
      await waitForElsewhere(second, "the second tab after the first took it back");
      await first.waitForFirstFrame();
      await first.waitForEvent("hooked");
      await copiesDone(first);
      const back = await storedFiles(first.page);
      assertNothingLost(played, back, "after the first tab took it back");
      assert.ok(back[ANALYTICS].text.length > played[ANALYTICS].text.length, "the first tab's new game was not stored");
      await first.screenshot(`first_tab_back_${withoutLocks ? "channel" : "locks"}.png`);
      assert.deepEqual([...first.problems, ...second.problems], [], "a tab logged errors or failed to load something");
    } finally {
      await browser.close();
    }
  });
}

test("a tab's copy leaves alone a file it never read, and stops rather than write over a newer save", async () => {
  const profile = newProfile();
  profiles.push(profile);
  const browser = await launch(profile);
  try {
    const game = await GamePage.open(browser, "?sandbox&trace");
    await game.waitForFirstFrame();
    await waitForScreen(game, browser, BOOSTS_CONTINUE_FACE, isGreen, "the boosts window");
    await copiesDone(game);
    const store = "/skyhook-data/profile/profile.store";
    const other = "/skyhook-data/profile/written-elsewhere.txt";
    assert.ok((await storedFiles(game.page))[store], "no save in the storage to begin with");

    // Written to the storage behind the tab's back, as another writer would.
    const plant = (path, text) => game.page.evaluate((path, text) => new Promise((resolve, reject) => {
      const open = indexedDB.open("/skyhook-data");
      open.onsuccess = () => {
        const db = open.result;
        const transaction = db.transaction("FILE_DATA", "readwrite");
        transaction.objectStore("FILE_DATA").put(
          { timestamp: new Date(Date.now() + 5000), mode: 33188, contents: new TextEncoder().encode(text) }, path);
        transaction.oncomplete = () => { db.close(); resolve(); };
        transaction.onerror = () => reject(transaction.error);
      };
    }), path, text);
    // Hiding the page saves and copies.
    const saveByHiding = async () => {
      const front = await browser.newPage();
      await front.bringToFront();
      await game.run(500);
      await front.close();
      await game.page.bringToFront();
      await game.run(500);
      await copiesDone(game);
    };

    await plant(other, "not this tab's");
    const copied = await game.page.evaluate(() => window.Module.savesCopied);
    await saveByHiding();
    assert.ok(await game.page.evaluate(() => window.Module.savesCopied) > copied, "the tab's save was not copied");
    assert.equal((await storedFiles(game.page))[other]?.text, "not this tab's", "the copy deleted a file it never read");

    await plant(store, "a newer save");
    game.expect(/another tab saved .*profile\.store/);
    await saveByHiding();
    const files = await storedFiles(game.page);
    assert.equal(files[store].text, "a newer save", "the copy wrote over a save newer than the one it read");
    assert.equal(files[other]?.text, "not this tab's");
    assert.ok(game.lines.some((l) => /^\[warning\] \[Store\] another tab saved/.test(l)), "nothing said why the tab stopped");
    await waitForElsewhere(game, "the tab that found a newer save");
    assert.equal(await game.page.evaluate(() => window.Module.skyhook.stopped), true, "the game went on");
    await game.screenshot("newer_save_elsewhere.png");
    assert.deepEqual(game.problems, []);
  } finally {
    await browser.close();
  }
});
