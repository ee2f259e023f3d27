// Shared by the browser tests and the web benchmarks: the installed Chromium at a phone's landscape
// viewport, one game page with its console watched, and pictures read back through the browser.
import { mkdtempSync, mkdirSync, rmSync, writeFileSync, accessSync, constants } from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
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

  static async open(browser, query = "") {
    const page = (await browser.pages())[0] ?? (await browser.newPage());
    await page.setViewport(PHONE);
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

/// Colour figures of a PNG, read back by the browser itself: the number of distinct colours (at 5 bits
/// a channel), the share of the commonest one, and the mean colour of `region` (shares of the picture:
/// {x0, y0, x1, y1}; the whole picture when absent).
export async function pictureColours(browser, png, region) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (dataUrl, region) => {
      const image = new Image();
      image.src = dataUrl;
      await image.decode();
      const canvas = document.createElement("canvas");
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      const r = region ?? { x0: 0, y0: 0, x1: 1, y1: 1 };
      const x0 = Math.floor(r.x0 * image.width), y0 = Math.floor(r.y0 * image.height);
      const w = Math.max(1, Math.floor((r.x1 - r.x0) * image.width)), h = Math.max(1, Math.floor((r.y1 - r.y0) * image.height));
      const data = context.getImageData(x0, y0, w, h).data;
      const counts = new Map();
      const sum = [0, 0, 0];
      for (let i = 0; i < data.length; i += 4) {
        const key = ((data[i] >> 3) << 10) | ((data[i + 1] >> 3) << 5) | (data[i + 2] >> 3);
        counts.set(key, (counts.get(key) ?? 0) + 1);
        for (let c = 0; c < 3; ++c) sum[c] += data[i + c];
      }
      const pixels = data.length / 4;
      return {
        distinct: counts.size,
        commonestShare: Math.max(...counts.values()) / pixels,
        mean: sum.map((s) => s / pixels),
      };
    }, "data:image/png;base64," + png.toString("base64"), region ?? null);
  } finally {
    await page.close();
  }
}
