// What the browser tests share: a prismrun-leaderboard serving the built
// web edition on a loopback port with a fresh database, Debian's headless
// Chromium through playwright-core, and the game's probe (web_probe.hpp).
//
// Settings come from the environment (tests/web/CMakeLists.txt sets them):
// PRISM_WEB_DIR (build-web/apps/web), PRISM_LEADERBOARD (the server
// program), PRISM_BOARDS (the boards file), PRISM_ARTIFACTS (screenshots
// and figures are written there).
"use strict";
const assert = require("assert");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawn } = require("child_process");
const { chromium } = require("playwright-core");
const { decodePng, colourSpread } = require("./png");

function setting(name) {
  const value = process.env[name];
  if (!value) throw new Error(name + " is not set (the tests are run by ctest, see tests/web/CMakeLists.txt)");
  return value;
}

const ARTIFACTS = process.env.PRISM_ARTIFACTS || path.join(os.tmpdir(), "prismrun-web-artifacts");
fs.mkdirSync(ARTIFACTS, { recursive: true });

// The server on a free port; resolves once it listens.
async function startServer() {
  const web = setting("PRISM_WEB_DIR");
  if (!fs.existsSync(path.join(web, "prismrun.wasm")))
    throw new Error(web + " has no prismrun.wasm: run scripts/build-web first");
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "prismrun-web-"));
  const child = spawn(setting("PRISM_LEADERBOARD"),
    ["--listen", "127.0.0.1:0", "--boards", setting("PRISM_BOARDS"), "--db", path.join(dir, "lb.sqlite"),
     "--web", web, "--rate-limit", "0"],
    { stdio: ["ignore", "pipe", "pipe"] });
  let log = "";
  child.stderr.on("data", (d) => { log += d; });
  const url = await new Promise((resolve, reject) => {
    let out = "";
    const timer = setTimeout(() => reject(new Error("the leaderboard server did not start: " + log)), 10000);
    child.stdout.on("data", (d) => {
      out += d;
      const m = /^listening on (http:\/\/[^\s]+\/)$/m.exec(out);
      if (m) { clearTimeout(timer); resolve(m[1]); }
    });
    child.on("exit", (code) => reject(new Error("the leaderboard server exited (" + code + "): " + log)));
  });
  return {
    url,
    log: () => log,
    async board(publicCode) {
      const reply = await fetch(url + "lb/" + publicCode + "/pipe/0");
      return (await reply.text()).split("\n").filter((l) => l).map((l) => {
        const f = l.split("|");
        return { name: f[0], score: Number(f[1]) };
      });
    },
    stop() { child.kill("SIGTERM"); fs.rmSync(dir, { recursive: true, force: true }); },
  };
}

async function launchBrowser() {
  const args = ["--use-angle=swiftshader", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return chromium.launch({ executablePath: process.env.PRISM_CHROMIUM || "/usr/bin/chromium", args });
}

// A page of the game with its console watched. Requests that would leave
// the machine are answered here (the game's first-launch probe goes to the
// outside world) and kept in `outside`.
// The console lines of every page opened, shown when a case fails.
const openGames = [];

async function openGame(browser, server, page_, options = {}) {
  const context = await browser.newContext({
    viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1,
    hasTouch: !!options.touch, isMobile: false,
  });
  const outside = [];
  await context.route(/^https?:\/\/(?!127\.0\.0\.1[:/])/, (route) => {
    outside.push(route.request().url());
    route.fulfill({ status: 200, body: "", headers: { "Access-Control-Allow-Origin": "*" } });
  });
  if (options.initScript) await context.addInitScript(options.initScript);
  const page = await context.newPage();
  const errors = [], logs = [];
  openGames.push(logs);
  page.on("console", (m) => {
    logs.push(m.type() + ": " + m.text());
    if (m.type() === "error") errors.push(m.text());
  });
  page.on("pageerror", (e) => errors.push("page error: " + e.message));
  const started = Date.now();
  await page.goto(server.url + page_);
  return { context, page, errors, logs, outside, started, touch: !!options.touch };
}

async function probe(page) {
  return page.evaluate(() =>
    window.Module && Module.calledRun && Module._prism_probe ? JSON.parse(UTF8ToString(Module._prism_probe())) : null);
}

// Polls the probe until `test(probe)` holds; the last probe on a time-out.
async function waitFor(page, what, test, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await probe(page);
    if (last && test(last)) return last;
    await page.waitForTimeout(150);
  }
  throw new Error("timed out after " + seconds + " s waiting for " + what + "; last probe: " +
                  JSON.stringify(last && { scene: last.scene, state: last.state, texts: last.texts, buttons: last.buttons.map((b) => b.path) }));
}

function findButton(p, path_) {
  return p.buttons.find((b) => b.path === path_ || b.path.endsWith("/" + path_));
}

// Presses a button as a player would: a mouse click, or a tap on a touch screen.
async function press(game, path_, seconds = 15) {
  // A button that is still moving in (a panel's opening tween or clip) is
  // waited for: the same place in three looks in a row.
  let previous = null, still = 0;
  const p = await waitFor(game.page, "button " + path_ + " at rest", (p) => {
    const b = findButton(p, path_);
    still = b && b.interactable && previous && JSON.stringify(previous) === JSON.stringify(b.rect) ? still + 1 : 0;
    previous = b ? b.rect : null;
    return still >= 2;
  }, seconds);
  const b = findButton(p, path_);
  // The probe's rectangles are from the canvas's corner; the page's may be elsewhere.
  const canvas = await game.page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return [r.left, r.top];
  });
  const x = canvas[0] + b.rect[0] + b.rect[2] / 2, y = canvas[1] + b.rect[1] + b.rect[3] / 2;
  if (game.touch) await game.page.touchscreen.tap(x, y);
  else await game.page.mouse.click(x, y);
}

