// The studio's page: the form of the design values, and everything the
// server calculates from them. Each change of the form sends one request
// to /api/change, numbered; the answer, tagged with that number, is shown
// only when it answers the latest request, so that the page never shows a
// result of values it no longer holds. What the page knows is in state.js;
// the form, the results and the study each have their file.
import { buildForm, currentValues, fillForm, labelFields, markFields, savedValues } from "./form.js";
import { captionFigures, renderResult, showFigures, showState } from "./results.js";
import { $, kSlowAnswerMs, post, query, say, state } from "./state.js";
import { buildStudy, labelStudy, renderStudy } from "./study.js";

// A fault of the page's own script: said as such, never taken for the
// server's silence.
function pageFault(error) {
  console.error(error);
  state.pageError = error?.message ?? String(error);
  showState();
}

// The marks a test (or anyone) can wait for: the requests sent and answered.
function mark() {
  const d = document.body.dataset;
  d.changes = String(state.changes);
  d.requests = String(state.sent);
  d.answered = String(state.answered);
  d.busy = state.answered < state.sent ? "1" : "0";
  d.dropped = String(state.dropped);
}

function changed() {
  state.changes += 1;
  send().catch(pageFault);
}

async function send() {
  const number = ++state.sent;
  const values = currentValues();
  state.sentAt = performance.now();
  state.openError = null;
  state.pdfError = null;
  mark();
  // Stale once the answer has been pending for long; the timer of an
  // earlier request finds a later one sent and leaves it be.
  setTimeout(() => {
    if (state.sent === number && state.answered < number) {
      state.slow = true;
      showState();
    }
  }, kSlowAnswerMs);

  let answer;
  let json;
  try {
    answer = await post("/api/change", JSON.stringify({ request: number, ...values }));
    json = await answer.json();
  } catch (error) {
    if (!(error instanceof TypeError) && !(error instanceof SyntaxError)) throw error;
    if (number !== state.sent) return; // a later request speaks for the page
    state.connection = "offline";
    state.answered = number;
    state.slow = false;
    mark();
    showState();
    return;
  }
  if (json.request !== number || number !== state.sent) {
    state.dropped += 1; // an older answer: the form has changed since
    mark();
    return;
  }
  state.connection = "ok";
  state.answered = number;
  state.slow = false;
  markFields(values, answer.ok ? null : json);
  if (answer.ok) {
    state.result = json.result;
    state.shownRequest = number;
    showFigures(json.figures);
    renderResult();
    setDownloads();
    const ms = performance.now() - state.sentAt;
    document.body.dataset.updates = String(Number(document.body.dataset.updates || 0) + 1);
    document.body.dataset.updateMs = ms.toFixed(1);
    $("timing").textContent = `${say("updated")} ${ms.toFixed(0)} ms`;
  }
  showState();
  mark();
}

// The downloads follow the results shown: the values they were calculated
// from, with the criteria and every profile input the form holds.
function setDownloads() {
  const q = query(savedValues());
  $("get-answers").href = `/api/answers.txt?${q}`;
  $("get-report-txt").href = `/api/report.txt?${q}`;
  $("get-report-html").href = `/api/report.html?${q}`;
  $("get-report-pdf").href = `/api/report.pdf?${q}`;
  $("get-json").href = `/api/result.json?${q}`;
}

// The PDF report: printed by a browser on the server, which takes seconds
// and one print at a time, so fetched here, its state said on the page,
// then saved under the server's name for it.
async function getPdf(event) {
  event.preventDefault();
  const link = $("get-report-pdf");
  if (state.pdf === "printing" || !link.href) return;
  state.pdf = "printing";
  state.pdfError = null;
  showState();
  try {
    const answer = await fetch(link.href);
    if (!answer.ok) {
      const json = await answer.json();
      state.pdfError = answer.status === 503 && /another PDF/.test(json.error) ? say("pdfBusy") : json.error;
      return;
    }
    const blob = await answer.blob();
    const name = /filename="([^"]*)"/.exec(answer.headers.get("Content-Disposition") ?? "")?.[1] ?? "report.pdf";
    const save = document.createElement("a");
    save.href = URL.createObjectURL(blob);
    save.download = name;
    save.click();
    setTimeout(() => URL.revokeObjectURL(save.href), 0);
  } catch (error) {
    if (!(error instanceof TypeError) && !(error instanceof SyntaxError)) throw error;
    state.pdfError = say("offline");
  } finally {
    state.pdf = state.pdfError ? "failed" : "done";
    document.body.dataset.pdf = state.pdf;
    showState();
  }
}

// A design file chosen: its bytes go to the server, which reads it as every
// program does; the form takes its values and criteria.
async function openDesign() {
  const file = $("open-design").files[0];
  if (!file) return;
  const bytes = await file.arrayBuffer();
  let answer;
  let json;
  try {
    answer = await fetch(`/api/open?${query({ name: file.name })}`, { method: "POST", body: bytes });
    json = await answer.json();
  } catch (error) {
    if (!(error instanceof TypeError) && !(error instanceof SyntaxError)) throw error;
    state.connection = "offline";
    showState();
    return;
  } finally {
    $("open-design").value = "";
  }
  if (!answer.ok) {
    state.openError = json.error;
    showState();
    return;
  }
  fillForm({ ...json.values, ...json.practice, ...json.title }, json.criteria ?? "classic");
  $("design-name").textContent = json.name;
  changed();
}

function applyLanguage() {
  document.documentElement.lang = state.lang;
  for (const e of document.querySelectorAll("[data-ja]")) e.textContent = e.dataset[state.lang];
  $("language").textContent = say("english");
  $("language").lang = state.lang === "ja" ? "en" : "ja";
  captionFigures();
  labelFields();
  labelStudy();
  renderResult();
  renderStudy();
  showState();
}

async function start() {
  const answer = await fetch("/api/design");
  state.words = await answer.json();
  $("design-name").textContent = state.words.design;
  $("program").textContent = `${state.words.program.name} ${state.words.program.version}`;
  document.title = `${state.words.design} — gravity-wall-studio`;
  buildForm(changed);
  buildStudy(changed);
  applyLanguage();
  $("language").addEventListener("click", () => {
    state.lang = state.lang === "ja" ? "en" : "ja";
    applyLanguage();
  });
  $("open-design").addEventListener("change", () => openDesign().catch(pageFault));
  $("get-report-pdf").addEventListener("click", (e) => getPdf(e).catch(pageFault));
  changed();
}

window.addEventListener("error", (e) => pageFault(e.error ?? e.message));
window.addEventListener("unhandledrejection", (e) => pageFault(e.reason));
start().catch((error) => {
  if (error instanceof TypeError && !state.words) {
    state.connection = "offline";
    showState();
  } else pageFault(error);
});
