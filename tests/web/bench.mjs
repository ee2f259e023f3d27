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

const visits = [];
for (let i = 0; i < 3; ++i) visits.push(await firstVisit());
console.log(`web_download_mb: ${(median(visits.map((v) => v.bytes)) / 1e6).toFixed(2)} MB`);
console.log("# bytes received over the network (gzip on, headers included) by a first visit in a new profile, until 2 s after the first frame: leaves out TLS, and the savings of a browser cache on later visits (the server forbids caching)");
console.log(`web_first_frame_ms: ${Math.round(median(visits.map((v) => v.firstFrameMs)))} ms`);
console.log("# median of 3 first visits, navigation start to the first drawn frame, served from this machine: leaves out a real network's time to download and a phone's slower CPU and GPU");

const frameMs = await withBrowser(async (browser) => {
  const game = await GamePage.open(browser, "?level=1&autoplay");
  await game.waitForFirstFrame();
  await game.run(10_000);
  return game.page.evaluate(() => [...window.Module.skyhook.frameMs]);
});
console.log(`web_frame_ms: ${median(frameMs).toFixed(2)} ms`);
console.log(`# median work time of the last ${frameMs.length} frames of level 1 played by the autoplayer after 10 s, the game's own work on the main thread: leaves out the drawing SwiftShader does after the frame hands its WebGL calls over, the browser's compositing and the wait for the display`);
