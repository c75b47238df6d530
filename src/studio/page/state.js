// The page's state, in one place, and the words every part of the page
// shows. The form, the results and the study read and change this object;
// nothing else holds what the page knows.

export const state = {
  lang: new URLSearchParams(location.search).get("lang") === "en" ? "en" : "ja",
  words: null, // GET /api/design: the values, criteria, checks and conditions by name
  fields: new Map(), // name -> { input, reason, label, row, words, practice, invalid }
  criteria: "classic",
  // The changes and their requests: each change sends one request, numbered;
  // an answer to any but the latest is dropped.
  changes: 0,
  sent: 0, // the number of the latest request
  answered: 0, // the number of the latest request answered (or given up)
  sentAt: 0, // when the latest request was sent (performance.now())
  result: null, // the JSON result shown, and the request it answers
  figures: null,
  shownRequest: 0,
  dropped: 0, // answers to older requests, not shown
  errors: null, // the errors of the latest answer, when it was refused: { fields, codes }
  connection: "ok", // "ok", "offline": the server cannot be reached
  pageError: null, // the message of a fault of the page's own script
  openError: null, // why the design file chosen could not be opened
  project: null, // the project open: { upload, answer: its sections, current, loaded, edits, outcomes }
  projectError: null, // why the project could not be opened or written
  slow: false, // the latest answer has been pending longer than kSlowAnswerMs
  study: null, // the answer of the last study
  studyValues: null, // the form's values the study ran with
  studyRunning: null, // the AbortController of the study under way
  pdf: null, // the PDF report: "printing", "done", "failed"
  pdfError: null, // why the PDF report could not be made
};

// An answer pending longer than this marks the results as stale.
export const kSlowAnswerMs = 500;

export const TEXT = {
  english: { ja: "English", en: "日本語" },
  passes: { ja: "すべての照査を満足します", en: "Every check passes" },
  fails: { ja: "満足しない照査があります", en: "A check fails" },
  governing: { ja: "支配的な照査", en: "governing check" },
  ratio: { ja: "比", en: "ratio" },
  invalid: {
    ja: (n) => `入力に誤りがあります（${n} 件）。表示中の結果は、いまの入力のものではありません。`,
    en: (n) => `${n === 1 ? "An entry is" : `${n} entries are`} wrong; the results shown are not those of the form.`,
  },
  offline: {
    ja: "サーバーに接続できません。表示中の結果は最新の入力のものではありません。",
    en: "The server cannot be reached; the results shown are not those of the latest entries.",
  },
  slow: { ja: "計算中…（表示中の結果は直前の入力のものです）", en: "Calculating… (the results shown are of the previous entries)" },
  pageError: {
    ja: (m) => `ページのスクリプトでエラーが発生しました: ${m}`,
    en: (m) => `An error in the page's own script: ${m}`,
  },
  openError: { ja: (m) => `設計ファイルを開けません: ${m}`, en: (m) => `The design file cannot be opened: ${m}` },
  projectError: { ja: (m) => `プロジェクトを開けません: ${m}`, en: (m) => `The project cannot be opened: ${m}` },
  oneProjectFile: {
    ja: "プロジェクトファイル（.toml）を一つ、その入力ファイルと一緒に選んでください",
    en: "Choose one project file (.toml), with the answers files it names",
  },
  edited: { ja: "変更あり（ダウンロードに含まれます）", en: "changed (the download holds the change)" },
  printing: { ja: "PDF を作成中…", en: "Printing the PDF…" },
  pdfBusy: {
    ja: "別の PDF を作成中です。終わってから、もう一度お試しください。",
    en: "Another PDF is being printed: try again when it is done.",
  },
  pdfError: { ja: (m) => `PDF を作成できません: ${m}`, en: (m) => `The PDF cannot be made: ${m}` },
  opened: { ja: (n) => `${n} を開きました`, en: (n) => `Opened ${n}` },
  updated: { ja: "更新", en: "updated in" },
  warnings: { ja: "注意事項", en: "Warnings" },
  running: { ja: "計算中…", en: "Running…" },
  cancel: { ja: "中止", en: "Cancel" },
  run: { ja: "計算する", en: "Run" },
  cancelled: { ja: "中止しました", en: "Cancelled" },
  noRange: { ja: "変化させる寸法を選んでください", en: "Choose a dimension to vary" },
  doubtful: {
    ja: "※ 値と限界値の比較は OK ですが、照査比が 1 を超えるか負、または入力が物理的な範囲の外です。",
    en: "※ The numbers pass as printed (OK), but the ratio is beyond 1 or negative, or an input is outside its physical range.",
  },
  // A check cannot be made, for each of the reasons that hold: a condition
  // beyond the second slip plane (the warning second-slip-plane), the
  // foundation ground not given.
  incomplete: {
    ja: (slip, noGround) =>
      "判定できない照査があります（" +
      [slip ? "背面の傾きが第 2 すべり面を超える条件があります。注意事項を参照" : "",
       noGround ? "基礎地盤の入力がありません" : ""].filter((t) => t).join("。") + "）",
    en: (slip, noGround) =>
      "A check cannot be made: " +
      [slip ? "the back face leans beyond a second slip plane (see the warnings)" : "",
       noGround ? "the foundation ground is not given" : ""].filter((t) => t).join("; "),
  },
  noWater: { ja: "（水位なし）", en: " (no water)" },
  drawdown: { ja: "（急速水位低下）", en: " (rapid drawdown)" },
  classicReference: { ja: "従来の照査（参考）", en: "Classic checks (for reference)" },
  notGiven: { ja: "未入力", en: "not given" },
  sameSection: {
    ja: (s) => `変化させた値は断面を変えません。${s.designs} 案はすべて同じ断面で、${s.passing} 案がすべての照査を満足します。`,
    en: (s) => `The sweep changes no dimension: the ${s.designs} designs have one section, and ${s.passing} of them pass every check.`,
  },
  takeOverAsk: {
    ja: (names) => `入力は自動寸法決定の後に変更されています。変化させた寸法（${names}）だけを入力に採用しますか？ ほかの入力は今のままです。`,
    en: (names) => `The form has changed since the study. Take over only the varied dimensions (${names})? The other entries stay as they are.`,
  },
  takeOverYes: { ja: "採用する", en: "Take over" },
  takeOverNo: { ja: "やめる", en: "Keep the form" },
};

