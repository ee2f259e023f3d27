// Shared by the browser tests and the web benchmarks: the installed Chromium at a phone's landscape
// viewport, one game page with its console watched, and pictures read back through the browser.
import { mkdtempSync, mkdirSync, rmSync, writeFileSync, accessSync, constants } from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { inflateSync } from "node:zlib";
import assert from "node:assert/strict";
import puppeteer from "puppeteer-core";

export const PHONE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };

export function gameUrl() {
  const url = process.env.SKYHOOK_WEB_URL;
  if (!url) throw new Error("SKYHOOK_WEB_URL is not set: run the browser tests through tests/web/run");
  return url.endsWith("/") ? url : url + "/";
}

export const OUT_DIR = process.env.SKYHOOK_WEB_OUT || fileURLToPath(new URL("../../build/web-test", import.meta.url));

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter))
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {}
    }
  throw new Error("no chromium on PATH; install it (scripts/setup) or set $CHROMIUM");
}

/// A new empty profile folder; pass the same one to several launches to keep a profile.
export function newProfile() {
  return mkdtempSync(path.join(os.tmpdir(), "skyhook-web-profile-"));
}

/// `extraArgs`: more of Chromium's flags, e.g. a stricter autoplay policy.
export async function launch(profile, extraArgs = []) {
  const args = [
    // SDL draws through WebGL; SwiftShader gives it one without a GPU.
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-first-run",
    "--no-default-browser-check",
    // A hidden or unfocused headless page must not be slowed down: the game runs in real time.
    "--disable-background-timer-throttling",
    "--disable-renderer-backgrounding",
    "--disable-backgrounding-occluded-windows",
  ];
  args.push(...extraArgs);
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    userDataDir: profile,
    args,
    defaultViewport: PHONE,
    protocolTimeout: 60_000,
  });
}

export function removeProfile(profile) {
  rmSync(profile, { recursive: true, force: true });
}

/// Runs `body(game, browser)` on the game opened at `query` in a browser of its own, then checks that
/// nothing went wrong on the page. A profile made here is removed after; `beforeLoad(page)` runs before
/// the page is opened.
export async function withGame(query, body, { profile, extraArgs = [], beforeLoad } = {}) {
  const own = !profile;
  const folder = profile ?? newProfile();
  const browser = await launch(folder, extraArgs);
  try {
    const game = await GamePage.open(browser, query, beforeLoad);
    await body(game, browser);
    assert.deepEqual(game.problems, [], "the page logged errors or failed to load something");
  } finally {
    await browser.close();
    if (own) removeProfile(folder);
  }
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/// The game in one tab: every console line kept, and whatever went wrong (an error or warning the test
/// did not expect, a page error, a failed request) gathered in `problems`.
export class GamePage {
  constructor(page) {
    this.page = page;
    this.lines = [];
    this.problems = [];
    this.expected = [];
    this._waiters = [];
    page.on("console", (message) => this._line(message.text()));
    page.on("pageerror", (error) => this.problems.push(`page error: ${error.message}`));
    page.on("requestfailed", (request) =>
      this.problems.push(`request failed: ${request.url()} ${request.failure()?.errorText ?? ""}`));
    page.on("response", (response) => {
      if (response.status() >= 400) this.problems.push(`HTTP ${response.status()} for ${response.url()}`);
    });
  }

  static async open(browser, query = "", beforeLoad = null) {
    const page = (await browser.pages())[0] ?? (await browser.newPage());
    await page.setViewport(PHONE);
    if (beforeLoad) await beforeLoad(page);
    const game = new GamePage(page);
    await game.goto(query);
    return game;
  }

  async goto(query = "") {
    await this.page.goto(gameUrl() + query, { waitUntil: "load", timeout: 60_000 });
  }

  async reload() {
    await this.page.reload({ waitUntil: "load", timeout: 60_000 });
  }

  /// Lines matching one of `patterns` logged as errors or warnings do not count as problems.
  expect(...patterns) {
    this.expected.push(...patterns);
  }

  _line(text) {
    this.lines.push(text);
    if (this.lines.length > 20000) this.lines.splice(0, 10000);
    if (/^\[(error|warning)\]/.test(text) && !this.expected.some((p) => p.test(text)))
      this.problems.push(`logged: ${text}`);
    for (const waiter of [...this._waiters]) if (waiter.match(text)) waiter.done(text);
  }

  /// The first console line from now on for which `match` holds; on a time-out the error tells the
  /// last lines seen.
  waitForLine(match, what, timeoutMs = 120_000) {
    return new Promise((resolve, reject) => {
      const waiter = {
        match,
        done: (text) => {
          clearTimeout(timer);
          this._waiters.splice(this._waiters.indexOf(waiter), 1);
          resolve(text);
        },
      };
      const timer = setTimeout(() => {
        this._waiters.splice(this._waiters.indexOf(waiter), 1);
        reject(new Error(`no ${what} within ${timeoutMs / 1000} s; the last console lines:\n${this.tail()}`));
      }, timeoutMs);
      this._waiters.push(waiter);
    });
  }

  /// Waits for a trace event line ({"frame":..,"event":NAME,...}) for which `test` holds.
  async waitForEvent(name, test = () => true, timeoutMs = 120_000) {
    const line = await this.waitForLine((text) => {
      if (!text.includes(`"event":"${name}"`)) return false;
      try {
        return test(JSON.parse(text));
      } catch {
        return false;
      }
    }, `trace event "${name}"`, timeoutMs);
    return JSON.parse(line);
  }

  tail(count = 15) {
    const lines = this.lines.slice(-count).map((l) => (l.length > 300 ? l.slice(0, 300) + "…" : l));
    return [...lines, ...this.problems.slice(-5).map((p) => `(problem) ${p}`)].join("\n") || "(none)";
  }

  /// Waits until the engine reports its first drawn frame; returns Module.skyhook. A page error before
  /// it ends the wait at once.
  async waitForFirstFrame(timeoutMs = 60_000) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const skyhook = await this.page.evaluate(() => window.Module?.skyhook && { ...window.Module.skyhook });
      if (skyhook) return skyhook;
      const failed = this.problems.some((p) => p.startsWith("page error"));
      if (failed || Date.now() > end)
        throw new Error(`the game drew no frame ${failed ? "(a page error)" : `within ${timeoutMs / 1000} s`}; the last console lines:\n${this.tail()}`);
      await sleep(100);
    }
  }

  /// Lets the game run for `ms` of real time.
  async run(ms) {
    await sleep(ms);
  }

  /// A tap through the browser's touch input at a share of the viewport.
  async tapAt(xShare, yShare) {
    await this.page.touchscreen.tap(Math.round(PHONE.width * xShare), Math.round(PHONE.height * yShare));
  }

  async screenshot(name) {
    mkdirSync(OUT_DIR, { recursive: true });
    const png = Buffer.from(await this.page.screenshot({ type: "png" }));
    writeFileSync(path.join(OUT_DIR, name), png);
    return png;
  }
}

