// The static server of the web build: types, compression, and nothing served from outside its folder.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, mkdirSync, writeFileSync, symlinkSync, rmSync } from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { gunzipSync, gzipSync, brotliCompressSync, brotliDecompressSync } from "node:zlib";
import { startServer } from "../../web/serve.mjs";

let top, server, port;
const wasm = Buffer.alloc(4096, 7);

before(async () => {
  top = mkdtempSync(path.join(os.tmpdir(), "skyhook-serve-"));
  const dir = path.join(top, "web");
  mkdirSync(path.join(dir, "sub"), { recursive: true });
  writeFileSync(path.join(dir, "index.html"), "<!doctype html><title>t</title>" + " ".repeat(400));
  writeFileSync(path.join(dir, "skyhook.wasm"), wasm);
  writeFileSync(path.join(dir, "skyhook.data"), "d");
  writeFileSync(path.join(dir, "skyhook.js"), "var x;");
  // Twins the build compressed ahead, beside a file with none.
  writeFileSync(path.join(dir, "skyhook.data.br"), brotliCompressSync(Buffer.from("d")));
  writeFileSync(path.join(dir, "skyhook.data.gz"), gzipSync(Buffer.from("d")));
  writeFileSync(path.join(dir, "skyhook.0123456789.wasm"), wasm);
  writeFileSync(path.join(dir, "sub", "index.html"), "sub");
  writeFileSync(path.join(top, "secret.txt"), "secret");
  symlinkSync(path.join(top, "secret.txt"), path.join(dir, "link.txt"));
  server = await startServer({ dir, address: "127.0.0.1", port: 0 });
  port = server.address().port;
});

after(() => {
  server.close();
  rmSync(top, { recursive: true, force: true });
});

// A raw request, so that paths with ".." reach the server as written.
function get(urlPath, headers = {}) {
  return new Promise((resolve, reject) => {
    const request = http.request({ host: "127.0.0.1", port, path: urlPath, headers }, (response) => {
      const chunks = [];
      response.on("data", (c) => chunks.push(c));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    request.on("error", reject);
    request.end();
  });
}

test("files are served with the types the browser needs", async () => {
  const cases = [
    ["/", "text/html; charset=utf-8"],
    ["/index.html?level=1&autoplay", "text/html; charset=utf-8"],
    ["/skyhook.wasm", "application/wasm"],
    ["/skyhook.data", "application/octet-stream"],
    ["/skyhook.js", "text/javascript; charset=utf-8"],
    ["/sub/", "text/html; charset=utf-8"],
  ];
  for (const [urlPath, type] of cases) {
    const response = await get(urlPath);
    assert.equal(response.status, 200, urlPath);
    assert.equal(response.headers["content-type"], type, urlPath);
  }
});

test("a versioned file is cached for good, everything else is asked after on each load", async () => {
  for (const urlPath of ["/", "/index.html", "/skyhook.wasm", "/skyhook.js"])
    assert.equal((await get(urlPath)).headers["cache-control"], "no-cache", urlPath);
  assert.equal((await get("/skyhook.0123456789.wasm")).headers["cache-control"], "public, max-age=31536000, immutable");
  const first = await get("/index.html");
  const again = await get("/index.html", { "If-Modified-Since": first.headers["last-modified"] });
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
});

test("the build's own compressed twins are sent to a client that takes them", async () => {
  const cases = [
    ["gzip, deflate, br", "br"],
    ["gzip", "gzip"],
    ["br;q=0, gzip", "gzip"],
    ["", undefined],
  ];
  for (const [accept, encoding] of cases) {
    const response = await get("/skyhook.data", accept ? { "Accept-Encoding": accept } : {});
    assert.equal(response.status, 200, accept);
    assert.equal(response.headers["content-encoding"], encoding, accept);
    assert.equal(response.headers["content-type"], "application/octet-stream", accept);
    const body = encoding === "br" ? brotliDecompressSync(response.body) : encoding === "gzip" ? gunzipSync(response.body) : response.body;
    assert.equal(body.toString(), "d", accept);
  }
});

test("a client that accepts gzip gets the same bytes compressed, others get them plain", async () => {
  const zipped = await get("/skyhook.wasm", { "Accept-Encoding": "gzip, deflate, br" });
  assert.equal(zipped.headers["content-encoding"], "gzip");
  assert.ok(zipped.body.length < wasm.length);
  assert.deepEqual(gunzipSync(zipped.body), wasm);
  const plain = await get("/skyhook.wasm");
  assert.equal(plain.headers["content-encoding"], undefined);
  assert.deepEqual(plain.body, wasm);
});

test("nothing outside the served folder can be reached", async () => {
  const cases = ["/../secret.txt", "/%2e%2e/secret.txt", "/sub/..%2f..%2fsecret.txt", "/..%5csecret.txt",
                 "/link.txt", "/%00index.html", "/%zz"];
  for (const urlPath of cases) {
    const response = await get(urlPath);
    assert.equal(response.status, 403, urlPath);
    assert.ok(!response.body.toString().includes("secret"), urlPath);
  }
  assert.equal((await get("/missing.js")).status, 404);
});
