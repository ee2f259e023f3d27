// The web figures, in headless Chromium at a phone's viewport (844x390 at 3 device pixels per CSS
// pixel), each printed as "NAME: VALUE UNIT" with a "#" line saying what it leaves out. Beside the
// game's, the same figure of a bare SDL2 program that clears and presents each frame (built and served
// as the game is, SKYHOOK_BARE_URL; scripts/bench-web sets it up) and the ratio of the two.
import { GamePage, PHONE, gameUrl, launch, newProfile, removeProfile } from "./support.mjs";

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const percentile = (values, share) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
};

const GAME = gameUrl();
const BARE = process.env.SKYHOOK_BARE_URL ? (process.env.SKYHOOK_BARE_URL.replace(/\/?$/, "/")) : null;
// SKYHOOK_BENCH_ONLY=NAME runs one part: "download", "first" or "frames".
const only = process.env.SKYHOOK_BENCH_ONLY;
const runs = (part) => !only || only === part;

// A slow 4G link and a phone's CPU: 1.6 Mbit/s down, 750 kbit/s up, 150 ms; the CPU slowed 4 times.
const SLOW_4G = { offline: false, latency: 150, downloadThroughput: 1_600_000 / 8, uploadThroughput: 750_000 / 8 };
const PHONE_CPU = 4;

async function withBrowser(body) {
  const profile = newProfile();
  const browser = await launch(profile);
  try {
    return await body(browser);
  } finally {
    await browser.close();
    removeProfile(profile);
  }
}

function report(name, value, unit, bareValue, digits, note) {
  console.log(`${name}: ${value.toFixed(digits)} ${unit}`);
  if (bareValue !== undefined && bareValue !== null) {
    console.log(`${name}_bare: ${bareValue.toFixed(digits)} ${unit}`);
    console.log(`${name}_ratio: ${(value / bareValue).toFixed(2)} x`);
  }
  console.log(`# ${note}`);
}

/// One page at the phone's viewport with the network and the CPU as asked; counts the bytes received.
async function openPage(browser, { slow = false } = {}) {
  const page = (await browser.pages())[0] ?? (await browser.newPage());
  await page.setViewport(PHONE);
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  if (slow) {
    await cdp.send("Network.emulateNetworkConditions", SLOW_4G);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: PHONE_CPU });
  }
  const counter = { bytes: 0 };
  cdp.on("Network.loadingFinished", (event) => (counter.bytes += event.encodedDataLength));
  return { page, counter };
}

/// A first visit in a new profile and a second one in the same profile: bytes received by the first,
/// until 2 s after its first frame, and each one's time from navigation to the first frame.
async function visits(base, { slow }) {
  return withBrowser(async (browser) => {
    const { page, counter } = await openPage(browser, { slow });
    const game = new GamePage(page);
    await page.goto(base, { waitUntil: "load", timeout: 180_000 });
    const first = (await game.waitForFirstFrame(180_000)).firstFrameMs;
    await game.run(2000);
    const bytes = counter.bytes;
    await page.goto(base, { waitUntil: "load", timeout: 180_000 });
    const repeat = (await game.waitForFirstFrame(180_000)).firstFrameMs;
    return { bytes, first, repeat };
  });
}

async function medianVisits(base, options, count = 3) {
  const seen = [];
  for (let i = 0; i < count; ++i) seen.push(await visits(base, options));
  return { bytes: median(seen.map((v) => v.bytes)), first: median(seen.map((v) => v.first)), repeat: median(seen.map((v) => v.repeat)) };
}

