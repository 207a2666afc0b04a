// A browser that refuses localStorage, or whose localStorage is full: the
// page says that progress cannot be saved, and the game goes on in memory.
"use strict";
const h = require("./harness");

const REFUSED = () => {
  Object.defineProperty(window, "localStorage", {
    get() { throw new DOMException("The user denied storage", "SecurityError"); },
  });
};
const FULL = () => {
  Storage.prototype.setItem = function () {
    throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
  };
};

h.runCase("storage", async ({ server, browser }) => {
  for (const [name, script, reason] of [["refused", REFUSED, "SecurityError"], ["full", FULL, "QuotaExceededError"]]) {
    const game = await h.openGame(browser, server, "prismrun.html", { initScript: script });
    await h.homeToRun(game);
    const notice = game.page.locator("#notice");
    await notice.waitFor({ state: "visible", timeout: 10000 });
    const text = await notice.textContent();
    h.assert.match(text, /Progress cannot be saved/, name + ": " + text);
    h.assert.ok(text.includes(reason), name + ": the notice names the browser's reason: " + text);
    // The run goes on: the runner moves and the game-over screen comes.
    await h.gameOver(game);
    const over = await h.probe(game.page);
    h.assert.ok(over.best.MainGame > 0, name + ": the best score is kept in memory");
    if (name === "full") h.assertNonBlank(await h.screenshot(game.page, "storage-full"));
    // The errors are the store's report of it, and parts that say what the
    // store's refusal costs them; nothing else goes wrong.
    h.assert.ok(game.errors.length >= 1 && game.errors[0].includes("Store: Progress cannot be saved") &&
                game.errors.every((e) => /Store: Progress cannot be saved|store refused/.test(e)),
                name + ": console errors:\n" + game.errors.join("\n"));
    await game.context.close();
  }
});
