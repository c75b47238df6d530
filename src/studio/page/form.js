// The form of the design values: built from the server's words, read as
// typed (the server reads every value, as the dialogue reads an answer, and
// names each one it refuses), its faults beside their fields and summed up
// at its top. Only the profile inputs the chosen criteria use are shown,
// sent and able to be marked. The title block's texts go with the design,
// for the reports and the answers file.
import { $, FIELD_ERRORS, element, pick, say, state } from "./state.js";

let onChange = () => {};

function inputOf(v, text) {
  return element("input", {
    id: `value-${v.name}`,
    name: v.name,
    ...(text ? { type: "text" } : { inputmode: "decimal" }),
    spellcheck: "false",
    "aria-describedby": `reason-${v.name}`,
  });
}

function addField(v, box, practice, value, text = false) {
  const input = inputOf(v, text);
  input.value = value;
  const label = element("label", { for: input.id, class: "name" });
  const reason = element("span", { id: `reason-${v.name}`, class: "reason" });
  const row = element("div", { class: "field" }, label, input, reason);
  box.append(row);
  state.fields.set(v.name, { input, reason, label, row, words: v, practice, invalid: false });
  input.addEventListener("input", () => onChange());
}

export function buildForm(changed) {
  onChange = changed;
  const typed = state.words.values.filter((v) => !v.derived);
  const shapeStart = typed.findIndex((v) => v.name === "H");
  typed.forEach((v, i) => addField(v, $(i < shapeStart ? "soil" : "shape"), false, String(v.value)));
  for (const v of state.words.practice) addField(v, $("practice-inputs"), true, v.value === null ? "" : String(v.value));
  for (const v of state.words.title) addField(v, $("title-block"), false, v.value, true);
  const select = $("criteria");
  for (const c of state.words.criteria) select.append(element("option", { value: c.key }));
  select.addEventListener("change", () => {
    state.criteria = select.value;
    showUsedInputs();
    onChange();
  });
  showUsedInputs();
  $("design-form").addEventListener("submit", (e) => e.preventDefault());
}

// Whether the chosen criteria use this field: every design value, and the
// profile inputs the profile names.
function used(name) {
  const f = state.fields.get(name);
  if (!f.practice) return true;
  return state.words.criteria.find((c) => c.key === state.criteria).inputs.includes(name);
}

function showUsedInputs() {
  for (const [name, f] of state.fields) if (f.practice) f.row.hidden = !used(name);
  $("practice-inputs").hidden = state.criteria === "classic";
  showMarks();
}

// The design to calculate: the 17 values and the criteria, and the profile
// inputs the criteria use, a blank one as null (not given: its default, or none).
export function currentValues() {
  const values = {};
  for (const [name, f] of state.fields) {
    if (!used(name)) continue;
    const typed = f.input.value;
    values[name] = f.practice && typed.trim() === "" ? null : typed;
  }
  values.criteria = state.criteria;
  return values;
}

// The design to save: that, and the profile inputs the criteria leave out
// but the form holds, unless they were refused when last sent.
export function savedValues() {
  const values = currentValues();
  for (const [name, f] of state.fields)
    if (f.practice && !(name in values) && !f.invalid && f.input.value.trim() !== "") values[name] = f.input.value;
  return values;
}

// The words of a fault at a field, in the page's language.
export function faultText(code, message) {
  const words = FIELD_ERRORS[code];
  return words ? words[state.lang] : message;
}

// The answer to the values `sent`: each field sent is marked as the answer
// says (`errors` null: none refused); the fields not sent keep their marks.
export function markFields(sent, errors) {
  for (const [name, f] of state.fields) {
    if (!(name in sent)) continue;
    const message = errors?.fields?.[name];
    f.invalid = message !== undefined;
    f.fault = f.invalid ? { code: errors.codes?.[name], message } : null;
  }
  showMarks();
}

// The marks of the fields shown, and their summary at the top of the form.
export function showMarks() {
  const list = element("ul");
  for (const [name, f] of state.fields) {
    const shown = f.invalid && used(name);
    const text = shown ? faultText(f.fault.code, f.fault.message) : "";
    f.reason.textContent = text;
    if (shown) f.input.setAttribute("aria-invalid", "true");
    else f.input.removeAttribute("aria-invalid");
    if (!shown) continue;
    const link = element("a", { href: `#${f.input.id}` }, pick(f.words));
    list.append(element("li", {}, link, `: ${text}`));
  }
  const summary = $("error-summary");
  const count = list.children.length;
  summary.hidden = count === 0;
  summary.replaceChildren(...(count ? [element("p", {}, say("invalid", count)), list] : []));
}

export function labelFields() {
  for (const f of state.fields.values()) {
    f.label.textContent = pick(f.words);
    f.label.title = `${f.words.name}: ${f.words.english}`;
    if (f.practice) f.input.placeholder = f.words.default === null ? say("notGiven") : String(f.words.default);
  }
  for (const option of $("criteria").options)
    option.textContent = pick(state.words.criteria.find((c) => c.key === option.value));
  showMarks();
}

// Values put into the form (a design file opened, a study's section taken
// over): a profile input given as null is left blank.
export function fillForm(values, criteria) {
  for (const [name, v] of Object.entries(values)) {
    const f = state.fields.get(name);
    if (f) f.input.value = v === null ? "" : String(v);
  }
  if (criteria) {
    state.criteria = criteria;
    $("criteria").value = criteria;
    showUsedInputs();
  }
}
