// Starts Prism Run on a page that has a <canvas id="canvas"> and, optionally,
// a loading bar (#loading with #loading-bar and #loading-text), a notice
// line (#notice) and PrismRunPage.arguments (["--edition=portal"]).
//
// The wasm and the content file download with progress (the bar shows the
// bytes that arrived of both); the bar goes when the game's first frame is
// drawn. The game's log reaches the console at its own level: errors and
// exceptions as console.error, warnings as console.warn.
(function () {
  "use strict";
  const page = window.PrismRunPage || {};
  const canvas = document.getElementById("canvas");
  const bar = document.getElementById("loading-bar");
  const label = document.getElementById("loading-text");
  const loading = document.getElementById("loading");
  const notice = document.getElementById("notice");
  const parts = { wasm: [0, 0], data: [0, 0] };

  function showProgress(text) {
    const loaded = parts.wasm[0] + parts.data[0];
    const total = parts.wasm[1] + parts.data[1];
    const fraction = total > 0 ? Math.min(1, loaded / total) : 0;
    if (bar) bar.style.width = (fraction * 100).toFixed(1) + "%";
    if (label) label.textContent = text || (total > 0 ? "Loading… " + Math.round(fraction * 100) + "%" : "Loading…");
  }

  // A notice for the player; one that is not an error goes after a while.
  let noticeTimer = 0;
  function showNotice(text, isError) {
    if (!notice) return;
    notice.textContent = text;
    notice.className = isError ? "error" : "";
    notice.hidden = false;
    clearTimeout(noticeTimer);
    if (!isError) noticeTimer = setTimeout(() => { notice.hidden = true; }, 15000);
  }

  function logLine(text) {
    if (/^\[(error|exception)\]/.test(text)) console.error(text);
    else if (/^\[warning\]/.test(text)) console.warn(text);
    else console.log(text);
  }

  // The wasm through XMLHttpRequest for its progress events (the bytes on
  // the wire, compressed or not, against the length the server announced).
  function instantiateWasm(imports, done) {
    const request = new XMLHttpRequest();
    request.open("GET", "prismrun.wasm");
    request.responseType = "arraybuffer";
    request.onprogress = (e) => {
      parts.wasm = [e.loaded, e.lengthComputable ? e.total : Math.max(e.loaded, parts.wasm[1])];
      showProgress();
    };
    request.onload = () => {
      if (request.status !== 200) {
        failed("the game's code could not be loaded (HTTP " + request.status + ")");
        return;
      }
      parts.wasm[0] = parts.wasm[1] = Math.max(parts.wasm[1], parts.wasm[0]);
      showProgress();
      WebAssembly.instantiate(request.response, imports)
        .then((result) => done(result.instance, result.module))
        .catch((e) => failed("the game's code could not start: " + e));
    };
    request.onerror = () => failed("the game's code could not be loaded (no answer from the server)");
    request.send();
    return {};
  }

  function failed(text) {
    if (loading) loading.hidden = true;
    showNotice("Prism Run cannot start: " + text, true);
    console.error("prismrun: " + text);
  }

  function waitForFirstFrame() {
    if (Module._prism_frames && Module._prism_frames() > 0) {
      if (loading) loading.hidden = true;
      if (page.onStarted) page.onStarted();
      return;
    }
    requestAnimationFrame(waitForFirstFrame);
  }

  window.Module = {
    canvas: canvas,
    arguments: page.arguments || [],
    print: logLine,
    printErr: logLine,
    instantiateWasm: instantiateWasm,
    // The content package reports "Downloading data... (LOADED/TOTAL)".
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m) {
        parts.data = [Number(m[1]), Number(m[2])];
        showProgress();
      }
    },
    onRuntimeInitialized: () => {
      showProgress("Starting…");
      waitForFirstFrame();
    },
    onNotice: (text) => showNotice(text, false),
    onFailed: failed,
    onAbort: (what) => failed(String(what)),
  };
  canvas.addEventListener("webglcontextlost", (e) => {
    e.preventDefault();
    showNotice("The browser took the game's graphics away; reload the page to go on.", true);
  });
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  // The page's way to message the game's objects, as portal pages expect.
  Module.SendMessage = (object, method, text) =>
    Module.ccall("prism_send_message", null, ["string", "string", "string"],
                 [String(object), String(method), text === undefined ? "" : String(text)]);
  showProgress();
  const script = document.createElement("script");
  script.src = "prismrun.js";
  script.onerror = () => failed("prismrun.js could not be loaded");
  document.body.appendChild(script);
})();
