// The browser build in the system's headless Chromium, played by touch as a player would on a
// phone: the first screen, a carve, DONE, a level change, and the level kept across a reload.
// SPINDLE_WEB_DIR names the built page (default build/web); SPINDLE_WEB_SHOTS, a folder to
// save a screenshot of each step in.
import assert from 'node:assert/strict';
import { readFile, stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const root = path.resolve(fileURLToPath(import.meta.url), '../../..');
const site = process.env.SPINDLE_WEB_DIR || path.join(root, 'build/web');
const width = 540;
const height = 960;

// The places on a 540x960 screen the checks look at: x, y, width, height.
const regions = {
  title: [200, 25, 140, 40],       // "Level N" on the top bar
  shop: [400, 32, 110, 26],        // the orange SHOP button
  preview: [170, 112, 200, 96],    // the piece's silhouette over the target's
  wood: [60, 360, 420, 120],       // the blank on the lathe
  chisels: [410, 780, 20, 50],     // the face of the chisel button not chosen
  done: [385, 885, 120, 28],       // the green DONE button
};
const doneButton = [445, 899];
const skipLevelButton = [430, 754];

// Serves the page's files and counts what was asked for.
function serve() {
  const requests = new Map();
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
  const server = createServer(async (request, response) => {
    const name = new URL(request.url, 'http://x').pathname.replace(/^\/$/, '/index.html');
    requests.set(name, (requests.get(name) || 0) + 1);
    try {
      const body = await readFile(path.join(site, path.normalize(name)));
      response.writeHead(200, {
        'Content-Type': types[path.extname(name)] || 'application/octet-stream',
      });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, requests, port: server.address().port }));
  });
}

