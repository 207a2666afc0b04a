// The portal's ad-free date: a future date suppresses ads (no banner), a
// past one or none leaves them on.
"use strict";
const h = require("./harness");

h.runCase("portal-no-ads", async ({ server, browser }) => {
  const cases = [
    { query: "?noAdsUntil=2099-12-31", noAds: true, shot: "portal-no-ads" },
    { query: "?noAdsUntil=1/1/2001", noAds: false },
    { query: "", noAds: false },
  ];
  for (const c of cases) {
    const game = await h.openGame(browser, server, "portal.html" + c.query);
    await h.waitFor(game.page, "the Home scene", (p) => p.scene === "Home", 60);
    await game.page.waitForTimeout(1000);
    const p = await h.probe(game.page);
    h.assert.strictEqual(p.noAds, c.noAds, "ads suppressed for " + JSON.stringify(c.query));
    const banner = p.texts.some((t) => t.path.startsWith("TestAdBanner"));
    h.assert.strictEqual(banner, !c.noAds, "a banner shows only when ads are on, for " + JSON.stringify(c.query));
    if (c.shot) h.assertNonBlank(await h.screenshot(game.page, c.shot));
    h.assertNoConsoleErrors(game);
    await game.context.close();
  }
});
