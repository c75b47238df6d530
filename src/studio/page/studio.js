// The studio's page: the form of the design values, and everything the
// server calculates from them. Nothing is decided here: the values are sent
// as typed and read by the server as the dialogue reads an answer, the
// verdicts, ratios and the governing check are those of the JSON result, and
// the figures are the server's SVG.
"use strict";

(() => {
  const $ = (id) => document.getElementById(id);

  const TEXT = {
    english: { ja: "English", en: "日本語" },
    passes: { ja: "すべての照査を満足します", en: "Every check passes" },
    fails: { ja: "満足しない照査があります", en: "A check fails" },
    governing: { ja: "支配的な照査", en: "governing check" },
    ratio: { ja: "比", en: "ratio" },
    stale: {
      ja: "数値でない入力があります。結果は直前の正しい入力のものです。",
      en: "An entry is not a number; the results are those of the last valid entries.",
    },
    offline: { ja: "サーバーに接続できません", en: "The server cannot be reached" },
    updated: { ja: "更新", en: "updated in" },
    warnings: { ja: "注意事項", en: "Warnings" },
    running: { ja: "計算中…", en: "Running…" },
    cancel: { ja: "中止", en: "Cancel" },
    run: { ja: "計算する", en: "Run" },
    cancelled: { ja: "中止しました", en: "Cancelled" },
    noRange: { ja: "変化させる寸法を選んでください", en: "Choose a dimension to vary" },
    doubtful: {
      ja: "※ 値と限界値の比較は O,K ですが、照査比が 1 を超えるか負、または入力が物理的な範囲の外です。",
      en: "※ The numbers pass as printed (O,K), but the ratio is beyond 1 or negative, or an input is outside its physical range.",
    },
    incomplete: {
      ja: "判定できない照査があります（基礎地盤の入力がありません）",
      en: "A check cannot be made: the foundation ground is not given",
    },
    noWater: { ja: "（水位なし）", en: " (no water)" },
    classicReference: { ja: "従来の照査（参考）", en: "Classic checks (for reference)" },
    notGiven: { ja: "未入力", en: "not given" },
    sameSection: {
      ja: (s) => `変化させた値は断面を変えません。${s.designs} 案はすべて同じ断面で、${s.passing} 案がすべての照査を満足します。`,
      en: (s) => `The sweep changes no dimension: the ${s.designs} designs have one section, and ${s.passing} of them pass every check.`,
    },
  };
  const FIGURES = {
    section: { ja: "断面図（寸法 m）", en: "Section (dimensions in m)" },
    wedges: { ja: "くさび図", en: "Critical wedges" },
    "p-omega": { ja: "P–ω", en: "P–ω curves" },
    "ground-reaction-normal": { ja: "地盤反力（常時）", en: "Ground reaction (normal)" },
    "ground-reaction-seismic": { ja: "地盤反力（地震時）", en: "Ground reaction (seismic)" },
  };
  // The dimensions the automatic dimensioning offers, with their first ranges.
  const RANGES = [
    ["B1", "0", "2", "0.05", true],
    ["B2", "0.3", "1.5", "0.05", false],
    ["B3", "0", "1.5", "0.05", true],
    ["H", "1", "8", "0.1", false],
  ];

  const params = new URLSearchParams(location.search);
  let lang = params.get("lang") === "en" ? "en" : "ja";
  let words = null; // GET /api/design: the values, checks and conditions by name
  const fields = new Map(); // name -> { input, reason }
  let result = null;
  let study = null;
  let updates = 0;
  let inFlight = false;
  let dirty = false;
  let changedAt = 0;
  let studyAbort = null;

  const say = (key) => TEXT[key][lang];
  const pick = (entry) => (lang === "ja" ? entry.japanese : entry.english);
  const checkWords = (key) => words.checks.find((c) => c.key === key);
  const conditionWords = (key) => words.conditions.find((c) => c.key === key);
  // A number of the JSON result as the report prints it; Infinity and NaN are strings there.
  const fixed = (v, decimals) => (typeof v === "number" ? v.toFixed(decimals) : v);

  function element(tag, attributes = {}, ...children) {
    const e = document.createElement(tag);
    for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, v);
    e.append(...children);
    return e;
  }

  // A profile input left blank (null) is sent blank: not given.
  function query(values) {
    return Object.entries(values)
      .map(([k, v]) => `${encodeURIComponent(k)}=${encodeURIComponent(v ?? "")}`)
      .join("&");
  }

  // The design as typed: the 17 values, the criteria, and the profile
  // inputs, a blank one as null (not given: its default, or none).
  function currentValues() {
    const values = {};
    for (const [name, f] of fields) {
      const typed = f.input.value;
      values[name] = f.practice && typed.trim() === "" ? null : typed;
    }
    values.criteria = $("criteria").value;
    return values;
  }

  // ---- the form -------------------------------------------------------

  function buildForm() {
    const typed = words.values.filter((v) => !v.derived);
    const shapeStart = typed.findIndex((v) => v.name === "H");
    typed.forEach((v, i) => {
      const input = element("input", {
        id: `value-${v.name}`,
        name: v.name,
        inputmode: "decimal",
        spellcheck: "false",
        "aria-describedby": `reason-${v.name}`,
      });
      input.value = String(v.value);
      const label = element("label", { for: input.id, class: "name" });
      const reason = element("span", { id: `reason-${v.name}`, class: "reason" });
      const row = element("div", { class: "field" }, label, input, reason);
      $(i < shapeStart ? "soil" : "shape").append(row);
      fields.set(v.name, { input, reason, label, words: v });
      input.addEventListener("input", changed);
    });
    for (const v of words.practice) {
      const input = element("input", {
        id: `value-${v.name}`,
        name: v.name,
        inputmode: "decimal",
        spellcheck: "false",
        "aria-describedby": `reason-${v.name}`,
      });
      input.value = v.value === null ? "" : String(v.value);
      const label = element("label", { for: input.id, class: "name" });
      const reason = element("span", { id: `reason-${v.name}`, class: "reason" });
      $("practice-inputs").append(element("div", { class: "field" }, label, input, reason));
      fields.set(v.name, { input, reason, label, words: v, practice: true });
      input.addEventListener("input", changed);
    }
    const select = $("criteria");
    for (const c of words.criteria) select.append(element("option", { value: c.key }));
    select.addEventListener("change", () => {
      showPractice();
      changed();
    });
    showPractice();
    $("design-form").addEventListener("submit", (e) => e.preventDefault());
  }

  function showPractice() {
    $("practice-inputs").hidden = $("criteria").value === "classic";
  }

  function labelFields() {
    for (const f of fields.values()) {
      f.label.textContent = pick(f.words);
      f.label.title = `${f.words.name}: ${f.words.english}`;
      if (f.practice) f.input.placeholder = f.words.default === null ? say("notGiven") : String(f.words.default);
    }
    for (const option of $("criteria").options)
      option.textContent = pick(words.criteria.find((c) => c.key === option.value));
  }

  // The errors of an answer at their fields; `prefix` is "design." for a study's.
  function markErrors(errors, prefix = "") {
    const wrong = errors.fields || {};
    for (const [name, f] of fields) {
      const message = wrong[prefix + name];
      f.reason.textContent = message || "";
      if (message) f.input.setAttribute("aria-invalid", "true");
      else f.input.removeAttribute("aria-invalid");
    }
  }

  // ---- updates --------------------------------------------------------

  function changed() {
    changedAt = performance.now();
    dirty = true;
    pump();
  }

  // One update at a time; a change during one starts the next with the
  // values as they are then.
  // data-busy tells a test (or anyone) that the results may still change.
  async function pump() {
    if (inFlight || !dirty) return;
    dirty = false;
    inFlight = true;
    document.body.dataset.busy = "1";
    try {
      await update(changedAt);
    } catch (e) {
      $("input-state").textContent = say("offline");
    } finally {
      inFlight = false;
      if (dirty) pump();
      else document.body.dataset.busy = "0";
    }
  }

  async function post(path, body, signal) {
    return fetch(path, { method: "POST", headers: { "Content-Type": "application/json" }, body, signal });
  }

  async function update(started) {
    const values = currentValues();
    const body = JSON.stringify(values);
    const [calculated, drawn] = await Promise.all([post("/api/calculate", body), post("/api/figures", body)]);
    if (!calculated.ok) {
      markErrors(await calculated.json());
      document.body.classList.add("stale");
      $("input-state").textContent = say("stale");
      return;
    }
    const [newResult, figures] = await Promise.all([calculated.json(), drawn.json()]);
    markErrors({});
    document.body.classList.remove("stale");
    $("input-state").textContent = "";
    result = newResult;
    showFigures(figures);
    renderResult();
    setDownloads(values);
    const ms = performance.now() - started;
    document.body.dataset.updates = String(++updates);
    document.body.dataset.updateMs = ms.toFixed(1);
    $("timing").textContent = `${say("updated")} ${ms.toFixed(0)} ms`;
  }

  function setDownloads(values) {
    const q = query(values);
    $("get-answers").href = `/api/answers.txt?${q}`;
    $("get-report-txt").href = `/api/report.txt?${q}`;
    $("get-report-html").href = `/api/report.html?${q}`;
    $("get-json").href = `/api/result.json?${q}`;
  }

  // ---- the results ----------------------------------------------------

  // The figures of an answer: the five of every design, and under a profile
  // its ground reactions without tension and the stresses of the wall body,
  // added and removed as they come.
  function showFigures(figures) {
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
    if (FIGURES[name]) return FIGURES[name][lang];
    const [, kind, condition, dry] = /^(practice|body)-(\w+)(-no-water)?$/.exec(name) ?? [];
    if (!kind) return name;
    const where = pick(conditionWords(condition)) + (dry ? say("noWater") : "");
    if (kind === "body") return lang === "ja" ? `躯体の応力度（${where}）` : `Stresses in the wall body (${where})`;
    return lang === "ja" ? `引張りを考えない地盤反力（${where}）` : `Ground reaction without tension (${where})`;
  }

  function captionFigures() {
    for (const f of $("figures").querySelectorAll("figure"))
      f.querySelector("figcaption").textContent = figureCaption(f.id.slice(4));
  }

  // The rows that decide, each with the words of its condition: under a
  // criteria profile its checks (a condition with and without its water
  // told apart), else the classic verdicts.
  function decidingRows(r) {
    if (!r.practice) return r.verdicts.map((v, index) => ({ v, condition: pick(conditionWords(v.condition)), index }));
    const rows = [];
    for (const c of r.practice.conditions) {
      const paired = r.practice.conditions.filter((o) => o.name === c.name).length > 1;
      const label = pick(conditionWords(c.name)) + (paired && !c.water ? say("noWater") : "");
      c.checks.forEach((v, index) => rows.push({ v, condition: label, index, water: c.waterCase }));
    }
    return rows;
  }

  // The governing check among them: the row the JSON's governing names by
  // its index in the list that holds it (a profile's: its condition's
  // checks, that condition told by its name and water case).
  function governingOf(rows, r) {
    const g = r.governing;
    return rows.find(
      (row) =>
        row.index === g.index &&
        row.v.condition === g.condition &&
        (row.water === undefined || (row.water.case === g.water.case && row.water.level === g.water.level)),
    );
  }

  // Whether the design passes: the profile's decision (null: incomplete,
  // a check could not be made and none failed), else the governing check's.
  function passes(r, g) {
    return r.practice ? r.practice.passed : g.v.passed;
  }

  // The check's name and symbol; a check of the wall body with the depth of
  // its section below the top.
  function checkName(v) {
    const c = checkWords(v.check);
    const name = `${pick(c)} ${c.magnitude ? `|${c.symbol}|` : c.symbol}`.trim();
    return v.section === undefined ? name : `${name} (h = ${fixed(v.section, 2)} m)`;
  }

  function criteriaName(key) {
    return pick(words.criteria.find((c) => c.key === key));
  }

  // The verdict's words, as the HTML report shows them.
  const VERDICTS = { pass: "O,K", printedOnly: "O,K ※", fail: "N,G", notEvaluated: "—" };

  function verdictRow({ v, condition }) {
    const c = checkWords(v.check);
    const unit = c.unit ? ` ${c.unit}` : "";
    const shown = (x) => (v.evaluated === false ? "—" : fixed(x, c.decimals) + unit);
    const limit = v.limitLabel && v.evaluated !== false ? `${v.limitLabel} = ${shown(v.limit)}` : shown(v.limit);
    const tr = element(
      "tr",
      { class: v.evaluated === false ? "unevaluated" : v.passed ? "pass" : "fail" },
      element("td", {}, condition),
      element("td", {}, checkName(v)),
      element("td", { class: "number" }, shown(v.value)),
      element("td", { class: "relation" }, v.shownRelation ?? ""),
      element("td", { class: "number" }, limit),
      element("td", { class: "verdict" }, VERDICTS[v.verdict]),
      element("td", { class: "number" }, v.evaluated === false ? "—" : fixed(v.ratio, 3)),
    );
    return { tr, doubtful: v.verdict === "printedOnly" };
  }

  function groupRow(text) {
    return element("tr", { class: "group" }, element("th", { colspan: "7" }, text));
  }

  function renderResult() {
    if (!result) return;
    const rows = decidingRows(result);
    const g = governingOf(rows, result);
    const passed = passes(result, g);
    const decision = $("decision");
    decision.className = passed ? "pass" : "fail";
    decision.replaceChildren(
      element("strong", {}, passed === null ? say("incomplete") : passed ? say("passes") : say("fails")),
      ` — ${say("governing")}: ${g.condition} ${checkName(g.v)}, ${say("ratio")} ${fixed(g.v.ratio, 3)}`,
    );

    const body = $("verdicts").tBodies[0];
    body.replaceChildren();
    let doubtful = false;
    const add = (row, classic) => {
      const made = verdictRow(row);
      if (row === g) made.tr.classList.add("governing");
      if (classic && result.practice) made.tr.classList.add("classic-reference");
      doubtful = doubtful || made.doubtful;
      body.append(made.tr);
    };
    if (result.practice) {
      body.append(groupRow(criteriaName(result.practice.criteria)));
      for (const row of rows) add(row, false);
      body.append(groupRow(say("classicReference")));
      result.verdicts.forEach((v, index) => add({ v, condition: pick(conditionWords(v.condition)), index }, true));
    } else {
      for (const row of rows) add(row, true);
    }

    const box = $("warnings");
    box.replaceChildren();
    if (doubtful) box.append(element("p", { class: "note" }, say("doubtful")));
    if (result.warnings.length > 0) {
      box.append(element("h3", {}, say("warnings")));
      const list = element("ul");
      for (const w of result.warnings)
        list.append(element("li", {}, element("code", {}, w.code), " ", lang === "ja" ? w.ja : w.en));
      box.append(list);
    }

    const derived = $("derived");
    derived.replaceChildren();
    for (const v of words.values.filter((d) => d.derived))
      derived.append(element("dt", {}, pick(v)), element("dd", {}, fixed(result.conditions[v.name], 3)));
  }

  // ---- automatic dimensioning -----------------------------------------

  function buildRanges() {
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
    $("take-over").addEventListener("click", takeOver);
  }

  function labelRanges() {
    for (const label of $("ranges").querySelectorAll("label[data-value]")) {
      const v = words.values.find((w) => w.name === label.dataset.value);
      label.textContent = pick(v);
    }
  }

  async function runStudy(e) {
    e.preventDefault();
    if (studyAbort) {
      studyAbort.abort();
      return;
    }
    const vary = {};
    for (const [name] of RANGES) {
      $(`range-${name}`).querySelector(".reason").textContent = "";
      if (!$(`vary-${name}`).checked) continue;
      vary[name] = [0, 1, 2].map((i) => $(`vary-${name}-${i}`).value.trim()).join(":");
    }
    const state = $("study-state");
    if (Object.keys(vary).length === 0) {
      state.textContent = say("noRange");
      return;
    }
    studyAbort = new AbortController();
    const button = $("run-study");
    button.textContent = say("cancel");
    state.textContent = say("running");
    const started = performance.now();
    try {
      const body = JSON.stringify({ design: currentValues(), vary, objective: $("objective").value });
      const answer = await post("/api/study", body, studyAbort.signal);
      const json = await answer.json();
      if (!answer.ok) {
        state.textContent = json.error;
        markErrors(json, "design.");
        for (const [field, message] of Object.entries(json.fields || {})) {
          const row = field.startsWith("vary.") && $(`range-${field.slice(5)}`);
          if (row) row.querySelector(".reason").textContent = message;
        }
        return;
      }
      study = json;
      const ms = performance.now() - started;
      state.textContent = ms < 1000 ? `${ms.toFixed(0)} ms` : `${(ms / 1000).toFixed(1)} s`;
      renderStudy();
    } catch (error) {
      state.textContent = error.name === "AbortError" ? say("cancelled") : say("offline");
    } finally {
      studyAbort = null;
      button.textContent = say("run");
    }
  }

  function renderStudy() {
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
        ? TEXT.sameSection.ja(study)
        : `${study.designs} 案のいずれもすべての照査は満足しません。最も近いのは案 ${study.design}（${varied}）。`;
    const en = study.found
      ? `${study.passing} of ${study.designs} designs pass every check. The least is design ${study.design} (${varied}): area ${area}, weight ${weight}.`
      : study.sameSection
        ? TEXT.sameSection.en(study)
        : `None of ${study.designs} designs passes every check. Closest to passing: design ${study.design} (${varied}).`;
    $("study-summary").textContent = lang === "ja" ? ja : en;
    $("study-summary").className = study.found || study.sameSection ? "pass" : "fail";
    $("take-over").disabled = !study.found;

    const body = $("study-verdicts").tBodies[0];
    body.replaceChildren();
    const rows = decidingRows(study.result);
    const g = governingOf(rows, study.result);
    for (const row of rows) {
      const { v } = row;
      const tr = element(
        "tr",
        { class: v.evaluated === false ? "unevaluated" : v.passed ? "pass" : "fail" },
        element("td", {}, row.condition),
        element("td", {}, checkName(v)),
        element("td", { class: "number" }, v.evaluated === false ? "—" : fixed(v.ratio, 3)),
        element("td", { class: "verdict" }, VERDICTS[v.verdict]),
      );
      if (row === g) tr.classList.add("governing");
      body.append(tr);
    }
    $("study-section").querySelector("img").src = `/api/section.svg?${query(study.conditions)}`;
    // An image of its own: the chart's style block is not scoped to it, and
    // on the page it would restyle the figures' texts.
    const chart = $("study-chart");
    chart.replaceChildren();
    if (study.chart) {
      const image = element("img", { alt: "", src: `data:image/svg+xml;charset=utf-8,${encodeURIComponent(study.chart)}` });
      chart.append(image);
    }
  }

  function takeOver() {
    if (!study) return;
    for (const [name, v] of Object.entries(study.conditions)) fields.get(name).input.value = String(v);
    changed();
  }

  // ---- language -------------------------------------------------------

  function applyLanguage() {
    document.documentElement.lang = lang;
    for (const e of document.querySelectorAll("[data-ja]")) e.textContent = e.dataset[lang];
    $("language").textContent = say("english");
    $("language").lang = lang === "ja" ? "en" : "ja";
    captionFigures();
    labelFields();
    labelRanges();
    renderResult();
    renderStudy();
  }

  async function start() {
    const answer = await fetch("/api/design");
    words = await answer.json();
    $("design-name").textContent = words.design;
    $("program").textContent = `${words.program.name} ${words.program.version}`;
    document.title = `${words.design} — gravity-wall-studio`;
    buildForm();
    buildRanges();
    applyLanguage();
    $("language").addEventListener("click", () => {
      lang = lang === "ja" ? "en" : "ja";
      applyLanguage();
    });
    changed();
  }

  start();
})();
