// The web edition boots to Home: the loading bar, then a drawn canvas, no
// console errors, and the figures of the start (page load to the first
// frame and to Home, frame time at 1280x720).
"use strict";
const h = require("./harness");

h.runCase("boot", async ({ server, browser }) => {
  const game = await h.openGame(browser, server, "prismrun.html");
  const loading = await game.page.locator("#loading").isVisible();
  const home = await h.waitFor(game.page, "the Home scene", (p) => p.scene === "Home", 60);
  const homeMs = Date.now() - game.started;
  await game.page.waitForTimeout(1500);
  h.assert.ok(await game.page.locator("#loading").isHidden(), "the loading bar is gone once the game draws");
  const shot = await h.screenshot(game.page, "home");
  h.assertNonBlank(shot);
  h.assert.ok(home.buttons.some((b) => b.path.endsWith("StartPanel/Start")), "Home offers Start");
  // Frame time in headless Chromium at 1280x720 (SwiftShader draws on the CPU).
  await game.page.waitForTimeout(3000);
  const figures = await game.page.evaluate(() => ({
    firstFrameMs: Module._prism_first_frame_ms(),
    meanWorkMs: Module._prism_mean_work_ms(),
    meanIntervalMs: Module._prism_mean_interval_ms(),
    canvas: [document.getElementById("canvas").width, document.getElementById("canvas").height],
  }));
  h.assert.deepStrictEqual(figures.canvas, [1280, 720], "the page's size is the screen's");
  h.writeFigures("boot", { ...figures, homeAfterMs: homeMs, loadingBarShown: loading });
  h.assertNoConsoleErrors(game);
});
