// The automatic dimensioning: the ranges, the study run on the server, its
// least design, and taking over the varied dimensions into the form.
import { currentValues, faultText, fillForm } from "./form.js";
import { checkName, decidingRows, governingOf, verdictLook, verdictText } from "./results.js";
import { $, element, fixed, pick, post, query, say, state } from "./state.js";

// The dimensions offered, with their first ranges.
const RANGES = [
  ["B1", "0", "2", "0.05", true],
  ["B2", "0.3", "1.5", "0.05", false],
  ["B3", "0", "1.5", "0.05", true],
  ["H", "1", "8", "0.1", false],
];

let onChange = () => {};

export function buildStudy(changed) {
  onChange = changed;
  const body = $("ranges").tBodies[0];
  for (const [name, from, to, step, checked] of RANGES) {
    const box = element("input", { type: "checkbox", id: `vary-${name}` });
    box.checked = checked;
    const cells = [from, to, step].map((v, i) => {
      const input = element("input", { id: `vary-${name}-${i}`, inputmode: "decimal", size: "6" });
      input.value = v;
      return element("td", {}, input);
    });
    const label = element("label", { for: box.id, "data-value": name });
    body.append(element("tr", { id: `range-${name}` }, element("td", {}, box, " ", label), ...cells,
      element("td", { class: "reason" })));
  }
  $("study-form").addEventListener("submit", runStudy);
  $("take-over").addEventListener("click", askTakeOver);
  $("take-over-yes").addEventListener("click", takeOver);
  $("take-over-no").addEventListener("click", () => {
    $("take-over-confirm").hidden = true;
  });
}

export function labelStudy() {
  for (const label of $("ranges").querySelectorAll("label[data-value]"))
    label.textContent = pick(state.words.values.find((w) => w.name === label.dataset.value));
  $("take-over-yes").textContent = say("takeOverYes");
  $("take-over-no").textContent = say("takeOverNo");
  if (!$("take-over-confirm").hidden) $("take-over-question").textContent = takeOverQuestion();
  renderStudy();
}

async function runStudy(e) {
  e.preventDefault();
  if (state.studyRunning) {
    state.studyRunning.abort();
    return;
  }
  const vary = {};
  for (const [name] of RANGES) {
    $(`range-${name}`).querySelector(".reason").textContent = "";
    if (!$(`vary-${name}`).checked) continue;
    vary[name] = [0, 1, 2].map((i) => $(`vary-${name}-${i}`).value.trim()).join(":");
  }
  const stateLine = $("study-state");
  if (Object.keys(vary).length === 0) {
    stateLine.textContent = say("noRange");
    return;
  }
  const controller = new AbortController();
  state.studyRunning = controller;
  const button = $("run-study");
  button.textContent = say("cancel");
  stateLine.textContent = say("running");
  const started = performance.now();
  const values = currentValues();
  let answer;
  try {
    answer = await post("/api/study", JSON.stringify({ design: values, vary, objective: $("objective").value }),
      controller.signal);
  } catch (error) {
    stateLine.textContent = error.name === "AbortError" ? say("cancelled") : say("offline");
    finish();
    return;
  }
  try {
    const json = await answer.json();
    if (!answer.ok) {
      const faults = Object.entries(json.fields || {});
      stateLine.textContent = faults.length
        ? faults.map(([field, message]) => `${fieldLabel(field)}: ${faultText(json.codes?.[field], message)}`).join("; ")
        : json.error;
      for (const [field, message] of faults) {
        const row = field.startsWith("vary.") && $(`range-${field.slice(5)}`);
        if (row) row.querySelector(".reason").textContent = faultText(json.codes?.[field], message);
      }
      return;
    }
    state.study = json;
    state.studyValues = values;
    const ms = performance.now() - started;
    stateLine.textContent = ms < 1000 ? `${ms.toFixed(0)} ms` : `${(ms / 1000).toFixed(1)} s`;
    renderStudy();
  } finally {
    finish();
  }
}

// A field of a study's answer by its label: "vary.B1" and "design.B1" are
// the toe length B1 (m); "vary" the ranges as a whole.
function fieldLabel(field) {
  const name = field.replace(/^(vary|design)\./, "");
  const words = [...state.words.values, ...state.words.practice].find((w) => w.name === name);
  if (words) return pick(words);
  return field === "vary" ? pick({ japanese: "変化させる寸法", english: "Vary" }) : field;
}

function finish() {
  state.studyRunning = null;
  $("run-study").textContent = say("run");
}

export function renderStudy() {
  const study = state.study;
  if (!study) return;
  $("study-result").hidden = false;
  const varied = Object.entries(study.varied)
    .map(([k, v]) => `${k} = ${v}`)
    .join(", ");
  const area = `${fixed(study.area, 3)} m²`;
  const weight = `${fixed(study.weight, 2)} kN/m`;
  const ja = study.found
    ? `${study.designs} 案のうち ${study.passing} 案がすべての照査を満足します。最小の断面は案 ${study.design}（${varied}）、断面積 ${area}、重量 ${weight}。`
    : study.sameSection
      ? say("sameSection", study)
      : `${study.designs} 案のいずれもすべての照査は満足しません。最も近いのは案 ${study.design}（${varied}）。`;
  const en = study.found
    ? `${study.passing} of ${study.designs} designs pass every check. The least is design ${study.design} (${varied}): area ${area}, weight ${weight}.`
    : study.sameSection
      ? say("sameSection", study)
      : `None of ${study.designs} designs passes every check. Closest to passing: design ${study.design} (${varied}).`;
  $("study-summary").textContent = state.lang === "ja" ? ja : en;
  $("study-summary").className = study.found || study.sameSection ? "pass" : "fail";
  $("take-over").disabled = !study.found;

  const body = $("study-verdicts").tBodies[0];
  body.replaceChildren();
  const criteria = study.result.practice ? study.result.practice.criteria : "classic";
  const rows = decidingRows(study.result);
  const g = governingOf(rows, study.result);
  for (const row of rows) {
    const { v } = row;
    const tr = element(
      "tr",
      { class: verdictLook(v) },
      element("td", {}, row.condition),
      element("td", {}, checkName(v, criteria)),
      element("td", { class: "number" }, v.verdict === "notEvaluated" ? "—" : fixed(v.ratio, 3)),
      element("td", { class: "verdict" }, verdictText(v)),
    );
    if (row === g) tr.classList.add("governing");
    body.append(tr);
  }
  $("study-section").querySelector("img").src = `/api/section.svg?${query(study.conditions)}`;
  // An image of its own: the chart's style block is not scoped to it, and
  // on the page it would restyle the figures' texts.
  const chart = $("study-chart");
  chart.replaceChildren();
  if (study.chart)
    chart.append(element("img", { alt: "", src: `data:image/svg+xml;charset=utf-8,${encodeURIComponent(study.chart)}` }));
}

function takeOverQuestion() {
  return say("takeOverAsk", Object.keys(state.study.varied).join(", "));
}

// The form changed since the study ran: ask before taking over. Only the
// varied dimensions are taken over, whatever else the form holds.
function askTakeOver() {
  if (!state.study) return;
  const now = JSON.stringify(currentValues());
  if (now === JSON.stringify(state.studyValues)) return takeOver();
  $("take-over-question").textContent = takeOverQuestion();
  $("take-over-confirm").hidden = false;
}

function takeOver() {
  $("take-over-confirm").hidden = true;
  fillForm(state.study.varied);
  state.studyValues = currentValues();
  onChange();
}
