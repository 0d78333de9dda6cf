// Serves the browser build on the loopback: with the cross-origin isolation headers that the game's
// threads need (shared memory), compressed beforehand as a web server keeps its files.
// node web/serve.mjs DIR [PORT]   (PORT 0, the default, takes a free one; the address is printed)
import { createServer } from 'node:http';
import { readdir, readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { brotliCompress, gzip, constants } from 'node:zlib';
import { promisify } from 'node:util';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

// PNG pictures are already tight; everything else shrinks.
const compressible = (file) => extname(file) !== '.png';

function encodingFor(accept) {
  if (/\bbr\b/.test(accept)) return 'br';
  if (/\bgzip\b/.test(accept)) return 'gzip';
  return null;
}

const brotli = promisify(brotliCompress);
const gzipped = promisify(gzip);
function compress(body, encoding) {
  if (encoding === 'br') return brotli(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 9 } });
  return gzipped(body, { level: 9 });
}

// root: the folder served; port: 0 for any free one. Answers { url, asked(prefix, ms), close() }, where
// asked resolves once a GET of a path beginning with prefix has come (rejects after ms without one).
export async function serve(root, port = 0) {
  root = resolve(root);
  const cache = new Map(); // file + encoding -> { mtime, body }
  const paths = [];
  const waiting = new Set();
  // The bytes of a file as sent in an encoding, made again when the file changed.
  async function prepared(file, mtime, encoding) {
    const key = `${file}\n${encoding}`;
    let entry = cache.get(key);
    if (!entry || entry.mtime !== mtime) {
      const raw = await readFile(file);
      entry = { mtime, body: encoding ? await compress(raw, encoding) : raw };
      cache.set(key, entry);
    }
    return entry.body;
  }
  // Compressed before the first request, as a web server keeps its files compressed.
  for (const name of await readdir(root, { recursive: true })) {
    const file = join(root, name);
    const info = await stat(file);
    if (info.isFile() && compressible(file))
      await Promise.all(['br', 'gzip'].map((encoding) => prepared(file, info.mtimeMs, encoding)));
  }
  const server = createServer(async (req, res) => {
    res.setHeader('Cross-Origin-Opener-Policy', 'same-origin');
    res.setHeader('Cross-Origin-Embedder-Policy', 'require-corp');
    res.setHeader('Cross-Origin-Resource-Policy', 'same-origin');
    res.setHeader('X-Content-Type-Options', 'nosniff');
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (req.method === 'GET') {
      paths.push(path);
      for (const w of waiting) w(path);
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    if (!file.startsWith(root + sep) || path.includes('\0')) {
      res.writeHead(404).end();
      return;
    }
    let info;
    try {
      info = await stat(file);
    } catch {
      info = null;
    }
    if (!info || !info.isFile()) {
      res.writeHead(404).end();
      return;
    }
    const type = types[extname(file)] || 'application/octet-stream';
    const encoding = compressible(file) ? encodingFor(req.headers['accept-encoding'] || '') : null;
    const body = await prepared(file, info.mtimeMs, encoding);
    const headers = { 'Content-Type': type, 'Content-Length': body.length, 'Cache-Control': 'no-cache',
                      Vary: 'Accept-Encoding' };
    if (encoding) headers['Content-Encoding'] = encoding;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    res.end(body);
  });
  await new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', ok);
  });
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    url,
    asked: (prefix, ms) => new Promise((ok, fail) => {
      if (paths.some((p) => p.startsWith(prefix))) return ok();
      const timer = setTimeout(() => {
        waiting.delete(seen);
        fail(new Error(`no request for ${prefix} in ${ms} ms (asked: ${paths.join(' ')})`));
      }, ms);
      const seen = (path) => {
        if (!path.startsWith(prefix)) return;
        clearTimeout(timer);
        waiting.delete(seen);
        ok();
      };
      waiting.add(seen);
    }),
    close: () => new Promise((ok) => {
      server.closeAllConnections();
      server.close(ok);
    }),
  };
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node web/serve.mjs DIR [PORT]');
    process.exit(2);
  }
  const { url } = await serve(dir, Number(port || 0));
  console.log(`the game is served at ${url} (Ctrl-C stops)`);
}
