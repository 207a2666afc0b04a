// A run played on a touch screen, as on a phone: the Home buttons are
// tapped, swipes change lane, and the run goes on to game over.
"use strict";
const h = require("./harness");

h.runCase("touch-run", async ({ server, browser }) => {
  const game = await h.openGame(browser, server, "prismrun.html", { touch: true });
  const page = game.page;
  await h.homeToRun(game);
  // The runner is on its way (the first block comes soon after).
  await h.waitFor(page, "the runner running", (p) => p.player && p.player.distance > 2, 10);
  const startLane = (await h.probe(page)).player.lane;
  await h.swipe(game, 560, 420, 760, 420);
  await h.waitFor(page, "a lane change to the right", (p) => p.player && p.player.lane === startLane + 1, 5);
  // Swipes within the input's guard time of the last action are not taken.
  await page.waitForTimeout(400);
  await h.swipe(game, 760, 420, 560, 420);
  await h.waitFor(page, "a lane change back", (p) => p.player && p.player.lane === startLane, 5);
  h.assertNonBlank(await h.screenshot(page, "run-touch"));
  await h.gameOver(game);
  await page.waitForTimeout(1000);
  const over = await h.probe(page);
  h.assert.ok(over.buttons.some((b) => b.path.endsWith("Panel/ReplayButton")), "the game-over screen offers a replay");
  // The browser editions have no rank, share or more-games button on it.
  for (const hidden of ["RankButton", "ShareButton", "MoreGameButton"])
    h.assert.ok(!over.buttons.some((b) => b.path.endsWith("Panel/" + hidden)), hidden + " is hidden");
  h.assertNonBlank(await h.screenshot(page, "game-over-touch"));
  // A tap on Replay starts the next run.
  await h.replay(game);
  h.assertNoConsoleErrors(game);
});