// Saves the page as the step ends, when asked to.
async function keep(page, name) {
  const folder = process.env.SPINDLE_WEB_SHOTS;
  if (folder) await page.screenshot({ path: path.join(folder, `${name}.png`) });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The RGBA pixels of a region of a real screenshot of the page, decoded by the browser itself.
async function capture(page, region) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data, [x, y, w, h]) => {
    const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${data}`)).blob());
    const context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    context.drawImage(bitmap, 0, 0);
    return Array.from(context.getImageData(x, y, w, h).data);
  }, png, region);
}

// The share of pixels in which some channel differs by more than a faint shimmer.
function changed(a, b) {
  let count = 0;
  for (let i = 0; i < a.length; i += 4)
    if (Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2])) > 24)
      ++count;
  return count / (a.length / 4);
}

function mean(pixels) {
  const sum = [0, 0, 0];
  for (let i = 0; i < pixels.length; i += 4) for (let c = 0; c < 3; ++c) sum[c] += pixels[i + c];
  return sum.map((s) => s / (pixels.length / 4));
}

// The share of pixels near a colour: how much of a region a button's face fills.
function share(pixels, [r, g, b], tolerance = 40) {
  let count = 0;
  for (let i = 0; i < pixels.length; i += 4)
    if (Math.abs(pixels[i] - r) < tolerance && Math.abs(pixels[i + 1] - g) < tolerance &&
        Math.abs(pixels[i + 2] - b) < tolerance)
      ++count;
  return count / (pixels.length / 4);
}

const green = [71, 173, 79];
const orange = [245, 143, 26];
const chiselFace = [152, 124, 88];

// Waits for game frames as well as time: a slow machine draws fewer frames a second.
async function waitFrames(page, frames, ms = 0) {
  const start = await page.evaluate(() => window.spindle.frames);
  await page.waitForFunction((n) => window.spindle.frames >= n, { timeout: 60000 }, start + frames);
  if (ms) await sleep(ms);
}

async function until(what, check, timeout = 30000) {
  const end = Date.now() + timeout;
  while (!(await check())) {
    if (Date.now() > end) assert.fail(`timed out waiting for ${what}`);
    await sleep(250);
  }
}

async function open(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.spindle && window.spindle.frames > 0, { timeout: 90000 });
  const firstFrameMs = await page.evaluate(() => window.spindle.firstFrameMs);
  await waitFrames(page, 30);
  return firstFrameMs;
}

test('the browser build plays by touch and keeps its level', async (t) => {
  const { server, requests, port } = await serve();
  const browser = await puppeteer.launch({
    executablePath: process.env.SPINDLE_CHROMIUM || '/usr/bin/chromium',
    headless: 'new',
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  t.after(async () => {
    await browser.close();
    server.close();
  });
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.setViewport({ width, height, hasTouch: true, isMobile: true });
  const url = `http://127.0.0.1:${port}/`;
  const sizes = {};
  for (const file of ['spindle.wasm', 'spindle.js', 'spindle.data'])
    sizes[file] = (await stat(path.join(site, file))).size;
  t.diagnostic(`sizes: ${JSON.stringify(sizes)}`);

  let levelOneTitle;
  await t.test('loads and draws its first screen', async () => {
    const firstFrameMs = await open(page, url);
    t.diagnostic(`first frame ${Math.round(firstFrameMs)} ms after navigation (nothing cached)`);
    await keep(page, 'first-screen');
    assert.ok(share(await capture(page, regions.done), green) > 0.4, 'the DONE button is green');
    assert.ok(share(await capture(page, regions.shop), orange) > 0.4, 'the SHOP button is orange');
    assert.ok(share(await capture(page, regions.chisels), chiselFace) > 0.4, 'the chisels show');
    const [r, g, b] = mean(await capture(page, regions.wood));
    assert.ok(r > 150 && r > b + 40, `the blank is light wood, not ${[r, g, b]}`);
    levelOneTitle = await capture(page, regions.title);
    assert.ok(share(levelOneTitle, [80, 50, 30], 60) > 0.05, 'the title has dark letters');
    assert.deepEqual(errors, []);
  });

  await t.test('a drag from below carves the blank', async () => {
    const before = await capture(page, regions.preview);
    await waitFrames(page, 20);
    assert.ok(changed(before, await capture(page, regions.preview)) < 0.001,
      'the silhouette holds still untouched');
    // Up from below into the blank, then along it: a deep groove, a piece that cannot pass.
    const path = [];
    for (let step = 0; step <= 16; ++step) path.push([150, 620 - step * 10]);
    for (let step = 1; step <= 60; ++step) path.push([150 + step * 5, 460]);
    for (let step = 1; step <= 60; ++step) path.push([450 - step * 5, 460]);
    await page.touchscreen.touchStart(...path[0]);
    for (const point of path) {
      await page.touchscreen.touchMove(...point);
      await waitFrames(page, 3);
    }
    await page.touchscreen.touchEnd();
    await waitFrames(page, 20);
    await keep(page, 'carved');
    const after = await capture(page, regions.preview);
    t.diagnostic(`the carve changed ${(changed(before, after) * 100).toFixed(2)}% of the silhouette`);
    assert.ok(changed(before, after) > 0.0015, `the silhouette changed by ${changed(before, after)}`);
  });

  await t.test('DONE moves to the next stage', async () => {
    assert.ok(share(await capture(page, regions.chisels), chiselFace) > 0.4, 'the chisels show');
    await page.touchscreen.tap(...doneButton);
    await until('the chisels to go', async () =>
      share(await capture(page, regions.chisels), chiselFace) < 0.1);
    assert.ok(share(await capture(page, regions.done), green) > 0.4, 'the sanding has its DONE');
    await keep(page, 'next-stage');
  });

  await t.test('a reload keeps the stored level', async () => {
    // Through the sanding and the two painting stages to the results, then past the level.
    for (let stage = 0; stage < 3; ++stage) {
      await waitFrames(page, 90, 1000);
      await page.touchscreen.tap(...doneButton);
    }
    await waitFrames(page, 90, 1500);
    await page.touchscreen.tap(...skipLevelButton);
    await until('the next level', async () =>
      changed(levelOneTitle, await capture(page, regions.title)) > 0.02 &&
      share(await capture(page, regions.done), green) > 0.4);
    await waitFrames(page, 60);
    const levelTwoTitle = await capture(page, regions.title);
    await keep(page, 'next-level');
    const changedAt = await page.evaluate(() => performance.now());
    await page.waitForFunction((since) => window.spindle.lastSyncMs > since, { timeout: 10000 },
      changedAt + 500);

    const firstFrameMs = await open(page, url);
    t.diagnostic(`first frame ${Math.round(firstFrameMs)} ms after a reload (content cached)`);
    const title = await capture(page, regions.title);
    await keep(page, 'reloaded');
    assert.ok(changed(levelTwoTitle, title) < 0.02, 'the title still names the next level');
    assert.equal(requests.get('/spindle.data'), 1, 'the content package is downloaded once');
    assert.deepEqual(errors, []);
  });

  await t.test("fills a phone's page at 9:16, drawn at its device pixels", async () => {
    const phone = await browser.newPage();
    await phone.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true,
                              isMobile: true });
    await open(phone, url);
    const canvas = await phone.evaluate(() => {
      const { left, top, width, height } = document.getElementById('canvas').getBoundingClientRect();
      const { width: pixelsWide, height: pixelsHigh } = document.getElementById('canvas');
      return { left, top, width, height, pixelsWide, pixelsHigh };
    });
    assert.equal(canvas.width, 390, `the canvas spans the page: ${JSON.stringify(canvas)}`);
    assert.ok(Math.abs(canvas.width / canvas.height - 9 / 16) < 0.005, 'at 9:16');
    assert.ok(Math.abs(canvas.top - (844 - canvas.height) / 2) <= 1, 'centred');
    assert.ok(Math.abs(canvas.pixelsWide - canvas.width * 3) <= 3 &&
              Math.abs(canvas.pixelsHigh - canvas.height * 3) <= 3, 'at device pixels');
    await phone.close();
  });
});
