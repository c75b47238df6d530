#!/usr/bin/python3
"""The studio's page in headless Chromium (Selenium, chromium-driver), used
as an engineer uses it, and as a careless one: values typed into the form,
bad ones among them, the verdicts and the drawings following each change
with one request each, answers that come late or out of order, a hidden
input that holds a fault, the server gone; the text report downloaded and
compared byte for byte with gravity-wall's report file for the same
answers, an automatic dimensioning compared with gravity-wall-design and
taken over into a form changed since, the page in English, a criteria
profile with its foundation inputs whose JSON download is
gravity-wall-report's, and its answers file opened again; a project of
five sections opened, a section changed and the project downloaded.
Prints how long a page update takes (from the last keystroke to every
figure and verdict drawn) and, given a file name, saves screenshots of the
top of the page (NAME.png) and of the whole page (NAME-full.png).

    studio_page.py STUDIO CALCULATOR DESIGN_PROGRAM SOURCE_DIR [SCREENSHOT.png]
"""

import base64
import json
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.request
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "browser"))
import chromium  # noqa: E402
from studio_server import Studio  # noqa: E402

from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from selenium.webdriver.support.select import Select  # noqa: E402

# A page update is timed, not held to a time; this bound only catches a page
# that hangs.
SLOWEST_UPDATE_MS = 2000
NAMES = ["gamma_d", "phi", "mu", "C", "Qa", "Qae", "gamma_c", "q", "KH", "H", "B1", "B2", "B3", "Hw", "L", "N", "Ho"]
GROUND = [("c_f", "5"), ("phi_f", "32"), ("gamma_f1", "18"), ("gamma_f2", "17"), ("D_f", "0.6")]

# Holds the answer of the page's next /api/change until window.releaseHeld()
# is called: an answer that comes late, or after a later one.
HOLD_NEXT_ANSWER = """
const real = window.fetch;
window.fetch = (url, options) => {
  const answer = real(url, options);
  if (url !== "/api/change" || window.holding) return answer;
  window.holding = true;
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  window.releaseHeld = () => { window.holding = false; window.fetch = real; release(); };
  return held.then(() => answer);
};
"""


