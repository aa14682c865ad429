import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import test from 'node:test';
import { gzipSync } from 'node:zlib';
import { Phone, build, launchBrowser, serveSite } from './phone.mjs';

const hub = 'ui_mainmenu';
const battle = 'root_main1';
const saveKey = 'iron-sortie/vntr_sp_save';

function phoneTest(name, body) {
  test(name, async () => {
    const [server, browser] = await Promise.all([serveSite(), launchBrowser()]);
    try {
      await body(await Phone.pickUp(browser, server));
    } finally {
      await browser.close();
      server.close();
    }
  });
}

test('at most 4 MB, compressed, load before the title', (t) => {
  const files = readdirSync(`${build}/site`).filter((name) => name !== 'sound');
  const bytes = files.reduce((sum, name) => sum + gzipSync(readFileSync(`${build}/site/${name}`)).length, 0);
  t.diagnostic(`${bytes} bytes`);
  assert.ok(bytes <= 4e6);
});

phoneTest('touches lead through the hangar and a battle, and a change outlives a reload', async (phone) => {
  const lifeBar = () => phone.inspect(hub, 'ui_mainmenu_custom.main.row_life.bar_life');
  await phone.page.addInitScript(() => {
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (when, offset, duration) {
      if (this.buffer.duration > 1) window.lastTune = { offset };
      start.call(this, when, offset, duration);
    };
  });
  await phone.open();
  await phone.see('title_main');
  await phone.wait(40);
  await phone.shoot('1-title');
  await phone.passTitle();
  await phone.shoot('2-how-to-play');
  await phone.tapMiddle();
  await phone.tapMiddle(); // Each screen opens with its help page.

  // A touch that the system takes over, or that the page is hidden under, is no tap.
  const custom = await phone.inspect(hub, 'ui_mainmenu_equip.btn_custom');
  const shut = await phone.inspect(hub, 'ui_mainmenu_custom');
  const box = await phone.stageBox();
  await Promise.all([phone.touch('touchStart', [custom.x, custom.y], box), phone.touch('touchCancel')]);
  await phone.hideOn('pointerdown');
  await phone.touch('touchStart', [custom.x, custom.y]);
  await phone.setHidden(false);
  await phone.touch('touchEnd');
  await phone.wait(15);
  assert.deepEqual(await phone.inspect(hub, 'ui_mainmenu_custom'), shut, 'the custom screen stays shut');

  await phone.tap(hub, 'ui_mainmenu_equip.btn_custom');
  await phone.tapMiddle();
  const untuned = await lifeBar();
  await phone.tap(hub, 'ui_mainmenu_custom.main.row_life.btn_up_life');
  const tuned = await lifeBar();
  assert.ok(tuned.x > untuned.x, 'the bar grows');
  await phone.shoot('3-custom');

  await phone.page.waitForFunction(() => window.lastTune?.offset === 0);
  await phone.wait(5);
  await phone.setHidden(true);
  assert.match(await phone.page.evaluate((key) => localStorage.getItem(key), saveKey), /armor_set_life = \[1, 2,/);
  const afterClosing = await phone.page.evaluate((key) => {
    const saved = localStorage.getItem(key);
    localStorage.setItem(key, 'from another tab');
    window.dispatchEvent(new Event('pagehide'));
    const left = localStorage.getItem(key);
    localStorage.setItem(key, saved); // Which this tab would otherwise refuse to overwrite.
    return left;
  }, saveKey);
  assert.equal(afterClosing, 'from another tab', 'a hidden page has nothing left to save');
  await phone.setHidden(false);
  await phone.page.waitForFunction(() => window.lastTune.offset > 0);

  await phone.tap(hub, 'ui_mainmenu_custom.main.btn_back');
  await phone.tap(hub, 'ui_mainmenu_equip.btn_mission');
  await phone.tapMiddle();
  await phone.tap(hub, 'ui_mainmenu_mission.main.fieldmap.stg_mission01');
  // Leaving right after the yes: the battle begins all the same, but its clock waits.
  await phone.hideOn('pointerup');
  await phone.tap(hub, 'ui_missionstart.main.btn_yes');
  await phone.see(battle);
  await phone.wait(90);
  const { timeLeft } = await phone.inspect(battle);
  assert.equal(timeLeft, 150 * 30);
  await phone.setHidden(false);
  await phone.wait(30);
  assert.ok((await phone.inspect(battle)).timeLeft < timeLeft, 'the battle goes on once back');

  const { mechX } = await phone.inspect(battle);
  await phone.gesture([250, 150], [280, 150], [310, 150]);
  assert.ok((await phone.inspect(battle)).mechX > mechX + 100, 'a flick to the right dashes');
  await phone.shoot('4-battle');
  await phone.tap(battle, 'ui_main.ui_pause_menu.btn_pause');
  await phone.shoot('5-pause');
  await phone.tap(battle, 'ui_main.ui_pause_menu.btn_return');
  await phone.tap(battle, 'ui_main.ui_pause_menu.retire_decision.btn_yes');
  await phone.see('ui_missionresult');
  await phone.wait(60);
  await phone.shoot('6-result');

  await phone.page.reload();
  await phone.passTitle();
  await phone.tapMiddle();
  await phone.tap(hub, 'ui_mainmenu_equip.btn_custom');
  assert.equal((await lifeBar()).x, tuned.x);
  assert.deepEqual(phone.errors, []);
});

phoneTest('the game plays on with a damaged save, full storage, bad tunes and a lost context', async (phone) => {
  await phone.page.route('**/*.ogg', (route) => route.fulfill({ body: 'not a tune' }));
  await phone.page.addInitScript((key) => localStorage.setItem(key, 'not a record'), saveKey);
  await phone.open();
  await phone.passTitle();
  assert.equal(await phone.page.evaluate((key) => localStorage.getItem(`${key}.kept-1`), saveKey), 'not a record');

  await phone.page.evaluate(() => {
    Storage.prototype.setItem = () => {
      throw new DOMException('', 'QuotaExceededError');
    };
  });
  await phone.setHidden(true);
  await phone.setHidden(false);
  assert.match(await phone.page.textContent('#notice'), /storage is full/);

  await phone.page.evaluate(async () => {
    const canvas = document.getElementById('stage');
    const switcher = canvas.getContext('webgl').getExtension('WEBGL_lose_context');
    const event = (type) => new Promise((resolve) => canvas.addEventListener(type, () => setTimeout(resolve)));
    await Promise.all([event('webglcontextlost'), switcher.loseContext()]);
    await Promise.all([event('webglcontextrestored'), switcher.restoreContext()]);
  });
  await phone.wait(5);
  const picture = await phone.shoot('7-restored');
  assert.ok(picture.length > 100_000, 'a blank canvas would compress to almost nothing');
  assert.deepEqual(phone.errors, []);

  await phone.page.setViewportSize({ width: 390, height: 844 });
  await phone.page.waitForSelector('#turn');
  await phone.shoot('8-upright');
});

phoneTest('a tab shown again saves nothing over what another tab has saved since, and says so', async (phone) => {
  const record = (tab) => tab.page.evaluate((key) => localStorage.getItem(key), saveKey);
  await phone.page.clock.install(); // Runs as usual until the test moves it on.
  await phone.open();
  await phone.passTitle();
  await phone.setHidden(true);
  const first = await record(phone);

  const other = await phone.openTab();
  await other.open();
  await other.passTitle();
  await other.tapMiddle(); // Reads the help page, which the record notes.
  await other.setHidden(true);
  const second = await record(other);
  assert.notEqual(second, first);

  // This tab plays on and is hidden again, which refuses its save unseen. The player comes back to
  // it long after, and must still be told that nothing they do here is kept.
  await phone.setHidden(false);
  await phone.tapMiddle();
  await phone.setHidden(true);
  assert.equal(await record(phone), second);
  await phone.page.clock.fastForward('30');
  await phone.setHidden(false);
  await phone.wait(5);
  assert.ok(await phone.page.isVisible('#notice'), 'the refusal is still on screen');
  assert.match(await phone.page.textContent('#notice'), /another tab of the game has saved .* Reload the page/);
  await phone.shoot('10-refused');
  // It takes its own room above the stage, which it would otherwise cover for good, and the taps
  // still land where the player sees them.
  const noticeBottom = await phone.page.evaluate(() => document.getElementById('notice').getBoundingClientRect().bottom);
  assert.ok((await phone.stageBox()).top >= noticeBottom, 'the notice covers no part of the stage');
  const shut = await phone.inspect(hub, 'ui_mainmenu_custom');
  await phone.tapMiddle(); // Closes the hangar's help page.
  await phone.tap(hub, 'ui_mainmenu_equip.btn_custom');
  assert.notDeepEqual(await phone.inspect(hub, 'ui_mainmenu_custom'), shut, 'the custom screen opens');
  await phone.page.reload();
  await phone.passTitle();
  await phone.setHidden(true);
  assert.equal(await record(phone), second, 'the newer progress was taken up');
  assert.deepEqual([...phone.errors, ...other.errors], []);
});

phoneTest('a failed or cut download and a missing WebGL each get a plain message', async (phone) => {
  await phone.page.route('**/*.data', (route) => route.abort(), { times: 1 });
  await phone.open();
  await phone.page.getByText('could not be downloaded').waitFor();
  await phone.page.route('**/*.data', async (route) => {
    const body = await (await route.fetch()).body();
    await route.fulfill({ body: body.subarray(0, body.length / 2) });
  }, { times: 1 });
  await phone.open();
  await phone.page.getByText('could not be downloaded').waitFor();
  await phone.page.addInitScript(() => (HTMLCanvasElement.prototype.getContext = () => null));
  await phone.open();
  await phone.page.getByText('no WebGL').waitFor();
  await phone.shoot('9-no-webgl');
});