if (runs("download") || runs("first")) {
  const fast = runs("download") ? await medianVisits(GAME, { slow: false }) : null;
  const fastBare = runs("download") && BARE ? await medianVisits(BARE, { slow: false }) : null;
  if (fast) {
    report("web_download_mb", fast.bytes / 1e6, "MB", fastBare && fastBare.bytes / 1e6, 2,
           "bytes received over the network (as the server sends them: compressed where the browser takes it, headers included) by a first visit in a new profile, until 2 s after the first frame; leaves out TLS");
  }
  if (runs("first")) {
    const slow = await medianVisits(GAME, { slow: true });
    const slowBare = BARE ? await medianVisits(BARE, { slow: true }) : null;
    report("web_first_frame_ms", slow.first, "ms", slowBare?.first, 0,
           "median of 3 first visits in new profiles over a slow 4G link (1.6 Mbit/s, 150 ms) with the CPU slowed 4x, navigation start to the first drawn frame, served from this machine: leaves out a phone's GPU (SwiftShader draws on this machine's CPU) and a real radio's ups and downs");
    report("web_repeat_first_frame_ms", slow.repeat, "ms", slowBare?.repeat, 0,
           "the same, for a second visit in the same profile right after the first: what the browser keeps between visits (its cache as the server allows, a service worker's where there is one) is all that differs");
  }
}

/// The intervals between the page's animation frames for 10 s after 3 s, the picture of the last
/// frame, the drawn size and the game's own work times. `atDeviceRatio` draws at the device's full
/// pixel ratio, as the page did before its pixel budget.
async function frameIntervals(url, { atDeviceRatio = false, picture }) {
  return withBrowser(async (browser) => {
    const { page } = await openPage(browser);
    const game = new GamePage(page);
    await page.goto(url, { waitUntil: "load", timeout: 60_000 });
    await game.waitForFirstFrame();
    if (atDeviceRatio)
      await page.evaluate(() => {
        Module.skyhookDrawingRatio = () => window.devicePixelRatio;
        window.dispatchEvent(new Event("resize"));
      });
    await game.run(3000);
    const intervals = await page.evaluate((ms) => new Promise((resolve) => {
      const seen = [];
      let last = 0;
      const end = performance.now() + ms;
      const tick = (now) => {
        if (last) seen.push(now - last);
        last = now;
        if (now < end) requestAnimationFrame(tick);
        else resolve(seen);
      };
      requestAnimationFrame(tick);
    }), 10_000);
    const drawn = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    const work = await page.evaluate(() => [...(window.Module.skyhook?.frameMs ?? [])]);
    await game.screenshot(picture);
    return { p95: percentile(intervals, 0.95), count: intervals.length, drawn, work: work.length ? median(work) : null };
  });
}

async function medianIntervals(url, options, count = 3) {
  const seen = [];
  for (let i = 0; i < count; ++i) seen.push(await frameIntervals(url, options));
  return { ...seen[0], p95: median(seen.map((s) => s.p95)), work: seen[0].work === null ? null : median(seen.map((s) => s.work)) };
}

if (runs("frames")) {
  const level = GAME + "?level=1&autoplay";
  const budget = await medianIntervals(level, { picture: "bench_frame_budget.png" });
  const bare = BARE ? await medianIntervals(BARE, { picture: "bench_frame_bare.png" }) : null;
  report("web_frame_interval_p95_ms", budget.p95, "ms", bare?.p95, 2,
         `95th percentile of the intervals between the page's animation frames, median of 3 runs of 10 s after 3 s of level 1 played by the autoplayer, drawn at ${budget.drawn.join("x")} for 844x390 CSS px (the bare program at ${bare ? bare.drawn.join("x") : "-"}); SwiftShader draws on this machine's CPU: leaves out a phone's GPU and display (pictures: build/web-test/bench_frame_budget.png, bench_frame_bare.png)`);
  const device = await medianIntervals(level, { atDeviceRatio: true, picture: "bench_frame_device.png" }, 1);
  report("web_frame_interval_p95_ms_at_device_ratio", device.p95, "ms", bare?.p95, 2,
         `the same, one run, drawn at the device's own ratio (${device.drawn.join("x")}) as the page did before its pixel budget (picture: build/web-test/bench_frame_device.png)`);
  report("web_frame_ms", budget.work, "ms", null, 2,
         "median work time of the game's frames on the main thread in those runs (its own update and the WebGL calls handed over): leaves out the drawing SwiftShader does after, the browser's compositing and the wait for the display");
}