class Page:
    def __init__(self, driver):
        self.d = driver

    def js(self, script, *args):
        return self.d.execute_script(script, *args)

    def wait(self, condition, what, timeout=20):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            value = condition()
            if value:
                return value
            time.sleep(0.02)
        raise AssertionError(f"timed out waiting for {what}")

    def mark(self, name):
        return int(self.js(f"return document.body.dataset.{name} || 0"))

    def settled(self, after):
        """Waits until a request after `after` was sent and the latest is answered."""
        self.wait(lambda: self.mark("requests") > after and self.mark("answered") == self.mark("requests")
                  and self.js("return document.body.dataset.busy") == "0", "the results to follow the form")

    def change(self, name, text):
        """Types `text` over a field's value and waits for the answer to the last keystroke."""
        before = self.mark("requests")
        self.type(name, text)
        self.settled(before)

    def field(self, name):
        return self.d.find_element(By.ID, f"value-{name}")

    def type(self, name, text):
        """Replaces a value as a user does: select all, type."""
        field = self.field(name)
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(text or Keys.DELETE)

    def criteria(self, key):
        before = self.mark("requests")
        Select(self.d.find_element(By.ID, "criteria")).select_by_value(key)
        self.settled(before)

    def values(self):
        return {name: self.field(name).get_attribute("value") for name in NAMES}

    def text(self, element_id):
        return self.d.find_element(By.ID, element_id).text

    def shown(self, element_id):
        return self.d.find_element(By.ID, element_id).is_displayed()

    def html(self, selector):
        return self.js("return document.querySelector(arguments[0]).innerHTML", selector)

    def stale(self):
        return "stale" in self.js("return document.body.className")

    def change_requests(self):
        """The requests the browser made to /api/change, and to the two older paths."""
        return self.js("return performance.getEntriesByType('resource').map(e => new URL(e.name).pathname)"
                       ".filter(p => ['/api/change', '/api/calculate', '/api/figures'].includes(p))")

    def rows(self):
        """The verdict rows: [look, check, value, limit, unit, verdict]."""
        return self.js("return [...document.querySelectorAll('#verdicts tbody tr:not(.group)')].map(r => "
                       "[r.className.split(' ')[0], ...[1, 2, 4, 5, 6].map(i => r.cells[i].textContent)])")

    def in_view(self, element_id):
        return self.js("const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                       "return r.height > 0 && r.top >= 0 && r.bottom <= window.innerHeight", element_id)

    def shoot(self, png, height):
        """The page at its top in a window `height` pixels high, saved once
        the window has that size and a frame of it has been drawn."""
        border = self.js("return window.outerHeight - window.innerHeight")
        self.d.set_window_size(1400, height)
        self.js("window.scrollTo(0, 0)")
        self.wait(lambda: self.js("return [window.outerHeight, window.innerHeight, window.scrollY]")
                  == [height, height - border, 0], f"the window {height} pixels high at the page's top")
        self.d.execute_async_script("requestAnimationFrame(() => requestAnimationFrame(arguments[0]))")
        self.d.save_screenshot(png)

    def shoot_whole(self, browser, png):
        """The whole page, however long, drawn beyond the window by Chromium itself."""
        self.js("window.scrollTo(0, 0)")
        self.d.execute_async_script("requestAnimationFrame(() => requestAnimationFrame(arguments[0]))")
        size = browser.cdp("Page.getLayoutMetrics")["cssContentSize"]
        shot = browser.cdp("Page.captureScreenshot", {
            "format": "png", "captureBeyondViewport": True,
            "clip": {"x": 0, "y": 0, "width": size["width"], "height": size["height"], "scale": 1}})
        Path(png).write_bytes(base64.b64decode(shot["data"]))


def answers(values, tail):
    return "".join(values[n] + "\n" for n in NAMES) + tail


def main():
    studio_program, calculator, design_program, source = (str(Path(a).resolve()) for a in sys.argv[1:5])
    screenshot = sys.argv[5] if len(sys.argv) > 5 else None
    problems = []

    def check(ok, what):
        if not ok:
            problems.append(what)

    with tempfile.TemporaryDirectory() as temporary, \
            Studio(studio_program, str(Path(source) / "examples" / "retaining_wall_3m.txt")) as studio:
        work = Path(temporary)
        downloads = work / "downloads"
        downloads.mkdir()
        with chromium.Browser(downloads) as browser:
            driver = browser.driver
            page = Page(driver)
            driver.get(studio.url)
            page.settled(0)
            check(len(driver.find_elements(By.CSS_SELECTOR, "#soil input, #shape input")) == 17, "the form has 17 values")
            check(not page.shown("practice-inputs"), "no profile inputs for the classic checks")
            check(page.field("B3").get_attribute("value") == "0.3", "B3 starts at the design file's 0.3")
            check(len(driver.find_elements(By.CSS_SELECTOR, "#verdicts tbody tr")) == 9, "nine verdicts")
            for figure in ("section", "wedges", "p-omega", "ground-reaction-normal", "ground-reaction-seismic"):
                check(page.html(f"#fig-{figure} .drawing").startswith("<svg"), f"the figure {figure} is drawn")
            check("壁高 H (m)" in page.text("inputs"), "the form speaks Japanese")
            # Every label whole: none cut to an ellipsis.
            cut = page.js("return [...document.querySelectorAll('#inputs label')].filter(l => l.offsetParent"
                          " && l.scrollWidth > l.clientWidth + 1).map(l => l.textContent)")
            check(not cut, f"labels cut: {cut}")
            check(not [r for r in page.rows() if "|" in r[1]], "a signed e labelled |e|")

            # One request per change, each answered with the result and the figures.
            section, verdicts = page.html("#fig-section .drawing"), page.html("#verdicts tbody")
            page.change("H", "6")
            check(page.html("#fig-section .drawing") != section, "the section follows H")
            check(page.html("#verdicts tbody") != verdicts, "the verdicts follow H")
            check("満足しない照査があります" in page.text("decision"), f"a 6 m wall fails: {page.text('decision')}")
            page.change("H", "3")

            # A field holds one number, or is marked beside itself and in the
            # summary at the top of the form, in the page's language; the
            # results stay, dimmed.
            verdicts = page.html("#verdicts tbody")
            for text, reason in [("0.6x", "数値ではありません"), ("1,5", "小数点はピリオド（.）です。例: 1.5"),
                                 ("1/5", "数値を一つだけ入力してください"), ("3 4", "数値を一つだけ入力してください")]:
                page.change("B2", text)
                check(page.field("B2").get_attribute("aria-invalid") == "true", f"B2 {text!r} not marked")
                check(page.text("reason-B2") == reason, f"B2 {text!r}: {page.text('reason-B2')!r}")
                check(page.shown("error-summary") and reason in page.text("error-summary"),
                      f"B2 {text!r} not in the summary: {page.text('error-summary')!r}")
                check(page.stale(), f"B2 {text!r}: the results are not marked as stale")
                check(page.field("B2").get_attribute("value") == text, f"B2 {text!r} rewritten")
            check(page.html("#verdicts tbody") == verdicts, "a bad value changes no verdict")
            page.change("B2", "0.6")
            check(page.field("B2").get_attribute("aria-invalid") is None and not page.shown("error-summary")
                  and not page.stale(), "B2 no longer marked")

            # Typing fast: "0.45m" at once, a request a keystroke, only the
            # latest answer shown.
            changes, requests = page.mark("changes"), len(page.change_requests())
            before = page.mark("requests")
            page.type("B1", "0.45m")
            page.settled(before)
            sent = page.change_requests()
            check(page.mark("changes") - changes == 5 and len(sent) - requests == 5,
                  f"5 keystrokes, {page.mark('changes') - changes} changes, {len(sent) - requests} requests")
            check(set(sent) == {"/api/change"}, f"a change asked more than /api/change: {set(sent)}")
            check(page.text("reason-B1") == "数値ではありません", f"B1 0.45m: {page.text('reason-B1')!r}")
            # An answer that comes after a later one is dropped: "0.45" held,
            # "0.4" typed after it answered first.
            page.js(HOLD_NEXT_ANSWER)
            before = page.mark("requests")
            page.field("B1").send_keys(Keys.END, Keys.BACKSPACE)  # 0.45, held
            page.wait(lambda: page.mark("requests") == before + 1, "the held request")
            page.field("B1").send_keys(Keys.BACKSPACE)  # 0.4
            page.settled(before + 1)
            dropped, updates = page.mark("dropped"), page.mark("updates")
            page.js("window.releaseHeld()")
            page.wait(lambda: page.mark("dropped") == dropped + 1, "the held answer to be dropped")
            check(page.mark("updates") == updates, "an older answer was shown")
            b = page.js("return document.querySelector('#derived dd').textContent")
            check(b == "1.300", f"B shown {b}, want 0.4 + 0.6 + 0.3")
            # An answer pending for long: the results are stale, the message at the top.
            page.js(HOLD_NEXT_ANSWER)
            page.field("B1").send_keys("5")
            page.wait(page.stale, "a slow answer to mark the results stale")
            check("計算中" in page.text("status") and page.in_view("status"), f"slow: {page.text('status')!r}")
            page.js("window.releaseHeld()")
            page.wait(lambda: not page.stale() and not page.shown("status"), "the slow answer shown")

            # Page updates, one keystroke each: the time from it to everything drawn.
            times = []
            for height in ["4", "5", "3", "4", "5", "3", "4", "5", "3", "4", "5", "3"]:
                page.change("H", height)
                times.append(float(page.js("return document.body.dataset.updateMs")))
            print("page updates (ms):", " ".join(f"{t:.0f}" for t in times))
            print(f"page update: median {statistics.median(times):.1f} ms, slowest {max(times):.1f} ms "
                  f"over {len(times)} changes")
            check(max(times) < SLOWEST_UPDATE_MS, f"a page update took {max(times):.0f} ms")
            check(page.mark("changes") == len(page.change_requests()), "more requests than changes")

            # The text report downloaded is gravity-wall's report file for the same answers.
            page.change("B3", "1.5D-1")  # typed as the dialogue takes it: 0.15
            driver.find_element(By.ID, "get-report-txt").click()
            report = downloads / "retaining_wall_3m-report.txt"
            page.wait(lambda: report.exists() and not list(downloads.glob("*.crdownload")), "the download")
            (work / "console").mkdir()
            subprocess.run([calculator], input=answers(page.values(), "1\nreport.txt\n").encode(),
                           cwd=work / "console", check=True, stdout=subprocess.DEVNULL)
            check(report.read_bytes() == (work / "console" / "report.txt").read_bytes(),
                  "the downloaded report differs from gravity-wall's report file")

            # Automatic dimensioning over B1 and B3 (the page's first ranges),
            # as gravity-wall-design finds it.
            (work / "design.txt").write_text(answers(page.values(), "0\n"))
            least = subprocess.run([design_program, str(work / "design.txt"), "--vary", "B1=0:2:0.05", "--vary",
                                    "B3=0:1.5:0.05", "--minimize", "area"], check=True, capture_output=True,
                                   text=True).stdout.splitlines()[0]
            driver.find_element(By.ID, "run-study").click()
            page.wait(lambda: page.shown("study-result"), "the study's result", 60)
            summary = page.text("study-summary")
            design = least.split(": design ")[1]  # "442 (B1 = 0.9, B3 = 0.35)"
            number, varied = design.split(" ", 1)
            check(f"案 {number}（{varied[1:-1]}）" in summary, f"the least design: page {summary!r}, program {least!r}")
            page.wait(lambda: page.js("return document.querySelector('#study-chart img').naturalWidth > 0"),
                      "the design chart drawn")
            page.wait(lambda: page.js("return document.querySelector('#study-section img').naturalWidth > 0"),
                      "the least section drawn")
            # Taken over after later edits: asked, then only the varied values.
            ran = page.values()
            page.change("phi", "35")
            page.change("gamma_d", "20")
            driver.find_element(By.ID, "take-over").click()
            check(page.shown("take-over-confirm") and "B1, B3" in page.text("take-over-question"),
                  "taking over after later edits did not ask")
            check(page.field("phi").get_attribute("value") == "35", "asking changed the form")
            before = page.mark("requests")
            driver.find_element(By.ID, "take-over-yes").click()
            page.settled(before)
            taken = dict(v.split(" = ") for v in varied[1:-1].split(", "))
            check(all(page.field(k).get_attribute("value") == v for k, v in taken.items()), f"taken over: {taken}")
            check(page.field("phi").get_attribute("value") == "35" and page.field("gamma_d").get_attribute("value")
                  == "20", "the later edits were reverted")
            page.change("phi", ran["phi"])
            page.change("gamma_d", ran["gamma_d"])
            check("すべての照査を満足します" in page.text("decision"), f"the least design passes: {page.text('decision')}")

            if screenshot:  # the top of the page, and the whole page beside it
                page.shoot(screenshot, 1000)
                page.shoot_whole(browser, screenshot.removesuffix(".png") + "-full.png")

            driver.find_element(By.ID, "language").click()
            check("wall height (m)" in page.text("inputs"), "the form in English")
            check(page.text("decision").startswith("Every check passes"), page.text("decision"))
            page.change("B2", "1,5")
            check(page.text("reason-B2") == "the decimal point is a period, as in 1.5", page.text("reason-B2"))
            page.change("B2", "0.6")
            driver.find_element(By.ID, "language").click()

            # The criteria show the inputs they use. A fault in one the
            # criteria then hide neither shows nor blocks.
            page.criteria("road")
            check(page.shown("practice-inputs") and page.shown("value-c_f"), "the profile's inputs shown")
            check(not page.shown("value-KH_large"), "KH_large offered under road, where it changes nothing")
            page.change("c_f", "5kPa")
            check(page.field("c_f").get_attribute("aria-invalid") == "true", "c_f 5kPa not marked")
            page.criteria("classic")
            check(not page.shown("error-summary") and not page.stale(), "a hidden c_f still marks the page")
            check(len(page.rows()) == 9, "the road table stays under classic")
            updates = page.mark("updates")
            page.change("H", "3.5")
            check(page.mark("updates") == updates + 1 and not page.stale(), "an edit refused after the hidden fault")
            page.change("H", "3")
            page.criteria("residential")
            check(page.shown("value-KH_large"), "KH_large not offered under residential")
            check(page.field("c_f").get_attribute("aria-invalid") == "true", "c_f's fault lost")

            # A criteria profile: without the foundation ground its bearing
            # capacity cannot be checked; with it the profile decides, its
            # figures are drawn, and the JSON downloaded is gravity-wall-report's.
            page.criteria("road")
            page.change("c_f", "")
            unevaluated = lambda: len(driver.find_elements(By.CSS_SELECTOR, "#verdicts tr.unevaluated"))  # noqa: E731
            check(unevaluated() > 0, "the bearing capacity is not evaluated without the foundation ground")
            if page.js("return document.querySelector('#decision').className") == "incomplete":
                # Beyond the earthquake's second slip plane too, until L moves the embankment back.
                for why in ("基礎地盤の入力がありません", "第 2 すべり面"):
                    check(why in page.text("decision"), f"why: {page.text('decision')}")
            # The embankment 2 m back: the second slip plane through the heel
            # meets level ground, and every condition can be checked.
            for name, value in GROUND + [("L", "2")]:
                page.change(name, value)
            check("道路土工" in page.text("verdicts"), "the profile's checks in the table")
            check(unevaluated() == 0, "every check of the profile evaluated")
            check(page.html("#fig-practice-normal .drawing").startswith("<svg"), "the profile's ground reaction drawn")
            check(page.html("#fig-body-normal .drawing").startswith("<svg"), "the wall body's stresses drawn")
            check("(h = 0.75 m)" in page.text("verdicts"), "the body's checks name their sections")
            rows = page.rows()
            bearing = [r for r in rows if r[1].startswith("支持力")]
            check(bearing and all(r[1] == "支持力 V" and r[4] == "kN/m" for r in bearing), f"road bearing rows: {bearing}")
            check(all(r[4] for r in rows), f"a row without its unit: {[r for r in rows if not r[4]]}")
            check("σc" in page.text("verdicts") and "sigma_c" not in page.text("verdicts"), "σc as the report writes it")
            driver.find_element(By.ID, "get-json").click()
            result = downloads / "retaining_wall_3m.json"
            page.wait(lambda: result.exists() and not list(downloads.glob("*.crdownload")), "the JSON download")
            overrides = json.loads(result.read_text())["design"]["overrides"]
            report = Path(design_program).parent / "gravity-wall-report"
            want = subprocess.run([str(report), str(Path(source) / "examples" / "retaining_wall_3m.txt"), *overrides,
                                   "--criteria", "road", "--json", "-"], check=True, capture_output=True).stdout
            check(result.read_bytes() == want.replace(b"gravity-wall-report", b"gravity-wall-studio"),
                  f"the JSON downloaded under the profile differs from gravity-wall-report's ({overrides})")
            # The page shows the JSON's relations and verdicts, and marks the
            # row its governing index names.
            document = json.loads(result.read_text())
            json_rows = [v for c in document["practice"]["conditions"] for v in c["checks"]] + document["verdicts"]
            shown = page.js("return [...document.querySelectorAll('#verdicts tbody tr:not(.group)')].map("
                            "r => [r.querySelector('.relation').textContent, r.classList.contains('governing')])")
            check([r for r, _ in shown] == [v["shownRelation"] or "" for v in json_rows],
                  f"the page's relations are not the JSON's: {[r for r, _ in shown]}")
            g = document["governing"]
            holder = next(c for c in document["practice"]["conditions"]
                          if c["name"] == g["condition"] and c["waterCase"] == g["water"])
            at = [v for c in document["practice"]["conditions"] for v in c["checks"]].index(holder["checks"][g["index"]])
            check([i for i, (_, marked) in enumerate(shown) if marked] == [at], "the governing row marked by its index")
            looks = {"pass": "OK", "doubtful": "OK※", "fail": "NG", "unevaluated": "未照査"}
            check([looks.get(r[0]) for r in page.rows()] == [r[5] for r in page.rows()]
                  and [r[5] for r in page.rows()] == [looks[{"pass": "pass", "printedOnly": "doubtful", "fail": "fail",
                                                              "notEvaluated": "unevaluated"}[v["verdict"]]]
                                                      for v in json_rows], "the verdict cells are not the JSON's")

            # The answers saved hold the criteria and every profile input,
            # and open again through the server's reader.
            page.criteria("residential")
            page.change("KH_large", "0.3")
            page.criteria("road")
            page.change("project", "県道 12 号")
            page.change("station", "No.12+5")
            driver.find_element(By.ID, "get-answers").click()
            saved = downloads / "retaining_wall_3m-answers.txt"
            page.wait(lambda: saved.exists() and not list(downloads.glob("*.crdownload")), "the answers download")
            text = saved.read_text(encoding="utf-8")
            for line in ["KH_large=0.3", "c_f=5", "phi_f=32", "gamma_f1=18", "gamma_f2=17", "D_f=0.6", "# criteria=road",
                         "project=県道 12 号", "station=No.12+5"]:
                check(line + "\n" in text, f"the answers saved lack {line}: {text!r}")
            page.criteria("classic")
            page.change("B3", "0.3")
            page.change("station", "")
            before = page.mark("requests")
            driver.find_element(By.ID, "open-design").send_keys(str(saved))
            page.settled(before)
            check(Select(driver.find_element(By.ID, "criteria")).first_selected_option.get_attribute("value") == "road",
                  "the criteria of the file opened")
            b3 = text.splitlines()[NAMES.index("B3")]
            check(b3 != "0.3" and page.field("B3").get_attribute("value") == b3
                  and page.field("c_f").get_attribute("value") == "5", f"the values of the file opened, B3 = {b3}")
            check(page.text("design-name") == saved.name, f"the design's name: {page.text('design-name')!r}")
            check(page.field("station").get_attribute("value") == "No.12+5"
                  and page.field("project").get_attribute("value") == "県道 12 号", "the title block of the file opened")
            # The PDF report, printed on the server, saved under its name.
            driver.find_element(By.ID, "get-report-pdf").click()
            pdf = downloads / "retaining_wall_3m.pdf"
            page.wait(lambda: page.js("return document.body.dataset.pdf") in ("done", "failed"), "the PDF", 240)
            check(page.js("return document.body.dataset.pdf") == "done", f"the PDF failed: {page.text('status')}")
            page.wait(lambda: pdf.exists() and not list(downloads.glob("*.crdownload")), "the PDF download")
            check(pdf.read_bytes().startswith(b"%PDF-"), "the PDF saved is no PDF")
            broken = work / "broken.txt"
            broken.write_text("18\n30\n")
            driver.find_element(By.ID, "open-design").send_keys(str(broken))
            page.wait(lambda: page.shown("status"), "a file that is no design refused")
            check("broken.txt" in page.text("status") and page.in_view("status"), page.text("status"))
            page.criteria("classic")

            # An out-of-range input: every verdict cell is the JSON's, every
            # doubtful one explained.
            page.change("H", "-1")
            rows = page.rows()
            check(not [r for r in rows if r[0] == "fail" and r[5] != "NG"], f"a red OK at H = -1: {rows}")
            if any(r[5] == "OK※" for r in rows):
                check("※" in page.text("warnings"), "OK※ without its note")
            page.change("H", "3")

            # The refused requests of the bad values are logged as failed
            # loads; nothing else may be.
            severe = [e for e in driver.get_log("browser")
                      if e["level"] == "SEVERE" and "status of 400 (Bad Request)" not in e["message"]]
            check(not severe, f"the browser's console has errors: {severe}")

            # A fault of the page's own script is said as such.
            page.js("document.querySelector('#verdicts tbody').remove()")
            page.type("H", "4")
            page.wait(lambda: page.shown("status"), "the page's own fault reported")
            check("ページのスクリプトでエラー" in page.text("status"), f"a page fault: {page.text('status')!r}")
            check("サーバー" not in page.text("status"), "a page fault taken for the server's silence")
            driver.refresh()
            page.settled(0)

            # A project of five sections, opened with the answers file it
            # names: No.5 in red; a click loads a section into the form; a
            # change kept while another section is shown, downloaded, and
            # the text read back by the server's reader.
            folder = Path(source) / "examples" / "project"
            before = page.mark("requests")
            driver.find_element(By.ID, "open-project").send_keys(f"{folder / 'site.toml'}\n{folder / 'high_section.txt'}")
            page.wait(lambda: page.js("return document.body.dataset.project") == "open", "the project opened")
            page.settled(before)
            listed = page.js("return [...document.querySelectorAll('#sections tbody tr')].map(r => "
                             "[r.dataset.section, r.cells[5].textContent, getComputedStyle(r.cells[5]).color])")
            check([r[0] for r in listed] == ["No.1", "No.2", "No.3", "No.4", "No.5"]
                  and [r[1] for r in listed] == ["OK"] * 4 + ["NG"], f"the sections listed: {listed}")
            check(listed[4][2] == "rgb(179, 38, 30)" and listed[0][2] != listed[4][2], f"NG not in red: {listed}")

            def section(name):
                before = page.mark("requests")
                driver.find_element(By.CSS_SELECTOR, f'#sections tr[data-section="{name}"]').click()
                page.settled(before)

            section("No.4")
            check(page.field("H").get_attribute("value") == "3.5" and "No.4" in page.text("design-name"),
                  f"No.4 in the form: H = {page.field('H').get_attribute('value')}")
            check(page.js("return document.querySelector('#decision').className") == "pass", "No.4's decision")
            page.change("B1", "0.35")
            row = 'document.querySelector(\'#sections tr[data-section="No.4"]\')'
            check(page.js(f"return {row}.textContent.includes('✎')"), "the changed section is not marked")
            changed_verdict = page.js(f"return {row}.cells[5].textContent")
            check(changed_verdict == page.js(
                "return document.querySelector('#decision').className === 'pass' ? 'OK' : 'NG'"),
                "the changed section's verdict is not the form's")
            if screenshot:  # the page with the project open
                page.shoot(screenshot.removesuffix(".png") + "-project.png", 1000)
            section("No.5")
            check(page.field("H").get_attribute("value") == "4", "No.5 in the form")
            section("No.4")
            check(page.field("B1").get_attribute("value") == "0.35", "No.4's change is not kept")
            driver.find_element(By.ID, "download-project").click()
            written = downloads / "site.toml"
            page.wait(lambda: written.exists() and not list(downloads.glob("*.crdownload")), "the project download")
            text = written.read_text(encoding="utf-8")
            check(text == page.js("return document.body.dataset.projectText"), "the download is not the server's text")
            request = urllib.request.Request(studio.url + "api/project", method="POST",
                                             data=json.dumps({"name": "site.toml", "text": text}).encode())
            with urllib.request.urlopen(request) as answer:
                back = json.loads(answer.read())
            with urllib.request.urlopen(urllib.request.Request(studio.url + "api/project", method="POST", data=json.dumps(
                    {"name": "site.toml", "text": (folder / "site.toml").read_text(),
                     "files": {"high_section.txt": (folder / "high_section.txt").read_text()}}).encode())) as answer:
                was = json.loads(answer.read())
            for a, b in zip(was["sections"], back["sections"]):
                expected = {**a["design"]["values"], **({"B1": 0.35} if a["name"] == "No.4" else {})}
                check(b["design"]["values"] == expected and b["design"]["practice"] == a["design"]["practice"],
                      f"{a['name']} read back: {b['design']['values']}")
            check([s["verdict"] for s in back["sections"]]
                  == [changed_verdict if s["name"] == "No.4" else s["verdict"] for s in was["sections"]],
                  f"the verdicts read back: {[s['verdict'] for s in back['sections']]}, No.4 shown {changed_verdict}")
            driver.find_element(By.ID, "open-project").send_keys(str(folder / "site.toml"))
            page.wait(lambda: page.mark("projectErrors") > 0, "a project without its answers file refused")
            check("high_section.txt" in page.text("status") and page.in_view("status"), page.text("status"))

            # The server gone: the next change leaves the results dimmed, the message at the top.
            studio.stop()
            page.type("H", "6")
            page.wait(lambda: page.shown("status"), "the server's silence noticed")
            check("サーバーに接続できません" in page.text("status") and page.in_view("status"), page.text("status"))
            check(page.stale(), "the results of H = 3 are not dimmed after the server is gone")

    for p in problems:
        print("FAILED:", p)
    print(f"studio page: {'no' if not problems else len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
