// The results: the decision, the verdicts and the figures of the answer
// shown, and whether they are stale. Nothing is decided here: each verdict
// cell is the JSON's verdict, each relation its shownRelation, each limit
// its limitLabel, the governing row the one its governing index names; the
// figures are the server's SVG.
import { $, element, fixed, pick, say, state, unitText } from "./state.js";

const FIGURES = {
  section: { ja: "断面図（寸法 m）", en: "Section (dimensions in m)" },
  wedges: { ja: "くさび図", en: "Critical wedges" },
  "p-omega": { ja: "P–ω", en: "P–ω curves" },
  "ground-reaction-normal": { ja: "地盤反力（常時）", en: "Ground reaction (normal)" },
  "ground-reaction-seismic": { ja: "地盤反力（地震時）", en: "Ground reaction (seismic)" },
};

// The verdict's words, as the HTML report shows them, and the row's look.
const VERDICTS = {
  pass: { text: "OK", look: "pass" },
  printedOnly: { text: "OK※", look: "doubtful" },
  fail: { text: "NG", look: "fail" },
  notEvaluated: { text: "未照査", look: "unevaluated" },
};

const checkWords = (key) => state.words.checks.find((c) => c.key === key);
const conditionWords = (key) => state.words.conditions.find((c) => c.key === key);
const criteriaWords = (key) => state.words.criteria.find((c) => c.key === key);

// Why the results shown are not those of the form, or null: the server
// cannot be reached, the latest answer is pending for long, or an entry was
// refused. A fault of the page's own script comes first.
export function staleReason() {
  if (state.pageError) return say("pageError", state.pageError);
  if (state.connection === "offline") return say("offline");
  if (state.slow) return say("slow");
  return null;
}

// The message at the top of the page and the dimmed results.
export function showState() {
  const reason = staleReason();
  const refused = [...state.fields.values()].some((f) => f.invalid && !f.row.hidden);
  const banner = $("status");
  const text =
    reason ??
    (state.openError ? say("openError", state.openError) : null) ??
    (state.projectError ? say("projectError", state.projectError) : null) ??
    (state.pdf === "printing" ? say("printing") : null) ??
    (state.pdfError ? say("pdfError", state.pdfError) : null);
  banner.textContent = text ?? "";
  banner.hidden = text === null;
  banner.className = state.pageError ? "page-error" : "";
  document.body.classList.toggle("stale", reason !== null || refused);
}

export function showFigures(figures) {
  const box = $("figures");
  for (const f of [...box.querySelectorAll("figure.practice")]) if (!(f.id.slice(4) in figures)) f.remove();
  for (const [name, svg] of Object.entries(figures)) {
    let figure = $(`fig-${name}`);
    if (!figure) {
      figure = element("figure", { id: `fig-${name}`, class: "practice" }, element("figcaption"),
        element("div", { class: "drawing" }));
      box.append(figure);
    }
    figure.querySelector(".drawing").innerHTML = svg;
  }
  captionFigures();
}

function figureCaption(name) {
  if (FIGURES[name]) return FIGURES[name][state.lang];
  const [, kind, condition, dry] = /^(practice|body|overall)-(\w+)(-no-water)?$/.exec(name) ?? [];
  if (!kind) return name;
  const where = pick(conditionWords(condition)) + (dry ? say("noWater") : "");
  if (kind === "overall")
    return state.lang === "ja" ? `円弧すべりの臨界円（${where}）` : `Critical slip circle (${where})`;
  if (kind === "body") return state.lang === "ja" ? `躯体の応力度（${where}）` : `Stresses in the wall body (${where})`;
  return state.lang === "ja" ? `引張りを考えない地盤反力（${where}）` : `Ground reaction without tension (${where})`;
}

export function captionFigures() {
  for (const f of $("figures").querySelectorAll("figure"))
    f.querySelector("figcaption").textContent = figureCaption(f.id.slice(4));
}

// The rows that decide, each with the words of its condition: under a
// criteria profile its checks (a condition with and without its water
// told apart), else the classic verdicts.
export function decidingRows(r) {
  if (!r.practice) return r.verdicts.map((v, index) => ({ v, condition: pick(conditionWords(v.condition)), index }));
  const rows = [];
  for (const c of r.practice.conditions) {
    const paired = r.practice.conditions.filter((o) => o.name === c.name).length > 1;
    const label =
      pick(conditionWords(c.name)) +
      (c.waterGroup === "drawdown" ? say("drawdown") : paired && !c.water ? say("noWater") : "");
    c.checks.forEach((v, index) => rows.push({ v, condition: label, index, water: c.waterCase }));
  }
  return rows;
}

// The row the JSON's governing names by its index in the list that holds
// it (a profile's: its condition's checks, told by name and by the water
// the row itself was decided with, which for a check of the envelope or
// the slip circles need not be the level of its condition's record).
export function governingOf(rows, r) {
  const g = r.governing;
  return rows.find(
    (row) =>
      row.index === g.index &&
      row.v.condition === g.condition &&
      (row.water === undefined ||
        (row.v.water.case === g.water.case &&
          row.v.water.level === g.water.level &&
          row.v.water.backLevel === g.water.backLevel)),
  );
}

