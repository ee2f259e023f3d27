// The static server of the web build: types, compression, and nothing served from outside its folder.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, mkdirSync, writeFileSync, symlinkSync, rmSync } from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { gunzipSync } from "node:zlib";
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
    assert.equal(response.headers["cache-control"], "no-store", urlPath);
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
