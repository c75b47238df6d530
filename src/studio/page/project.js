// A project of many sections: its files sent to the server, which reads
// them with the project reader and answers each section's verdict and
// design; a click loads a section into the form. The page keeps each
// section's changes while the project is open, and the server writes the
// project with them back as a file for the browser to save.
import { fillForm, savedValues } from "./form.js";
import { showState } from "./results.js";
import { $, element, fixed, pick, post, say, state } from "./state.js";

// The verdicts as the summary table shows them.
const OUTCOMES = {
  pass: { text: "OK", look: "pass" },
  fail: { text: "NG", look: "fail" },
  incomplete: { text: "未照査", look: "unevaluated" },
};

// The governing check of a summary row in the page's words.
function governingText(g) {
  const condition = state.words.conditions.find((c) => c.key === g.condition);
  const check = state.words.checks.find((c) => c.key === g.check);
  const where = g.section === undefined ? "" : ` (h = ${fixed(g.section, 2)} m)`;
  return `${condition ? pick(condition) : g.condition} ${check ? pick(check) : g.check}${where}`;
}

let onChange = () => {};

const sectionValues = (s) => ({ ...s.design.values, ...s.design.practice, ...s.design.title });

// The files chosen: the project file (.toml) and the answers files it names.
async function openProject() {
  const chosen = [...$("open-project").files];
  $("open-project").value = "";
  if (chosen.length === 0) return;
  const projects = chosen.filter((f) => /\.toml$/i.test(f.name));
  const projectFile = projects.length === 1 ? projects[0] : chosen.length === 1 ? chosen[0] : null;
  if (!projectFile) return refused(say("oneProjectFile"));
  const upload = { name: projectFile.name, text: await projectFile.text(), files: {} };
  for (const f of chosen) if (f !== projectFile) upload.files[f.name] = await f.text();
  const answer = await post("/api/project", JSON.stringify(upload));
  const json = await answer.json();
  if (!answer.ok) return refused(json.error);
  state.projectError = null;
  state.project = { upload, answer: json, current: null, loaded: null, edits: {}, outcomes: {} };
  renderProject();
  document.body.dataset.project = "open";
  loadSection(0);
}

// Why the project could not be opened or written, at the top of the page.
function refused(message) {
  state.projectError = message;
  document.body.dataset.project = "error";
  document.body.dataset.projectErrors = String(Number(document.body.dataset.projectErrors || 0) + 1);
  showState();
}

// A section into the form: its design as read, with the changes the page keeps for it.
function loadSection(index) {
  const p = state.project;
  const s = p.answer.sections[index];
  p.current = null;
  fillForm(sectionValues(s), p.answer.criteria);
  p.loaded = JSON.stringify(savedValues());
  if (p.edits[s.name]) fillForm(p.edits[s.name], null);
  p.current = index;
  $("design-name").textContent = `${p.answer.name} — ${s.name}`;
  renderProject();
  onChange();
}

// After each change of the form: the section shown keeps the values that
// differ from those it was read with.
export function rememberChange() {
  const p = state.project;
  if (!p || p.current === null) return;
  const name = p.answer.sections[p.current].name;
  const values = savedValues();
  if (JSON.stringify(values) === p.loaded) delete p.edits[name];
  else p.edits[name] = values;
  delete p.outcomes[name];
  renderProject();
}

// The verdict and governing check of the section shown, changed, from the
// result calculated for the form.
export function showSectionOutcome(summary) {
  const p = state.project;
  if (!p || p.current === null) return;
  const name = p.answer.sections[p.current].name;
  if (p.edits[name]) p.outcomes[name] = summary;
  else delete p.outcomes[name];
  renderProject();
}

async function downloadProject() {
  const p = state.project;
  const answer = await post("/api/project.toml", JSON.stringify({ ...p.upload, sections: p.edits }));
  if (!answer.ok) return refused((await answer.json()).error);
  state.projectError = null;
  const text = await answer.text();
  document.body.dataset.projectText = text; // what was saved, for a test to read back
  const save = document.createElement("a");
  save.href = URL.createObjectURL(new Blob([text], { type: "application/toml" }));
  save.download = p.upload.name;
  save.click();
  setTimeout(() => URL.revokeObjectURL(save.href), 0);
  document.body.dataset.downloads = String(Number(document.body.dataset.downloads || 0) + 1);
}

export function renderProject() {
  const box = $("project");
  const p = state.project;
  box.hidden = !p;
  if (!p) return;
  const t = p.answer.title;
  $("project-title").textContent = [t.project, p.answer.name].filter((x) => x).join(" — ");
  const body = $("sections").tBodies[0];
  body.replaceChildren();
  p.answer.sections.forEach((s, index) => {
    const edited = s.name in p.edits;
    // A changed section: what the form's result says, once it is answered.
    const shown = edited ? p.outcomes[s.name] : s;
    const outcome = OUTCOMES[shown?.outcome];
    const g = shown?.governing;
    const tr = element(
      "tr",
      { class: `${outcome?.look ?? "edited"}${index === p.current ? " current" : ""}`, "data-section": s.name, tabindex: "0" },
      element("td", {}, s.name, edited ? element("span", { class: "edited-mark", title: say("edited") }, " ✎") : ""),
      element("td", {}, s.station),
      element("td", { class: "number" }, fixed(s.design.values.H, 2)),
      element("td", {}, g ? governingText(g) : ""),
      element("td", { class: "number" }, g && typeof g.ratio === "number" ? fixed(g.ratio, 3) : ""),
      element("td", { class: "verdict" }, outcome?.text ?? "…"),
    );
    tr.addEventListener("click", () => loadSection(index));
    tr.addEventListener("keydown", (e) => e.key === "Enter" && loadSection(index));
    body.append(tr);
  });
}

export function buildProject(changed, fault) {
  onChange = changed;
  $("open-project").addEventListener("change", () => openProject().catch(fault));
  $("download-project").addEventListener("click", () => downloadProject().catch(fault));
}