// The faults of a field, by the code the server gives them, in the page's
// language; a fault without a code keeps the server's own words.
export const FIELD_ERRORS = {
  notNumber: { ja: "数値ではありません", en: "not a number" },
  missing: { ja: "値がありません", en: "the value is missing" },
  oneNumber: { ja: "数値を一つだけ入力してください", en: "give one number" },
  decimalComma: { ja: "小数点はピリオド（.）です。例: 1.5", en: "the decimal point is a period, as in 1.5" },
  needed: {
    ja: "この照査基準の支持力の照査に必要です",
    en: "the criteria need it for their bearing-capacity check",
  },
  range: {
    ja: "最小 ≦ 最大、刻み > 0 の数値で指定してください",
    en: "give numbers with from ≤ to and a step above 0",
  },
  tooMany: {
    ja: "案が多すぎます（100 万案まで）。範囲を狭めるか刻みを大きくしてください",
    en: "too many designs (at most 1 000 000): narrow a range or widen a step",
  },
};

export const say = (key, ...args) => {
  const text = TEXT[key][state.lang];
  return typeof text === "function" ? text(...args) : text;
};
export const pick = (entry) => (state.lang === "ja" ? entry.japanese : entry.english);
export const $ = (id) => document.getElementById(id);

// A unit as the reports print it: kN/m², kN/m³.
export const unitText = (unit) => unit.replace(/m2$/, "m²").replace(/m3$/, "m³");

// A number of the JSON result as the report prints it; Infinity and NaN are strings there.
export const fixed = (v, decimals) => (typeof v === "number" ? v.toFixed(decimals) : v);

export function element(tag, attributes = {}, ...children) {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, v);
  e.append(...children);
  return e;
}

// The values as a query string; a blank (null) profile input is sent blank: not given.
export function query(values) {
  return Object.entries(values)
    .map(([k, v]) => `${encodeURIComponent(k)}=${encodeURIComponent(v ?? "")}`)
    .join("&");
}

export function post(path, body, signal) {
  return fetch(path, { method: "POST", headers: { "Content-Type": "application/json" }, body, signal });
}
