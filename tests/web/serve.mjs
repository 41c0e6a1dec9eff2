// A static file server for the page on loopback (make web-serve, and the browser test): gzip or
// brotli where the browser takes it (kept per file while the file is unchanged), an ETag and a
// Last-Modified for every file so a reload costs a 304, not the download again.
// Usage: node tests/web/serve.mjs DIR [PORT]   (PORT 0 or none: any free port; the address is printed)
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};
// Already packed: compressing them again gains nothing.
const PACKED = new Set(['.png']);

// The compressed copies, by file, encoding and the file's version.
const packed = new Map();
function compressed(file, st, encoding) {
  const key = `${file}|${encoding}`;
  const version = `${st.size}-${st.mtimeMs}`;
  const had = packed.get(key);
  if (had && had.version === version) return had.body;
  const raw = fs.readFileSync(file);
  const body = encoding === 'br'
    ? zlib.brotliCompressSync(raw, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 9, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: raw.length } })
    : zlib.gzipSync(raw, { level: 9 });
  packed.set(key, { version, body });
  return body;
}

function pickEncoding(accept, ext) {
  if (PACKED.has(ext)) return null;
  const a = String(accept || '');
  if (/\bbr\b/.test(a)) return 'br';
  if (/\bgzip\b/.test(a)) return 'gzip';
  return null;
}

export function serve(dir, port = 0) {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(root, '.' + name);
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      const ext = path.extname(file);
      const etag = `"${st.size.toString(16)}-${Math.floor(st.mtimeMs).toString(16)}"`;
      const headers = {
        'Content-Type': TYPES[ext] || 'application/octet-stream',
        // Always asked again, answered with a 304 while the file is the same.
        'Cache-Control': 'no-cache',
        ETag: etag,
        'Last-Modified': st.mtime.toUTCString(),
        Vary: 'Accept-Encoding',
      };
      const match = req.headers['if-none-match'];
      const since = Date.parse(req.headers['if-modified-since'] || '');
      if ((match && match.split(/\s*,\s*/).includes(etag)) ||
          (!match && Number.isFinite(since) && Math.floor(st.mtimeMs / 1000) <= Math.floor(since / 1000))) {
        res.writeHead(304, headers).end();
        return;
      }
      const encoding = pickEncoding(req.headers['accept-encoding'], ext);
      if (encoding) {
        let body;
        try {
          body = compressed(file, st, encoding);
        } catch {
          res.writeHead(500).end();
          return;
        }
        res.writeHead(200, { ...headers, 'Content-Encoding': encoding, 'Content-Length': body.length });
        res.end(req.method === 'HEAD' ? undefined : body);
        return;
      }
      res.writeHead(200, { ...headers, 'Content-Length': st.size });
      if (req.method === 'HEAD') return res.end();
      fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
  const dir = process.argv[2] || 'build/web';
  if (!fs.existsSync(path.join(dir, 'index.html'))) {
    console.error(`serve: ${dir}/index.html not found (make web builds it)`);
    process.exit(1);
  }
  const server = await serve(dir, Number(process.argv[3] || 8080));
  console.log(`Zembra: http://127.0.0.1:${server.address().port}/index.html (Ctrl+C stops)`);
}
