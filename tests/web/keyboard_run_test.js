// A run played with the keyboard to game over in the web edition: D and A
// change lane, Space jumps; the score reaches the leaderboard server and the
// game-over screen shows the rank; a reload keeps the best score and the
// diamonds from localStorage.
"use strict";
const h = require("./harness");

const ENDLESS_BOARD = "7ebd849557094e96e9dc547b";

h.runCase("keyboard-run", async ({ server, browser }) => {
  const game = await h.openGame(browser, server, "prismrun.html");
  let run = await h.homeToRun(game);
  const page = game.page;
  // Lane changes as the runner goes: from the middle lane right, then back.
  // The runner is on its way (the first block comes soon after).
  await h.waitFor(page, "the runner running", (p) => p.player && p.player.distance > 2, 10);
  run = await h.probe(page);
  const startLane = run.player.lane;
  await page.keyboard.press("KeyD");
  run = await h.waitFor(page, "a lane change to the right", (p) => p.player && p.player.lane === startLane + 1, 5);
  // Keys within the input's guard time of the last action are not taken.
  await page.waitForTimeout(400);
  await page.keyboard.press("KeyA");
  await h.waitFor(page, "a lane change back", (p) => p.player && p.player.lane === startLane, 5);
  await page.waitForTimeout(400);
  await page.keyboard.press("Space");
  await page.waitForTimeout(400);
  h.assertNonBlank(await h.screenshot(page, "run-keyboard"));

  // A hidden tab pauses the run; the pause screen's resume goes on with it.
  const setHidden = (hidden) => page.evaluate((hidden) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (hidden ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  const paused = await h.waitFor(page, "the pause screen", (p) => !!h.findButton(p, "PauseHUD/Resume"), 5);
  await setHidden(false);
  await page.waitForTimeout(600);
  const still = await h.probe(page);
  h.assert.strictEqual(still.player.distance, paused.player.distance, "the runner waits while paused");
  await h.press(game, "PauseHUD/Resume");
  await h.waitFor(page, "the run going on", (p) => p.player && p.player.distance > still.player.distance, 5);
  const runFigures = await page.evaluate(() => ({
    meanWorkMs: Module._prism_mean_work_ms(), meanIntervalMs: Module._prism_mean_interval_ms() }));
  h.writeFigures("run-keyboard", runFigures);

  // Without more keys the runner meets a block before long.
  await h.gameOver(game);
  await page.waitForTimeout(3000);  // the coins count into diamonds
  const first = await h.probe(page);
  h.assertNonBlank(await h.screenshot(page, "game-over-keyboard"));
  const best = first.best.MainGame;
  h.assert.ok(best > 0, "a best score is stored: " + JSON.stringify(first.best));
  const rows = await server.board(ENDLESS_BOARD);
  h.assert.ok(rows.some((r) => r.score === best), "the server has the best score " + best + ": " + JSON.stringify(rows));

  // The first game over only learns the rank; the next one shows it (and its change).
  await h.replay(game);
  await h.gameOver(game);
  const ranked = await h.waitFor(page, "the game-over screen's rank", (p) => {
    const rank = h.textAt(p, "GameOverHUD/Rank");
    return rank !== null && rank.length > 0;
  }, 30);
  h.assert.match(h.textAt(ranked, "GameOverHUD/Rank"), /^\s*1\b/, "the only player on the board is first");
  await page.waitForTimeout(3000);
  const shown = await h.probe(page);
  h.assertNonBlank(await h.screenshot(page, "game-over-ranked"));

  // Sound: the game's synthesised clips played through Web Audio.
  const audio = await page.evaluate(() => Module.prismAudio && { started: Module.prismAudio.started, state: Module.prismAudio.ctx.state });
  h.assert.ok(audio && audio.started > 0 && audio.state === "running", "Web Audio played: " + JSON.stringify(audio));

  // Reload: the store comes back from localStorage.
  await page.reload();
  const again = await h.waitFor(page, "Home after the reload", (p) => p.scene === "Home", 60);
  h.assert.strictEqual(again.best.MainGame, shown.best.MainGame, "the best score survives a reload");
  h.assert.deepStrictEqual(again.diamonds, shown.diamonds, "the diamonds survive a reload");
  h.assertNoConsoleErrors(game);
  h.writeFigures("game-over-keyboard", { best, rank: h.textAt(ranked, "GameOverHUD/Rank"), diamonds: shown.diamonds });
});