/// Colour figures of a PNG: the number of distinct colours (at 5 bits a channel), the share of the
/// commonest one, and the mean colour of `region` (shares of the picture: {x0, y0, x1, y1}; the whole
/// picture when absent). Decoded here rather than in a page of the browser, which would come to the
/// front and hide the game's tab. (`browser` is kept for the callers.)
export async function pictureColours(browser, png, region) {
  const { width, height, pixel } = decodePng(png);
  const r = region ?? { x0: 0, y0: 0, x1: 1, y1: 1 };
  const x0 = Math.floor(r.x0 * width), y0 = Math.floor(r.y0 * height);
  const w = Math.max(1, Math.floor((r.x1 - r.x0) * width)), h = Math.max(1, Math.floor((r.y1 - r.y0) * height));
  const counts = new Map();
  const sum = [0, 0, 0];
  for (let y = y0; y < y0 + h; ++y)
    for (let x = x0; x < x0 + w; ++x) {
      const [red, green, blue] = pixel(x, y);
      const key = ((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3);
      counts.set(key, (counts.get(key) ?? 0) + 1);
      sum[0] += red;
      sum[1] += green;
      sum[2] += blue;
    }
  const pixels = w * h;
  return { distinct: counts.size, commonestShare: Math.max(...counts.values()) / pixels, mean: sum.map((v) => v / pixels) };
}

/// The 8-bit RGB or RGBA, non-interlaced PNGs Chromium's screenshots are.
function decodePng(png) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString("latin1", at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || ![2, 6].includes(body[9])) throw new Error("a PNG of a kind the tests do not read");
      channels = body[9] === 6 ? 4 : 3;
    }
    if (type === "IDAT") data.push(body);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? out[y * stride + i - channels] : 0;
      const up = y > 0 ? out[(y - 1) * stride + i] : 0;
      const corner = y > 0 && i >= channels ? out[(y - 1) * stride + i - channels] : 0;
      let value = line[i];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      out[y * stride + i] = value & 255;
    }
  }
  return { width, height, pixel: (x, y) => out.subarray((y * width + x) * channels, (y * width + x) * channels + 3) };
}

/// Every file of the game's folder in the browser's storage: path -> {time, text}.
export function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open("/skyhook-data");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const files = {};
      const request = db.transaction("FILE_DATA").objectStore("FILE_DATA").openCursor();
      request.onsuccess = () => {
        const cursor = request.result;
        if (!cursor) {
          db.close();
          return resolve(files);
        }
        const { timestamp, contents } = cursor.value;
        files[cursor.key] = { time: timestamp.getTime(), text: contents ? new TextDecoder("latin1").decode(contents) : null };
        cursor.continue();
      };
      request.onerror = () => reject(request.error);
    };
  }));
}
