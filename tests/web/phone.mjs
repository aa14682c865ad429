// A headless Chromium that acts as a phone, and a server for the built site.
import { existsSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const build = fileURLToPath(new URL('../../build/web', import.meta.url));
const screen = { width: 844, height: 390 };
const types = { '.html': 'text/html', '.js': 'text/javascript' };

export async function serveSite() {
  const server = createServer(async (request, response) => {
    const file = path.join(build, 'site', path.normalize(request.url === '/' ? '/index.html' : request.url));
    const body = await readFile(file).catch(() => null);
    response.statusCode = body ? 200 : 404;
    response.setHeader('Content-Type', types[path.extname(file)] ?? 'application/octet-stream');
    response.end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return server;
}

export function launchBrowser() {
  const onPath = process.env.PATH.split(path.delimiter).map((folder) => path.join(folder, 'chromium'));
  return chromium.launch({
    executablePath: process.env.CHROMIUM ?? onPath.find(existsSync),
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
}

// Points are stage pixels. Clips are named by their screen's class and their path within it.
export class Phone {
  errors = [];

  static async pickUp(browser, server) {
    const context = await browser.newContext({ viewport: screen, hasTouch: true, isMobile: true, deviceScaleFactor: 1.5 });
    return Phone.#inTab(context, `http://127.0.0.1:${server.address().port}/`);
  }

  // A second tab of the same browser, which shares the first one's storage.
  openTab() {
    return Phone.#inTab(this.page.context(), this.address);
  }

  static async #inTab(context, address) {
    const phone = new Phone();
    phone.address = address;
    phone.page = await context.newPage();
    phone.page.setDefaultTimeout(120_000);
    phone.page.on('console', (message) => message.type() === 'error' && phone.errors.push(message.text()));
    phone.page.on('pageerror', (error) => phone.errors.push(String(error)));
    phone.devtools = await phone.page.context().newCDPSession(phone.page);
    await phone.page.addInitScript(() => {
      window.setHidden = (value) => {
        Object.defineProperty(document, 'hidden', { value, configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      };
    });
    return phone;
  }

  open() {
    return this.page.goto(this.address);
  }

  inspect(screenClass, clipPath = '') {
    return this.page.evaluate((names) => window.game?.inspect(...names), [screenClass, clipPath]);
  }

  // Waits for the clip to be there and, if a frame is given, to rest on it.
  async see(screenClass, clipPath = '', frame = null) {
    await this.page.waitForFunction(([names, wanted]) => {
      const clip = window.game?.inspect(...names);
      return clip && (wanted === null || clip.frame === wanted);
    }, [[screenClass, clipPath], frame]);
  }

  // Counted in the game's frames, since a software renderer may be far from real time.
  async wait(frames) {
    const start = await this.page.evaluate(() => window.game.frameCount());
    await this.page.waitForFunction((end) => window.game.frameCount() >= end, start + frames);
  }

  // Where the stage is letterboxed into the canvas, which a notice may have pushed down.
  stageBox() {
    return this.page.evaluate(() => {
      const { left, top, width, height } = document.getElementById('stage').getBoundingClientRect();
      const scale = Math.min(width / 600, height / 300);
      return { left: left + (width - 600 * scale) / 2, top: top + (height - 300 * scale) / 2, scale };
    });
  }

  // One touch event at a stage point; the end and the cancel of a touch take none.
  async touch(type, point, box = null) {
    const at = point && (box ?? (await this.stageBox()));
    const touchPoints = point ? [{ x: at.left + point[0] * at.scale, y: at.top + point[1] * at.scale }] : [];
    return this.devtools.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  // The events are sent together, so that a slow machine can't stretch a tap into a hold.
  async gesture(...points) {
    const box = await this.stageBox();
    await Promise.all([
      ...points.map((point, index) => this.touch(index === 0 ? 'touchStart' : 'touchMove', point, box)),
      this.touch('touchEnd'),
    ]);
    await this.wait(15);
  }

  async tap(screenClass, clipPath) {
    await this.see(screenClass, clipPath);
    const { x, y } = await this.inspect(screenClass, clipPath);
    await this.gesture([x, y]);
  }

  tapMiddle() {
    return this.gesture([300, 150]);
  }

  async passTitle() {
    await this.see('title_main');
    await this.tapMiddle();
    await this.see('ui_mainmenu');
    await this.wait(15);
  }

  setHidden(hidden) {
    return this.page.evaluate((value) => window.setHidden(value), hidden);
  }

  // Hides the page as soon as the canvas has had this pointer event, before the game's next frame.
  hideOn(type) {
    return this.page.evaluate((name) => {
      document.getElementById('stage').addEventListener(name, () => window.setHidden(true), { once: true });
    }, type);
  }

  shoot(name) {
    return this.page.screenshot({ path: path.join(build, 'screenshots', `${name}.png`) });
  }
}
