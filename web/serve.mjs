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
        let body = await fs.readFile(real);
        const headers = {
          "Content-Type": TYPES[path.extname(real).toLowerCase()] || "application/octet-stream",
          // Every load sees the build as it is now.
          "Cache-Control": "no-store",
          "X-Content-Type-Options": "nosniff",
          Vary: "Accept-Encoding",
        };
        if (/\bgzip\b/.test(request.headers["accept-encoding"] || "") && body.length > 256) {
          body = await gzipped(real, stat, body);
          headers["Content-Encoding"] = "gzip";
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
