// The page's command line, taken from its query string.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import vm from "node:vm";

const context = { URLSearchParams };
vm.runInNewContext(readFileSync(new URL("../../web/page.js", import.meta.url), "utf8"), context);
const { argumentsFrom } = context.skyhookPage;

test("the query string becomes the game's flags, and only the flags a link may set", () => {
  const cases = [
    ["", []],
    ["?level=1&autoplay&attempts=20", ["--level", "1", "--autoplay", "--attempts", "20"]],
    ["?free-run&seed=7&fps", ["--free-run", "--seed", "7", "--fps"]],
    ["?sandbox&autoplay-skill=novice&frame-rate=display&debug-physics&frames=600",
     ["--sandbox", "--autoplay-skill", "novice", "--frame-rate", "display", "--debug-physics", "--frames", "600"]],
    // The trace always goes to the console, whatever file a link names.
    ["?trace", ["--trace", "/dev/stdout"]],
    ["?trace=/data/save&level=2", ["--trace", "/dev/stdout", "--level", "2"]],
    // Nothing else steers the game: no data folder, no save import, no screenshot path.
    ["?data-dir=/tmp&import-save=x.json&screenshot=/a.png&headless&level=3", ["--level", "3"]],
    // A value posing as a flag is dropped, and a flag given twice counts once.
    ["?seed=--export-save", ["--seed"]],
    ["?level=1&level=9", ["--level", "1"]],
    ["?level=%35", ["--level", "5"]],
  ];
  for (const [query, expected] of cases) assert.deepEqual([...argumentsFrom(query)], expected, query);
});
