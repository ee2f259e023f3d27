// The web figures, in headless Chromium at a phone's viewport, each printed as "NAME: VALUE UNIT" with a
// "#" line saying what it leaves out.
import { GamePage, launch, newProfile, removeProfile } from "./support.mjs";

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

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

// A first visit in a new profile: the bytes received for every request, and the first frame's time.
async function firstVisit() {
  return withBrowser(async (browser) => {
    const page = (await browser.pages())[0] ?? (await browser.newPage());
    const network = await page.createCDPSession();
    await network.send("Network.enable");
    let bytes = 0;
    network.on("Network.loadingFinished", (event) => (bytes += event.encodedDataLength));
    const game = new GamePage(page);
    await game.goto("");
    const { firstFrameMs } = await game.waitForFirstFrame();
    // Whatever the game fetches right after its first frame counts too.
    await game.run(2000);
    return { bytes, firstFrameMs };
  });
}

// SKYHOOK_BENCH_ONLY=NAME runs one part: "download", "work" or "frames".
const only = process.env.SKYHOOK_BENCH_ONLY;
const runs = (part) => !only || only === part;

if (runs("download")) {
const visits = [];
for (let i = 0; i < 3; ++i) visits.push(await firstVisit());
console.log(`web_download_mb: ${(median(visits.map((v) => v.bytes)) / 1e6).toFixed(2)} MB`);
console.log("# bytes received over the network (gzip on, headers included) by a first visit in a new profile, until 2 s after the first frame: leaves out TLS, and the savings of a browser cache on later visits (the server forbids caching)");
console.log(`web_first_frame_ms: ${Math.round(median(visits.map((v) => v.firstFrameMs)))} ms`);
console.log("# median of 3 first visits, navigation start to the first drawn frame, served from this machine: leaves out a real network's time to download and a phone's slower CPU and GPU");
}

if (runs("work")) {

const frameMs = await withBrowser(async (browser) => {
  const game = await GamePage.open(browser, "?level=1&autoplay");
  await game.waitForFirstFrame();
  await game.run(10_000);
  return game.page.evaluate(() => [...window.Module.skyhook.frameMs]);
});
console.log(`web_frame_ms: ${median(frameMs).toFixed(2)} ms`);
console.log(`# median work time of the last ${frameMs.length} frames of level 1 played by the autoplayer after 10 s, the game's own work on the main thread: leaves out the drawing SwiftShader does after the frame hands its WebGL calls over, the browser's compositing and the wait for the display`);
}

// What a player sees: the intervals between the page's animation frames while level 1 is played,
// at the phone's viewport (844x390 at 3 device pixels per CSS pixel), the p95 beside the median.
// `drawAt` "device" draws at the device's full pixel ratio, as the page did before its pixel budget.
export async function frameIntervals(query, { drawAt = "budget", ms = 10_000 } = {}) {
  return withBrowser(async (browser) => {
    const game = await GamePage.open(browser, query);
    await game.waitForFirstFrame();
    if (drawAt === "device")
      await game.page.evaluate(() => {
        Module.skyhookDrawingRatio = () => window.devicePixelRatio;
        window.dispatchEvent(new Event("resize"));
      });
    await game.run(3000);
    const intervals = await game.page.evaluate((ms) => new Promise((resolve) => {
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
    }), ms);
    const drawn = await game.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    const work = await game.page.evaluate(() => [...(window.Module.skyhook?.frameMs ?? [])]);
    await game.screenshot(`bench_frame_${drawAt}.png`);
    return { intervals, drawn, work };
  });
}

export const percentile = (values, share) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
};

if (runs("frames"))
for (const drawAt of ["budget", "device"]) {
  const { intervals, drawn, work } = await frameIntervals("?level=1&autoplay", { drawAt });
  const suffix = drawAt === "budget" ? "" : "_at_device_ratio";
  console.log(`web_frame_interval_p95_ms${suffix}: ${percentile(intervals, 0.95).toFixed(2)} ms`);
  console.log(`web_frame_interval_median_ms${suffix}: ${median(intervals).toFixed(2)} ms`);
  console.log(`web_frame_work_ms${suffix}: ${median(work).toFixed(2)} ms`);
  console.log(`# level 1 played by the autoplayer, ${intervals.length} animation frames over 10 s after 3 s of play, drawn at ${drawn.join("x")} for 844x390 CSS px at a device pixel ratio of 3 (${drawAt === "budget" ? "the page's pixel budget" : "the device's own ratio, as before the budget"}); SwiftShader draws on the CPU: leaves out a phone's GPU and display (picture: build/web-test/bench_frame_${drawAt}.png)`);
}
