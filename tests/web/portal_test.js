// The portal edition on the sample portal page: the bridge greets the page,
// the game-over score goes to the page's "reportScore" and its answer shows
// the rank button; the ranking panel shows the page's "getRank" answer as
// "Score:…,Rank:…" lines, "No Data" for an empty one and "Fail To Load Data"
// for a failed one; a report answered with code 10001 is a failure.
"use strict";
const h = require("./harness");

const ENDLESS_BOARD = "7ebd849557094e96e9dc547b";
const PANEL_TEXT = "LeaderboardPanelKetto/Frame/RankList";

async function received(page) { return page.evaluate(() => window.portalReceived.slice()); }

async function waitReceived(page, what, test, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  let last = [];
  while (Date.now() < end) {
    last = await received(page);
    if (last.some(test)) return last;
    await page.waitForTimeout(150);
  }
  throw new Error("the portal page never received " + what + "; it received: " + JSON.stringify(last));
}

// Opens the ranking panel from the game-over screen and returns its text once loaded.
async function openPanel(game) {
  await h.press(game, "Panel/RankButton");
  const p = await h.waitFor(game.page, "the ranking panel's answer", (p) => {
    const text = h.textAt(p, PANEL_TEXT);
    return text !== null && text !== "Loading...";
  }, 20);
  return h.textAt(p, PANEL_TEXT);
}

async function closePanel(game) {
  await h.press(game, "LeaderboardPanelKetto/Frame/CloseButton");
  await h.waitFor(game.page, "the panel closed", (p) => h.textAt(p, PANEL_TEXT) === null, 10);
}

h.runCase("portal", async ({ server, browser }) => {
  const game = await h.openGame(browser, server, "portal.html");
  const page = game.page;
  await h.waitFor(page, "the Home scene", (p) => p.scene === "Home", 60);
  await waitReceived(page, "the greeting", (r) => r === 'prismRunHello("Hello from Prism Run")');

  await h.homeToRun(game);
  const over = await h.gameOver(game);
  await waitReceived(page, "the score", (r) => /^reportScore\(\d+\)$/.test(r));
  await waitReceived(page, "its own answer", (r) => r.startsWith("→ FromH5ReportScoreCallback") && r.includes('"code":10000'));
  const answered = await h.waitFor(page, "the rank button", (p) => !!h.findButton(p, "Panel/RankButton"), 10);
  const best = answered.best.MainGame;
  h.assert.ok((await received(page)).includes("reportScore(" + best + ")"), "the best score went to the page");
  h.assertNonBlank(await h.screenshot(page, "portal-game-over"));

  // The portal's ranking: the board of the leaderboard server behind the
  // page (which also has the game's own entry on the web board).
  const rows = await server.board(ENDLESS_BOARD);
  h.assert.ok(rows.length >= 1 && rows.every((r) => r.score === best), JSON.stringify(rows));
  h.assert.strictEqual(await openPanel(game), rows.map((r, i) => "Score:" + r.score + ",Rank:" + (i + 1) + "\n").join(""));
  h.assertNonBlank(await h.screenshot(page, "portal-ranking"));
  // More games opens the portal's page of them.
  const popup = game.context.waitForEvent("page", { timeout: 10000 });
  await h.press(game, "LeaderboardPanelKetto/Frame/MoreGameButton");
  h.assert.match((await popup).url(), /more-games\.html$/);
  await closePanel(game);

  // An empty ranking and a failed one, answered by the page as it chooses.
  const answers = [
    [{ code: 10000, message: "ok", data: [] }, "No Data"],
    [{ code: 10001, message: "the ranking is down", data: [{ rank: 1, score: 5 }] }, "Fail To Load Data"],
    ["", "Fail To Load Data"],
  ];
  for (const [answer, shown] of answers) {
    await page.evaluate((answer) => {
      window.getRank = () => Module.SendMessage("GameKettoBridge", "FromH5GetRankCallback",
                                                typeof answer === "string" ? answer : JSON.stringify(answer));
    }, answer);
    h.assert.strictEqual(await openPanel(game), shown, "for the answer " + JSON.stringify(answer));
    await closePanel(game);
  }

  // A report answered with code 10001 is a failure: the next game over shows no rank button.
  await page.evaluate(() => {
    window.reportScore = (score) => {
      window.portalReceived.push("refused reportScore(" + score + ")");
      Module.SendMessage("GameKettoBridge", "FromH5ReportScoreCallback",
                         JSON.stringify({ code: 10001, message: "busy", data: { rank: 1, score: score } }));
    };
  });
  await h.replay(game);
  await h.gameOver(game);
  await waitReceived(page, "the refused report", (r) => r.startsWith("refused reportScore("));
  await page.waitForTimeout(1000);
  const refused = await h.probe(page);
  h.assert.ok(!h.findButton(refused, "Panel/RankButton"), "no rank button after a failed report");
  h.assertNoConsoleErrors(game);
  h.writeFigures("portal", { best, over: over.state, received: await received(page) });
});