// A finger flicked across the canvas from (x0, y0) to (x1, y1), CSS pixels
// from the canvas's corner: down, a move halfway, a move to the end and the
// lift, one animation frame apart, so the flick spans a few of the game's
// frames however busy the machine is (a swipe must end within half a
// second). The touches are the page's own TouchEvents, as a browser makes
// them from a finger.
async function swipe(game, x0, y0, x1, y1) {
  await game.page.evaluate(([x0, y0, x1, y1]) => new Promise((resolve) => {
    const canvas = document.getElementById("canvas");
    const box = canvas.getBoundingClientRect();
    const touch = (x, y) => new Touch({ identifier: 7, target: canvas, clientX: box.left + x, clientY: box.top + y });
    const send = (type, t) => canvas.dispatchEvent(new TouchEvent(type, {
      bubbles: true, cancelable: true, touches: type === "touchend" ? [] : [t], targetTouches: type === "touchend" ? [] : [t],
      changedTouches: [t] }));
    const steps = [
      () => send("touchstart", touch(x0, y0)),
      () => send("touchmove", touch((x0 + x1) / 2, (y0 + y1) / 2)),
      () => send("touchmove", touch(x1, y1)),
      () => send("touchend", touch(x1, y1)),
    ];
    let i = 0;
    const next = () => { steps[i++](); if (i < steps.length) requestAnimationFrame(next); else resolve(); };
    next();
  }), [x0, y0, x1, y1]);
}

function texts(p) { return p.texts.map((t) => t.text); }
function textAt(p, pathEnd) {
  const t = p.texts.find((t) => t.path.endsWith(pathEnd));
  return t ? t.text : null;
}

// Saves the page's picture and says how varied it is.
async function screenshot(page, name) {
  const file = path.join(ARTIFACTS, name + ".png");
  const buffer = await page.screenshot({ path: file });
  return { file, ...colourSpread(decodePng(buffer)) };
}

function assertNonBlank(shot) {
  assert.ok(shot.distinct >= 12 && shot.dominant < 0.8,
    shot.file + " looks blank: " + shot.distinct + " colours, the commonest covers " + Math.round(shot.dominant * 100) + "%");
}

function assertNoConsoleErrors(game) {
  assert.deepStrictEqual(game.errors, [], "console errors:\n" + game.errors.join("\n"));
}

// The game-over screen once its clip has brought it up (it keeps away for a
// beat after the crash, then slides in).
async function gameOver(game, seconds = 120) {
  const p = await waitFor(game.page, "game over", (p) => p.state === "Over", seconds);
  await game.page.waitForTimeout(2000);
  return p;
}

// Replay from the game-over screen; it waits while the coins count into
// diamonds, so a player taps again until the next run starts.
async function replay(game) {
  for (let attempt = 0; ; ++attempt) {
    await press(game, "Panel/ReplayButton");
    try {
      return await waitFor(game.page, "the next run", (p) => p.state === "Gaming" && p.player, 4);
    } catch (e) {
      if (attempt === 4) throw e;
    }
  }
}

// From Home into an endless run, as a player: the control panel that opens
// by itself on the first launches is closed, then Start, then the endless card's Play.
async function homeToRun(game) {
  await waitFor(game.page, "the Home scene", (p) => p.scene === "Home", 60);
  // The control panel opens a moment after Home shows.
  await game.page.waitForTimeout(1500);
  const closeControls = async () => {
    if (findButton(await probe(game.page), "GameControlPanel/Panel/Close")) await press(game, "GameControlPanel/Panel/Close");
  };
  await closeControls();
  await press(game, "HomeHUD/StartPanel/Start");
  await closeControls();
  await press(game, "SelectGamePanel/Cards/LeftContainer/EndlessCard/Play");
  return waitFor(game.page, "a run", (p) => p.scene === "MainGame" && p.state === "Gaming" && p.player, 30);
}

function writeFigures(name, figures) {
  fs.writeFileSync(path.join(ARTIFACTS, name + ".json"), JSON.stringify(figures, null, 2) + "\n");
}

// Runs one case with a server and a browser, both ended however it goes.
async function runCase(name, body) {
  let server = null, browser = null;
  try {
    server = await startServer();
    browser = await launchBrowser();
    await body({ server, browser });
    console.log("1 passed, 0 failed");
  } catch (e) {
    console.error("FAIL " + name + ": " + (e && e.stack ? e.stack : e));
    for (const logs of openGames) console.error("page console (last lines):\n" + logs.slice(-25).join("\n"));
    if (server) console.error("server log:\n" + server.log().slice(-2000));
    console.log("0 passed, 1 failed");
    process.exitCode = 1;
  } finally {
    if (browser) await browser.close().catch(() => {});
    if (server) server.stop();
  }
}

module.exports = {
  assert, startServer, launchBrowser, openGame, probe, waitFor, findButton, press, swipe, texts, textAt,
  screenshot, assertNonBlank, assertNoConsoleErrors, homeToRun, replay, gameOver, writeFigures, runCase, ARTIFACTS,
};
