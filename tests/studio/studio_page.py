#!/usr/bin/python3
"""The studio's page in headless Chromium (Selenium, chromium-driver), used
as an engineer uses it: values typed into the form, a bad one among them,
the verdicts and the drawings following each change, the text report
downloaded and compared byte for byte with gravity-wall's report file for
the same answers, an automatic dimensioning compared with
gravity-wall-design and taken over into the form, the page in English, a
criteria profile with its foundation inputs whose JSON download is
gravity-wall-report's.
Prints how long a page update takes (from the last keystroke to every
figure and verdict drawn) and, given a file name, saves screenshots of the
top of the page (NAME.png) and of the whole page (NAME-full.png).

    studio_page.py STUDIO CALCULATOR DESIGN_PROGRAM SOURCE_DIR [SCREENSHOT.png]
"""

import json
import statistics
import subprocess
import sys
import tempfile
import time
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

    def updates(self):
        return int(self.js("return document.body.dataset.updates || 0"))

    def settled(self, after):
        """Waits until an update after `after` has drawn and none is pending."""
        self.wait(lambda: self.updates() > after and self.js("return document.body.dataset.busy") == "0",
                  "the results to follow the form")

    def field(self, name):
        return self.d.find_element(By.ID, f"value-{name}")

    def type(self, name, text):
        """Replaces a value as a user does: select all, type."""
        field = self.field(name)
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(text)

    def values(self):
        return {name: self.field(name).get_attribute("value") for name in NAMES}

    def text(self, element_id):
        return self.d.find_element(By.ID, element_id).text

    def html(self, selector):
        return self.js("return document.querySelector(arguments[0]).innerHTML", selector)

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
            check(not driver.find_element(By.ID, "practice-inputs").is_displayed(), "no profile inputs for the classic checks")
            check(page.field("B3").get_attribute("value") == "0.3", "B3 starts at the design file's 0.3")
            check(len(driver.find_elements(By.CSS_SELECTOR, "#verdicts tbody tr")) == 9, "nine verdicts")
            for figure in ("section", "wedges", "p-omega", "ground-reaction-normal", "ground-reaction-seismic"):
                check(page.html(f"#fig-{figure} .drawing").startswith("<svg"), f"the figure {figure} is drawn")
            check("壁高 H (m)" in page.text("inputs"), "the form speaks Japanese")

            # A change of a value: the section, the verdicts and the decision follow.
            section, verdicts = page.html("#fig-section .drawing"), page.html("#verdicts tbody")
            before = page.updates()
            page.type("H", "6")
            page.settled(before)
            check(page.html("#fig-section .drawing") != section, "the section follows H")
            check(page.html("#verdicts tbody") != verdicts, "the verdicts follow H")
            check("満足しない照査があります" in page.text("decision"), f"a 6 m wall fails: {page.text('decision')}")

            # A value that is not a number is marked at its field and never calculated.
            verdicts = page.html("#verdicts tbody")
            page.field("B2").send_keys(Keys.END, "x")  # "0.6x"
            page.wait(lambda: page.field("B2").get_attribute("aria-invalid") == "true", "B2 marked")
            check(page.text("reason-B2") == "the value is not a number: Bad real number", page.text("reason-B2"))
            check("stale" in page.js("return document.body.className"), "the results are marked as stale")
            check(page.html("#verdicts tbody") == verdicts, "a bad value changes no verdict")
            before = page.updates()
            page.type("B2", "0.6")
            page.settled(before)
            check(page.field("B2").get_attribute("aria-invalid") is None, "B2 no longer marked")

            # Page updates, one keystroke each: the time from it to everything drawn.
            times = []
            for height in ["4", "5", "3", "4", "5", "3", "4", "5", "3", "4", "5", "3"]:
                before = page.updates()
                page.type("H", height)
                page.settled(before)
                times.append(float(page.js("return document.body.dataset.updateMs")))
            print("page updates (ms):", " ".join(f"{t:.0f}" for t in times))
            print(f"page update: median {statistics.median(times):.1f} ms, slowest {max(times):.1f} ms "
                  f"over {len(times)} changes")
            check(max(times) < SLOWEST_UPDATE_MS, f"a page update took {max(times):.0f} ms")

            # The text report downloaded is gravity-wall's report file for the same answers.
            before = page.updates()
            page.type("B3", "1.5D-1")  # typed as the dialogue takes it: 0.15
            page.settled(before)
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
            page.wait(lambda: driver.find_element(By.ID, "study-result").is_displayed(), "the study's result", 60)
            summary = page.text("study-summary")
            design = least.split(": design ")[1]  # "442 (B1 = 0.9, B3 = 0.35)"
            number, varied = design.split(" ", 1)
            check(f"案 {number}（{varied[1:-1]}）" in summary, f"the least design: page {summary!r}, program {least!r}")
            page.wait(lambda: page.js("return document.querySelector('#study-chart img').naturalWidth > 0"),
                      "the design chart drawn")
            page.wait(lambda: page.js("return document.querySelector('#study-section img').naturalWidth > 0"),
                      "the least section drawn")
            before = page.updates()
            driver.find_element(By.ID, "take-over").click()
            page.settled(before)
            taken = dict(v.split(" = ") for v in varied[1:-1].split(", "))
            check(all(page.field(k).get_attribute("value") == v for k, v in taken.items()), f"taken over: {taken}")
            check("すべての照査を満足します" in page.text("decision"), f"the least design passes: {page.text('decision')}")

            if screenshot:  # the top of the page, and the whole page beside it
                page.shoot(screenshot, 1000)
                # The window's height holds the page, 40 pixels below it and the window's own border.
                page.shoot(screenshot.removesuffix(".png") + "-full.png",
                           page.js("return document.documentElement.scrollHeight + 40"
                                   " + window.outerHeight - window.innerHeight"))
                driver.set_window_size(1400, 1000)

            driver.find_element(By.ID, "language").click()
            check("wall height (m)" in page.text("inputs"), "the form in English")
            check(page.text("decision").startswith("Every check passes"), page.text("decision"))

            # A criteria profile: without the foundation ground its bearing
            # capacity cannot be checked; with it the profile decides, its
            # figures are drawn, and the JSON downloaded is gravity-wall-report's.
            before = page.updates()
            Select(driver.find_element(By.ID, "criteria")).select_by_value("road")
            page.settled(before)
            check(driver.find_element(By.ID, "practice-inputs").is_displayed(), "the profile's inputs shown")
            unevaluated = lambda: len(driver.find_elements(By.CSS_SELECTOR, "#verdicts tr.unevaluated"))  # noqa: E731
            check(unevaluated() > 0, "the bearing capacity is not evaluated without the foundation ground")
            # The embankment 2 m back: the second slip plane through the heel
            # meets level ground, and every condition can be checked.
            for name, value in [("c_f", "5"), ("phi_f", "32"), ("gamma_f1", "18"), ("gamma_f2", "17"), ("D_f", "0.6"),
                                ("L", "2")]:
                before = page.updates()
                page.type(name, value)
                page.settled(before)
            check("road earthworks guideline" in page.text("verdicts"), "the profile's checks in the table")
            check(unevaluated() == 0, "every check of the profile evaluated")
            check(page.html("#fig-practice-normal .drawing").startswith("<svg"), "the profile's ground reaction drawn")
            check(page.html("#fig-body-normal .drawing").startswith("<svg"), "the wall body's stresses drawn")
            check("(h = 0.75 m)" in page.text("verdicts"), "the body's checks name their sections")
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
            rows = [v for c in document["practice"]["conditions"] for v in c["checks"]] + document["verdicts"]
            shown = page.js("return [...document.querySelectorAll('#verdicts tbody tr:not(.group)')].map("
                            "r => [r.querySelector('.relation').textContent, r.classList.contains('governing')])")
            check([r for r, _ in shown] == [v["shownRelation"] or "" for v in rows],
                  f"the page's relations are not the JSON's: {[r for r, _ in shown]}")
            g = document["governing"]
            holder = next(c for c in document["practice"]["conditions"]
                          if c["name"] == g["condition"] and c["waterCase"] == g["water"])
            at = [v for c in document["practice"]["conditions"] for v in c["checks"]].index(holder["checks"][g["index"]])
            check([i for i, (_, marked) in enumerate(shown) if marked] == [at], "the governing row marked by its index")
            before = page.updates()
            Select(driver.find_element(By.ID, "criteria")).select_by_value("classic")
            page.settled(before)
            check(not driver.find_elements(By.CSS_SELECTOR, "#figures figure.practice"), "the profile's figures removed")

            # The refused requests of the bad value are logged as failed loads; nothing else may be.
            severe = [e for e in driver.get_log("browser")
                      if e["level"] == "SEVERE" and "status of 400 (Bad Request)" not in e["message"]]
            check(not severe, f"the browser's console has errors: {severe}")
        studio.stop()

    for p in problems:
        print("FAILED:", p)
    print(f"studio page: {'no' if not problems else len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
