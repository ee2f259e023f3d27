// Serves a folder over HTTP for a browser: the web build on this machine or, by choice, on the network.
//   node web/serve.mjs --dir build/web [--address 127.0.0.1] [--port 8080]
// Port 0 takes a free port; the line "Serving http://A:P/" says which.
import { createServer } from "node:http";
import { promises as fs } from "node:fs";
import path from "node:path";
import { gzip } from "node:zlib";
import { promisify } from "node:util";
import { fileURLToPath } from "node:url";

const gzipAsync = promisify(gzip);

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".ico": "image/x-icon",
  ".txt": "text/plain; charset=utf-8",
};

function parseArguments(argv) {
  const options = { dir: ".", address: "127.0.0.1", port: 8080 };
  for (let i = 0; i < argv.length; ++i) {
    const name = argv[i];
    const value = argv[i + 1];
    if (!["--dir", "--address", "--port"].includes(name) || value === undefined)
      throw new Error(`unknown or incomplete argument ${name}; use --dir DIR --address A --port P`);
    options[name.slice(2)] = name === "--port" ? Number(value) : value;
    ++i;
  }
  if (!Number.isInteger(options.port) || options.port < 0 || options.port > 65535)
    throw new Error(`bad port ${options.port}`);
  return options;
}

/// The file under `root` that a request path names, or null when it is not a plain path inside it.
export function resolveInside(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath.split("?")[0].split("#")[0]);
  } catch {
    return null;
  }
  if (decoded.includes("\0") || decoded.includes("\\")) return null;
  const parts = decoded.split("/").filter((p) => p !== "" && p !== ".");
  if (parts.some((p) => p === "..")) return null;
  const file = path.join(root, ...parts);
  if (file !== root && !file.startsWith(root + path.sep)) return null;
  return file;
}

// Compressed bodies, made once per file and kept while the file is unchanged.
const compressed = new Map();

async function gzipped(file, stat, body) {
  const key = `${file}:${stat.size}:${stat.mtimeMs}`;
  let entry = compressed.get(file);
  if (!entry || entry.key !== key) {
    entry = { key, body: gzipAsync(body, { level: 9 }) };
    compressed.set(file, entry);
  }
  return entry.body;
}

// A name that carries its content's hash (skyhook.3f9a0c1d2e.wasm) never changes what it names.
const VERSIONED = /\.[0-9a-f]{8,}\.[a-z0-9]+$/;

/// The encodings a request accepts, by the names of its Accept-Encoding header (q=0 refuses).
function accepted(header) {
  const names = new Set();
  for (const part of (header || "").split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (name && !(q && Number(q.slice(2)) === 0)) names.add(name);
  }
  return names;
}

/// A compressed twin made by the build (NAME.br, NAME.gz) that the client accepts, or null.
async function precompressed(real, accepts) {
  for (const [suffix, encoding] of [[".br", "br"], [".gz", "gzip"]]) {
    if (!accepts.has(encoding)) continue;
    try {
      const stat = await fs.stat(real + suffix);
      if (stat.isFile()) return { file: real + suffix, encoding };
    } catch {}
  }
  return null;
}

export function startServer({ dir, address = "127.0.0.1", port = 8080 }) {
  return fs.realpath(dir).then((root) => {
    const server = createServer(async (request, response) => {
      const send = (status, text) => {
        response.writeHead(status, { "Content-Type": "text/plain; charset=utf-8", "Cache-Control": "no-store" });
        response.end(request.method === "HEAD" ? undefined : text + "\n");
      };
      if (request.method !== "GET" && request.method !== "HEAD") return send(405, "Method not allowed");
      let file = resolveInside(root, request.url);
      if (!file) return send(403, "Forbidden");
      try {
        let stat = await fs.stat(file);
        if (stat.isDirectory()) {
          file = path.join(file, "index.html");
          stat = await fs.stat(file);
        }
        // A link inside the folder must not lead out of it either.
        const real = await fs.realpath(file);
        if (real !== root && !real.startsWith(root + path.sep)) return send(403, "Forbidden");
        if (!stat.isFile()) return send(404, "Not found");
        const headers = {
          "Content-Type": TYPES[path.extname(real).toLowerCase()] || "application/octet-stream",
          // A versioned file is kept for good; anything else is asked after on every load, so a new
          // build is seen at once (an unchanged file costs a short "not modified").
          "Cache-Control": VERSIONED.test(real) ? "public, max-age=31536000, immutable" : "no-cache",
          "Last-Modified": stat.mtime.toUTCString(),
          "X-Content-Type-Options": "nosniff",
          Vary: "Accept-Encoding",
        };
        if (!VERSIONED.test(real) && request.headers["if-modified-since"] &&
            Math.floor(stat.mtimeMs / 1000) <= Date.parse(request.headers["if-modified-since"]) / 1000) {
          response.writeHead(304, headers);
          return response.end();
        }
        const accepts = accepted(request.headers["accept-encoding"]);
        const twin = await precompressed(real, accepts);
        let body;
        if (twin) {
          body = await fs.readFile(twin.file);
          headers["Content-Encoding"] = twin.encoding;
        } else {
          body = await fs.readFile(real);
          if (accepts.has("gzip") && body.length > 256) {
            body = await gzipped(real, stat, body);
            headers["Content-Encoding"] = "gzip";
          }
        }
        headers["Content-Length"] = body.length;
        response.writeHead(200, headers);
        response.end(request.method === "HEAD" ? undefined : body);
      } catch (error) {
        if (error.code === "ENOENT" || error.code === "ENOTDIR") return send(404, "Not found");
        send(500, "Server error");
        console.error(`[error] ${request.url}: ${error.message}`);
      }
    });
    return new Promise((resolve, reject) => {
      server.once("error", reject);
      server.listen(port, address, () => resolve(server));
    });
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  let options;
  try {
    options = parseArguments(process.argv.slice(2));
  } catch (error) {
    console.error(`serve.mjs: ${error.message}`);
    process.exit(2);
  }
  startServer(options).then(
    (server) => {
      const { address, port } = server.address();
      const host = address.includes(":") ? `[${address}]` : address;
      console.log(`Serving http://${host}:${port}/`);
      const stop = () => server.close(() => process.exit(0));
      process.on("SIGTERM", stop);
      process.on("SIGINT", stop);
    },
    (error) => {
      console.error(`serve.mjs: cannot serve ${options.dir} on ${options.address}:${options.port}: ${error.message}`);
      process.exit(1);
    },
  );
}
