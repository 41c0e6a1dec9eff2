// The page's figures in headless Chromium (run by bench/web_figures.sh): time from navigation to
// the first presented frame and to the board of level 1, the frame work on the busiest screen (a
// path being drawn and driven), the download size, whole and gzipped; beside the bare SDL2 + SDL_ttf + SDL_mixer
// program and the bare frame program of the baseline, built for the browser the same way.
// Usage: node bench/web_figures.mjs WEB_DIR BENCH_DIR
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { serve } from '../tests/web/serve.mjs';
import { findChromium, launchChromium, sleep } from '../tests/web/cdp.mjs';

const [webDir, benchDir] = process.argv.slice(2);
const ROUNDS = 5;

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

function sizeOf(dir, names) {
  return names.reduce((sum, n) => sum + fs.statSync(path.join(dir, n)).size, 0);
}

// What the files weigh sent with gzip at its best (as the page's server sends them).
function gzipSizeOf(dir, names) {
  return names.reduce((sum, n) => sum + zlib.gzipSync(fs.readFileSync(path.join(dir, n)), { level: 9 }).length, 0);
}

async function main() {
  const chromium = findChromium();
  if (!chromium) throw new Error('no chromium on PATH');
  const game = await serve(webDir, 0);
  const bare = await serve(benchDir, 0);
  const gameUrl = `http://127.0.0.1:${game.address().port}/index.html`;
  const bareUrl = `http://127.0.0.1:${bare.address().port}`;
  const out = { firstFrame: [], board: [], bareFull: [], frameWork: [] };
  let bareFrameText = '';
  for (let round = 0; round < ROUNDS; round++) {
    // A fresh browser each round, so nothing is cached between them.
    const chrome = await launchChromium(chromium);
    const { page, cdp, sessionId } = chrome;
    try {
      let t = Date.now();
      await page.send('Page.navigate', { url: `${gameUrl}?seed=3` });
      await page.waitFor('the first frame', (s) => s.presentedFrames > 0);
      out.firstFrame.push(Date.now() - t);

      t = Date.now();
      await page.send('Page.navigate', { url: `${gameUrl}?level=1&seed=3` });
      const st = await page.waitFor('the board', (s) => s.board && s.board.cars && s.board.cars.length > 0 && s.presentedFrames > 0);
      out.board.push(Date.now() - t);
      // The busiest screen: draw and drive level 1's path.
      await sleep(500);
      const before = (await page.state()).page;
      const points = [];
      for (const [c, r] of [[4, 5], [4, 4], [4, 3], [4, 2], [3, 2], [2, 2]]) {
        const p = JSON.parse(await page.eval(`window.zembraCell(${c}, ${r})`));
        points.push(page.toPage(st, p.x, p.y));
      }
      await page.mouseDrag(points);
      const parked = await page.waitFor('the park', (s) => s.board && s.board.cars.some((c) => c.color === 'PURPLE' && c.targetReached));
      out.frameWork.push((parked.page.workMs - before.workMs) / Math.max(1, parked.page.iterations - before.iterations));

      t = Date.now();
      await page.send('Page.navigate', { url: `${bareUrl}/bare_full.html` });
      const until = Date.now() + 30000;
      while (!(await page.eval('typeof window.bareDone == "number"')) && Date.now() < until) await sleep(5);
      out.bareFull.push(Date.now() - t);

      if (round === 0) {
        const lines = [];
        cdp.on((msg) => {
          if (msg.sessionId === sessionId && msg.method === 'Runtime.consoleAPICalled')
            lines.push(msg.params.args.map((a) => a.value ?? '').join(' '));
        });
        await page.send('Page.navigate', { url: `${bareUrl}/bare_frame.html` });
        const by = Date.now() + 120000;
        while (!(await page.eval('typeof window.bareDone == "number"')) && Date.now() < by) await sleep(50);
        bareFrameText = lines.join('\n');
      }
    } finally {
      await chrome.close();
    }
  }
  game.close();
  bare.close();
  const gameFiles = fs.readdirSync(webDir).filter((f) => f !== 'zembra.html');
  const result = {
    firstFrameMs: median(out.firstFrame),
    boardMs: median(out.board),
    frameWorkMs: Number(median(out.frameWork).toFixed(3)),
    bareFullMainMs: median(out.bareFull),
    gameBytes: sizeOf(webDir, gameFiles),
    gameGzipBytes: gzipSizeOf(webDir, gameFiles),
    bareFullBytes: sizeOf(benchDir, ['bare_full.html', 'bare_full.js', 'bare_full.wasm', 'bare_full.data']),
    bareFullGzipBytes: gzipSizeOf(benchDir, ['bare_full.html', 'bare_full.js', 'bare_full.wasm', 'bare_full.data']),
    rounds: out,
  };
  console.log(JSON.stringify(result, null, 2));
  console.log('bare_frame in the browser:\n' + bareFrameText);
}

main().catch((e) => {
  console.error(`web_figures: ${e.message}`);
  process.exit(1);
});