// The symbol and unit of a row's check as the reports write them; the
// bearing capacity's are its profile's (road: V in kN/m, residential:
// q_max in kN/m²). A signed value is labelled as it is, e, not |e|.
function symbolAndUnit(v, criteria) {
  const c = checkWords(v.check);
  const bearing = v.check === "bearingCapacity" ? criteriaWords(criteria)?.bearing : null;
  return bearing ? { symbol: bearing.symbol, unit: bearing.unit } : { symbol: c.symbol, unit: c.unit };
}

export function checkName(v, criteria) {
  const { symbol } = symbolAndUnit(v, criteria);
  const name = `${pick(checkWords(v.check))} ${symbol}`.trim();
  return v.section === undefined ? name : `${name} (h = ${fixed(v.section, 2)} m)`;
}

export function verdictLook(v) {
  return VERDICTS[v.verdict].look;
}

export function verdictText(v) {
  return VERDICTS[v.verdict].text;
}

function verdictRow({ v, condition }, criteria) {
  const c = checkWords(v.check);
  const { unit } = symbolAndUnit(v, criteria);
  const evaluated = v.verdict !== "notEvaluated";
  const shown = (x) => (evaluated ? fixed(x, c.decimals) : "—");
  const limit = v.limitLabel && evaluated ? `${v.limitLabel} = ${shown(v.limit)}` : shown(v.limit);
  return element(
    "tr",
    { class: verdictLook(v) },
    element("td", {}, condition),
    element("td", {}, checkName(v, criteria)),
    element("td", { class: "number" }, shown(v.value)),
    element("td", { class: "relation" }, v.shownRelation ?? ""),
    element("td", { class: "number" }, limit),
    element("td", { class: "unit" }, unit ? unitText(unit) : "—"),
    element("td", { class: "verdict" }, verdictText(v)),
    element("td", { class: "number" }, evaluated ? fixed(v.ratio, 3) : "—"),
  );
}

function groupRow(text) {
  return element("tr", { class: "group" }, element("th", { colspan: "8" }, text));
}

// The decision is the JSON's: the profile's (null: a check could not be
// made and none failed), else the governing check's.
function passedOf(result, g) {
  return result.practice ? result.practice.passed : g.v.passed;
}

// A result as a row of the project's summary gives it: its outcome
// ("pass", "fail", "incomplete") and its governing check.
export function summaryOf(result) {
  const g = governingOf(decidingRows(result), result);
  const passed = passedOf(result, g);
  return {
    outcome: passed === null ? "incomplete" : passed ? "pass" : "fail",
    governing: { condition: g.v.condition, check: g.v.check, ratio: g.v.ratio, section: g.v.section },
  };
}

export function renderResult() {
  const result = state.result;
  if (!result) return;
  const criteria = result.practice ? result.practice.criteria : "classic";
  const rows = decidingRows(result);
  const g = governingOf(rows, result);
  const passed = passedOf(result, g);
  const decision = $("decision");
  decision.className = passed === null ? "incomplete" : passed ? "pass" : "fail";
  decision.replaceChildren(
    element(
      "strong",
      {},
      passed === null
        ? say(
            "incomplete",
            result.warnings.some((w) => w.code === "second-slip-plane"),
            Boolean(result.practice) &&
              ["c_f", "phi_f", "gamma_f1", "gamma_f2", "D_f"].some((n) => result.practice.inputs[n] === null),
          )
        : passed
          ? say("passes")
          : say("fails"),
    ),
    ` — ${say("governing")}: ${g.condition} ${checkName(g.v, criteria)}, ${say("ratio")} ${fixed(g.v.ratio, 3)}`,
  );

  const body = $("verdicts").tBodies[0];
  body.replaceChildren();
  let doubtful = false;
  const add = (row, reference) => {
    const tr = verdictRow(row, reference ? "classic" : criteria);
    if (row === g) tr.classList.add("governing");
    if (reference) tr.classList.add("classic-reference");
    doubtful = doubtful || row.v.verdict === "printedOnly";
    body.append(tr);
  };
  if (result.practice) {
    body.append(groupRow(pick(criteriaWords(criteria))));
    for (const row of rows) add(row, false);
    body.append(groupRow(say("classicReference")));
    result.verdicts.forEach((v, index) => add({ v, condition: pick(conditionWords(v.condition)), index }, true));
  } else {
    for (const row of rows) add(row, false);
  }

  const box = $("warnings");
  box.replaceChildren();
  if (doubtful) box.append(element("p", { class: "note" }, say("doubtful")));
  if (result.warnings.length > 0) {
    box.append(element("h3", {}, say("warnings")));
    const list = element("ul");
    for (const w of result.warnings)
      list.append(element("li", {}, element("code", {}, w.code), " ", state.lang === "ja" ? w.ja : w.en));
    box.append(list);
  }

  const derived = $("derived");
  derived.replaceChildren();
  for (const v of state.words.values.filter((d) => d.derived))
    derived.append(element("dt", {}, pick(v)), element("dd", {}, fixed(result.conditions[v.name], 3)));
}
