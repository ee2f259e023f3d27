// Gives the web build's files names that carry their content's hash, and writes the service worker's
// list of them: node web/version.mjs DIR (scripts/web runs it on build/web).
// A versioned name never changes what it names, so the server lets browsers keep it for good; the page
// and the service worker keep their names and are asked after on every load. Run again on a folder
// whose unversioned files changed (a new build), it versions those afresh.
import { createHash } from "node:crypto";
import { readdirSync, readFileSync, renameSync, rmSync, writeFileSync, existsSync } from "node:fs";
import path from "node:path";

const VERSIONED = ["skyhook.js", "skyhook.wasm", "skyhook-data.js", "skyhook.data", "later.js", "later.data", "page.js"];
// Kept under their own names: the page, what phones and the browser ask for by name.
const KEPT = ["./", "manifest.webmanifest", "icon-192.png", "icon-512.png", "icon-maskable-512.png",
              "apple-touch-icon.png", "favicon-32.png", "favicon.ico", "files.json", "title.png"];
const hashed = (name) => new RegExp(`^${name.replace(/\.([a-z]+)$/, "").replace(".", "\\.")}\\.[0-9a-f]{10}\\.${path.extname(name).slice(1)}$`);

export function version(dir) {
  const names = {};
  for (const name of VERSIONED) {
    const pattern = hashed(name);
    const old = readdirSync(dir).filter((f) => pattern.test(f));
    const source = path.join(dir, name);
    if (!existsSync(source)) {
      if (old.length !== 1) throw new Error(`${dir}: no ${name}`);
      names[name] = old[0];
      continue;
    }
    const hash = createHash("sha256").update(readFileSync(source)).digest("hex").slice(0, 10);
    const versioned = name.replace(/\.([a-z]+)$/, `.${hash}.$1`);
    for (const f of old) if (f !== versioned) for (const s of ["", ".br", ".gz"]) rmSync(path.join(dir, f + s), { force: true });
    // Twins compressed ahead by the build go with their file.
    for (const s of ["", ".br", ".gz"]) if (existsSync(source + s)) renameSync(source + s, path.join(dir, versioned + s));
    names[name] = versioned;
  }
  const index = path.join(dir, "index.html");
  let html = readFileSync(index, "utf8");
  for (const name of ["page.js", "skyhook.js"])
    html = html.replace(new RegExp(`src="${name.replace(".js", "")}(\\.[0-9a-f]{10})?\\.js"`), `src="${names[name]}"`);
  // The loader asks for the program and its data by their plain names; the page maps them. The sizes
  // of what the first frame waits for (files.json, from scripts/web) come with the page, for the
  // loading bar, so no fetch waits on another one.
  const sizesFile = path.join(dir, "files.json");
  const sizes = existsSync(sizesFile) ? JSON.parse(readFileSync(sizesFile, "utf8")) : {};
  html = html.replace(/<script>window\.skyhookFiles = .*?<\/script>\n?/, "");
  // Asked for as the page is read, beside the page's own script rather than after it.
  html = html.replace(/<link rel="preload" [^>]*>\n/g, "");
  // The data is asked for by its loader once the program is in (web/page.js), so the program's start
  // runs while it comes.
  const preloads = Object.keys(sizes).filter((name) => names[name] && !name.endsWith(".data"))
    .map((name) => `<link rel="preload" href="${names[name]}" as="fetch" crossorigin>\n`).join("");
  html = html.replace("<link rel=\"manifest\"", `${preloads}<link rel="manifest"`);
  html = html.replace(`<script src="${names["page.js"]}"`,
                      `<script>window.skyhookFiles = ${JSON.stringify(names)}; window.skyhookSizes = ${JSON.stringify(sizes)};</script>\n<script src="${names["page.js"]}"`);
  writeFileSync(index, html);
  // Compressed twins of what is rewritten here would be of the old text (scripts/web makes new ones).
  for (const name of ["index.html", "sw.js"]) for (const s of [".br", ".gz"]) rmSync(path.join(dir, name + s), { force: true });
  const files = [...KEPT.filter((f) => f === "./" || existsSync(path.join(dir, f))), ...Object.values(names)];
  const build = createHash("sha256").update(html).update(files.join("\n")).digest("hex").slice(0, 10);
  const worker = readFileSync(new URL("sw.js", import.meta.url), "utf8")
    .replace("__BUILD__", build).replace("__FILES__", JSON.stringify(files));
  writeFileSync(path.join(dir, "sw.js"), worker);
  return { names, build };
}

if (process.argv[1] && path.resolve(process.argv[1]) === new URL(import.meta.url).pathname) {
  const dir = process.argv[2];
  if (!dir) {
    console.error("version.mjs: which folder? node web/version.mjs DIR");
    process.exit(2);
  }
  const { build } = version(dir);
  console.log(`web: files of build ${build} versioned in ${dir}`);
}
