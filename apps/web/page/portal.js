// The sample portal's side of the portal page API. The game (portal
// edition) calls the page's functions; the page answers through
// Module.SendMessage("GameKettoBridge", METHOD, JSON). The portal keeps its
// ranking on our leaderboard server (same origin, under /lb/), on the
// endless-run board, under the portal player's name.
//   reportScore(score)  submits, then answers {code, message, data: {rank, score}}
//   getRank()           answers {code, message, data: [{rank, score}, ...]}
//   moreGame()          opens the portal's page of more games
//   prismRunHello(text) the game's greeting
// A code of 10000 is success; 10001 says the portal's ranking failed.
(function () {
  "use strict";
  const BOARD_PUBLIC = "7ebd849557094e96e9dc547b";
  const BOARD_PRIVATE = "TomwxRU_RKAz6NBR9EW_qEmZwiw26i30hv_1W82fiY4l";
  const PLAYER = "PortalPlayer";
  const BRIDGE = "GameKettoBridge";
  const query = new URLSearchParams(window.location.search);

  const args = ["--edition=portal"];
  if (query.get("noAdsUntil")) args.push("--no-ads-until=" + query.get("noAdsUntil"));
  window.PrismRunPage = { arguments: args };

  // Everything the game sent, as the portal received it.
  window.portalReceived = [];
  function received(what) {
    window.portalReceived.push(what);
    const list = document.getElementById("received");
    const item = document.createElement("li");
    item.textContent = what;
    list.insertBefore(item, list.firstChild);
  }

  function answer(method, result) {
    received("→ " + method + " " + JSON.stringify(result));
    Module.SendMessage(BRIDGE, method, JSON.stringify(result));
  }

  // The board's rows, best first: [{name, score}].
  async function loadBoard() {
    const reply = await fetch("/lb/" + BOARD_PUBLIC + "/pipe/0");
    if (!reply.ok) throw new Error("the ranking answered HTTP " + reply.status);
    const text = await reply.text();
    return text.split("\n").filter((line) => line.length > 0).map((line) => {
      const fields = line.split("|");
      return { name: fields[0], score: Number(fields[1]) };
    });
  }

  function showRanking(rows) {
    const list = document.getElementById("ranking");
    list.textContent = "";
    if (rows.length === 0) {
      const item = document.createElement("li");
      item.className = "empty";
      item.textContent = "no scores yet";
      list.appendChild(item);
    }
    for (const row of rows.slice(0, 10)) {
      const item = document.createElement("li");
      item.textContent = row.name + " — " + row.score;
      list.appendChild(item);
    }
  }

  window.prismRunHello = (text) => received("prismRunHello(" + JSON.stringify(text) + ")");

  window.reportScore = async (score) => {
    received("reportScore(" + score + ")");
    try {
      const add = await fetch("/lb/" + BOARD_PRIVATE + "/add/" + PLAYER + "/" + Math.max(0, score | 0));
      if (!add.ok) throw new Error("the ranking refused the score (HTTP " + add.status + ")");
      const rows = await loadBoard();
      showRanking(rows);
      const index = rows.findIndex((row) => row.name === PLAYER);
      if (index < 0) throw new Error("the score is not on the ranking");
      answer("FromH5ReportScoreCallback", { code: 10000, message: "ok", data: { rank: index + 1, score: rows[index].score } });
    } catch (e) {
      answer("FromH5ReportScoreCallback", { code: 10001, message: String(e.message || e) });
    }
  };

  window.getRank = async () => {
    received("getRank()");
    try {
      const rows = await loadBoard();
      showRanking(rows);
      answer("FromH5GetRankCallback", {
        code: 10000, message: "ok",
        data: rows.slice(0, 10).map((row, i) => ({ rank: i + 1, score: row.score })),
      });
    } catch (e) {
      answer("FromH5GetRankCallback", { code: 10001, message: String(e.message || e), data: [] });
    }
  };

  window.moreGame = () => {
    received("moreGame()");
    window.open("more-games.html", "_blank");
  };

  loadBoard().then(showRanking).catch(() => {});
})();
