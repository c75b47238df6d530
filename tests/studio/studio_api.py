#!/usr/bin/python3
"""The studio's HTTP API as a script meets it, on a real server: every
error a request can get (each a 4xx answer with a JSON error naming the
field, never a crash), the Host and Origin checks (one Host header, and
--allow-host taking only what it can match), HEAD, connections kept alive,
Expect: 100-continue, a study that stops when its connection closes,
Ctrl-C in the middle of a study, the title block's texts through the
answers file and the reports, and the PDF report: one print at a time,
its deadline, no browser, its folder removed (a stand-in browser); with
--chromium, the PDF printed by the installed Chromium and read back.

    studio_api.py STUDIO_PROGRAM SOURCE_DIR [--chromium]
"""

import http.client
import json
import os
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from studio_server import Studio  # noqa: E402

problems = []


def check(ok, what):
    if not ok:
        problems.append(what)


def wait(condition, what, timeout=30):
    """Polls until the condition holds; the deadline only ends a hung test."""
    end = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > end:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.01)


def request(port, method, path, body=None, headers=None):
    """(status, headers, body) of one request; Host is 127.0.0.1:port unless given."""
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
    headers = dict(headers or {})
    connection.putrequest(method, path, skip_host="Host" in headers, skip_accept_encoding=True)
    if body is not None and "Content-Length" not in headers:
        headers["Content-Length"] = str(len(body))
    for k, v in headers.items():
        connection.putheader(k, v)
    connection.endheaders(body.encode() if isinstance(body, str) else body)
    answer = connection.getresponse()
    result = answer.status, dict(answer.getheaders()), answer.read()
    connection.close()
    return result


def raw(port, data, read_until_closed=True):
    """The bytes the server answers to `data` sent as they are."""
    with socket.create_connection(("127.0.0.1", port), timeout=10) as s:
        s.sendall(data)
        chunks = []
        while True:
            chunk = s.recv(65536)
            if not chunk:
                break
            chunks.append(chunk)
            if not read_until_closed:
                break
        return b"".join(chunks)


def expect_error(port, name, status, field, method, path, body=None, headers=None):
    got, headers_got, answer = request(port, method, path, body, headers)
    check(got == status, f"{name}: status {got}, want {status}: {answer[:200]!r}")
    try:
        error = json.loads(answer)
    except ValueError:
        problems.append(f"{name}: the answer is not JSON: {answer[:200]!r}")
        return
    check(isinstance(error.get("error"), str) and error["error"], f"{name}: no error message: {error}")
    check(error.get("field") == field, f"{name}: field {error.get('field')!r}, want {field!r}")
    check(headers_got.get("Content-Type", "").startswith("application/json"), f"{name}: not application/json")


def errors(port):
    host = f"127.0.0.1:{port}"
    big = '{"H": "' + "1" * (70 * 1024) + '"}'
    cases = [
        ("body over 64 KiB", 413, None, "POST", "/api/calculate", big),
        ("malformed JSON", 400, None, "POST", "/api/calculate", '{"H": 3,'),
        ("not an object", 400, None, "POST", "/api/calculate", "[3]"),
        ("unknown field", 400, "Hx", "POST", "/api/calculate", '{"Hx": 3}'),
        ("not a number", 400, "B3", "POST", "/api/calculate", '{"B3": "0.5m"}'),
        ("derived value", 400, "B", "POST", "/api/calculate", '{"B": 2}'),
        ("not a number in a query", 400, "H", "GET", "/api/report.txt?H=abc"),
        ("study over a million designs", 400, "vary", "POST", "/api/study", '{"vary": {"B1": "0:2:0.001", "B3": "0:1:0.001"}}'),
        ("bad range", 400, "vary.B3", "POST", "/api/study", '{"vary": {"B3": "1:0:0.1"}}'),
        ("unknown criteria", 400, "criteria", "POST", "/api/calculate", '{"criteria": "bridge"}'),
        ("profile input not a number", 400, "c_f", "GET", "/api/result.json?criteria=road&c_f=5kN"),
        ("profile study without the foundation ground", 400, "design.c_f", "POST", "/api/study",
         '{"design": {"criteria": "residential"}, "vary": {"B3": "0:1:0.1"}}'),
        ("a name given twice", 400, "H", "POST", "/api/calculate", '{"H": 3, "H": 4}'),
        ("a name given twice in a study's design", 400, "design.B1", "POST", "/api/study",
         '{"vary": {"B3": "0:1:0.1"}, "design": {"B1": 1, "B1": 2}}'),
        ("a name given twice in a query", 400, "H", "GET", "/api/result.json?H=3&H=4"),
        ("a change without its number", 400, "request", "POST", "/api/change", '{"H": 3}'),
        ("target over 8 KiB", 414, None, "GET", "/api/result.json?H=" + "1" * (9 * 1024)),
        ("target over the header's 16 KiB", 414, None, "GET", "/api/result.json?H=" + "1" * (100 * 1024)),
        ("unknown path", 404, None, "GET", "/api/nothing"),
        ("a title text not a string", 400, "author", "POST", "/api/calculate", '{"author": 3}'),
        ("a title text with a control character", 400, "station", "GET", "/api/answers.txt?station=No.1%09%2B20"),
        ("a PDF posted", 405, None, "POST", "/api/report.pdf", "{}"),
        ("a PDF of a wrong design", 400, "H", "GET", "/api/report.pdf?H=abc"),
        ("wrong method", 405, None, "GET", "/api/calculate"),
    ]
    for name, status, field, method, path, *body in cases:
        expect_error(port, name, status, field, method, path, body[0] if body else None)
    _, headers, _ = request(port, "GET", "/api/calculate")
    check(headers.get("Allow") == "POST", f"405 without Allow: POST: {headers}")

    # A page elsewhere: its name rebound to 127.0.0.1, or its script posting here.
    expect_error(port, "foreign Host", 403, None, "GET", "/api/design", headers={"Host": f"attacker.example:{port}"})
    expect_error(port, "foreign Origin", 403, None, "POST", "/api/calculate", "{}",
                 {"Origin": "http://attacker.example"})
    expect_error(port, "null Origin", 403, None, "POST", "/api/calculate", "{}", {"Origin": "null"})
    for origin in (None, f"http://{host}", f"http://localhost:{port}"):
        status, _, _ = request(port, "POST", "/api/calculate", "{}", {"Origin": origin} if origin else None)
        check(status == 200, f"Origin {origin}: status {status}")
    expect_error(port, "header over 16 KiB", 431, None, "GET", "/api/design", headers={"Cookie": "x" * (20 * 1024)})
    # Two Host headers, the studio's then another: which one a proxy reads is in doubt.
    for hosts in ([host, f"attacker.example:{port}"], [host, host]):
        answer = raw(port, ("GET /api/design HTTP/1.1\r\n" + "".join(f"Host: {h}\r\n" for h in hosts)
                            + "\r\n").encode())
        check(answer.startswith(b"HTTP/1.1 400 "), f"two Host headers {hosts}: {answer[:80]!r}")

    # HEAD as GET, without the body.
    for path in ("/", "/api/design", "/api/section.svg?H=4"):
        _, _, got = request(port, "GET", path)
        status, headers, body = request(port, "HEAD", path)
        check(status == 200 and body == b"" and headers.get("Content-Length") == str(len(got)),
              f"HEAD {path}: {status} {headers.get('Content-Length')} for {len(got)} bytes, body {body[:40]!r}")

    answer = raw(port, b"NOT HTTP\r\n\r\n")
    check(answer.startswith(b"HTTP/1.1 400 "), f"a malformed request: {answer[:80]!r}")
    chunked = (f"POST /api/calculate HTTP/1.1\r\nHost: {host}\r\nTransfer-Encoding: chunked\r\n\r\n"
               f"{70 * 1024:x}\r\n").encode() + b"1" * (70 * 1024) + b"\r\n0\r\n\r\n"
    answer = raw(port, chunked)
    check(answer.startswith(b"HTTP/1.1 413 "), f"a chunked body over 64 KiB: {answer[:80]!r}")


def connections(port):
    host = f"127.0.0.1:{port}"
    # Two requests on one connection.
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
    for b3 in ("0.4", "0.6"):
        connection.request("POST", "/api/calculate", json.dumps({"B3": b3}))
        answer = connection.getresponse()
        result = json.loads(answer.read())
        check(answer.status == 200 and result["conditions"]["B3"] == float(b3), f"keep-alive B3={b3}")
    connection.close()
    # A client that waits for 100 Continue before it sends its body.
    body = b'{"B3": 0.45}'
    with socket.create_connection(("127.0.0.1", port), timeout=10) as s:
        s.sendall(f"POST /api/calculate HTTP/1.1\r\nHost: {host}\r\nContent-Length: {len(body)}\r\n"
                  f"Expect: 100-continue\r\n\r\n".encode())
        interim = s.recv(1024)
        check(interim.startswith(b"HTTP/1.1 100 Continue"), f"Expect: 100-continue: {interim!r}")
        s.sendall(body)
        answer = s.recv(1024)
        check(answer.startswith(b"HTTP/1.1 200 OK"), f"after 100 Continue: {answer[:80]!r}")


BIG_STUDY = b'{"vary": {"H": "1:8:0.001", "B3": "0:1:0.01"}}'  # 707101 designs, each with its searches
# A study under way: some processor time on it beyond the request's parsing.
STUDY_WORK = 0.05
# The processor time a stopped study may still take: its threads notice the
# stop within a tenth of a second, where the whole study takes about eight
# seconds of processor time.
STOPPING_WORK = 1.0


def post_and_leave(port, body):
    s = socket.create_connection(("127.0.0.1", port), timeout=10)
    s.sendall(f"POST /api/study HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\nContent-Length: {len(body)}\r\n\r\n".encode()
              + body)
    return s


def start_study(studio):
    """A big study posted, returned once the server is calculating it."""
    before = studio.cpu_seconds()
    s = post_and_leave(studio.port, BIG_STUDY)
    wait(lambda: studio.cpu_seconds() >= before + STUDY_WORK, "the study to start")
    return s


def abandoned_study(studio):
    serving = studio.threads()  # the server's own, long started
    s = start_study(studio)
    check(studio.threads() > serving, "no thread for the study")
    s.close()
    closed = studio.cpu_seconds()
    wait(lambda: studio.threads() == serving, "the study's threads to end after its connection closed")
    busy = studio.cpu_seconds() - closed
    check(busy < STOPPING_WORK, f"the study went on after its connection closed: {busy:.2f} s of processor time")
    status, _, _ = request(studio.port, "GET", "/api/design")
    check(status == 200, "the server answers after an abandoned study")


def allowed_hosts(program):
    """--allow-host refuses at once what it could never match, and --help says its rule."""
    for name in ("*", "studio.lan:8023", "fe80::1", "http://studio.lan"):
        run = subprocess.run([program, "--allow-host", name, "--no-browser", "--port", "0"], capture_output=True,
                             text=True, timeout=30)
        check(run.returncode == 2 and run.stderr.startswith(f"gravity-wall-studio: --allow-host {name}: ")
              and run.stdout == "", f"--allow-host {name}: status {run.returncode}, {run.stderr!r}")
    usage = subprocess.run([program, "--help"], capture_output=True, text=True, timeout=30).stdout
    check("without a port or wildcard" in " ".join(usage.split()), f"--help has no rule for --allow-host: {usage}")
    with Studio(program, "--allow-host", "Studio.LAN") as studio:
        status, _, _ = request(studio.port, "GET", "/api/design", headers={"Host": f"studio.lan:{studio.port}"})
        check(status == 200, f"an allowed name refused: {status}")
        studio.stop()


TITLE = {"project": "県道 12 号 & 改良", "section_name": "No.3 断面", "station": "No.12+5.0",
         "author": "Sato", "checker": "鈴木", "date": "2026-12-18"}


def title_texts(port):
    """The title block's texts written to the answers file, read back by the
    server's reader, and printed in the HTML report."""
    q = urllib.parse.urlencode({**TITLE, "project": "  " + TITLE["project"] + " "}, quote_via=urllib.parse.quote)
    status, _, saved = request(port, "GET", f"/api/answers.txt?{q}")
    text = saved.decode()
    check(status == 200 and all(f"{k}={v}\n" in text for k, v in TITLE.items()),
          f"the answers file lacks the title block: {status} {text!r}")
    status, _, opened = request(port, "POST", "/api/open?name=wall.txt", saved)
    got = json.loads(opened).get("title") if status == 200 else None
    check(got == TITLE, f"the title block read back: {status} {got}")
    status, _, page = request(port, "GET", f"/api/report.html?{q}")
    page = page.decode()
    check(status == 200 and "県道 12 号 &amp; 改良" in page and all(TITLE[k] in page for k in ("station", "checker", "date")),
          "the HTML report lacks the title block")
    # The page's fields of the title block, in its order.
    _, _, design = request(port, "GET", "/api/design")
    names = [t["name"] for t in json.loads(design)["title"]]
    check(names == list(TITLE), f"the page's title fields: {names}")


# A browser in name only: it writes the page it was given as its "PDF",
# after a gate file appears (GATE/release) or at once without a gate; it
# says it started with GATE/started.
FAKE_BROWSER = """#!/usr/bin/python3
import os, sys, time, urllib.parse
from pathlib import Path
pdf = next(a.split("=", 1)[1] for a in sys.argv if a.startswith("--print-to-pdf="))
page = urllib.parse.unquote(sys.argv[-1].removeprefix("file://"))
gate = os.environ.get("GATE")
if gate:
    Path(gate, "started").write_text(str(os.getpid()))
    end = time.monotonic() + 120
    while not Path(gate, "release").exists() and time.monotonic() < end:
        time.sleep(0.01)
Path(pdf).write_bytes(b"%PDF-1.4 stand-in\\n" + Path(page).read_bytes())
"""


def print_folders(folder):
    return list(Path(folder).glob(".gw-print-*"))


def pdf_by_a_stand_in(program, source):
    wall = str(source / "examples" / "retaining_wall_3m.txt")
    with tempfile.TemporaryDirectory() as work:
        browser = Path(work, "browser")
        browser.write_text(FAKE_BROWSER)
        browser.chmod(0o755)
        gate = Path(work, "gate")
        gate.mkdir()
        tmp = Path(work, "tmp")
        tmp.mkdir()
        env = {**os.environ, "TMPDIR": str(tmp), "GATE": str(gate)}
        q = urllib.parse.urlencode(TITLE, quote_via=urllib.parse.quote)
        with Studio(program, wall, "--browser", str(browser), env=env) as studio:
            # One print at a time: a second request while the first prints gets 503.
            first = {}
            thread = threading.Thread(target=lambda: first.update(
                zip(("status", "headers", "body"), request(studio.port, "GET", f"/api/report.pdf?{q}"))))
            thread.start()
            wait(lambda: (gate / "started").exists(), "the stand-in browser to start")
            status, _, body = request(studio.port, "GET", "/api/report.pdf")
            message = json.loads(body).get("error", "") if status == 503 else body
            check(status == 503 and "another PDF" in message and "別の PDF" in message,
                  f"a second print: {status} {message!r}")
            (gate / "release").touch()
            thread.join(60)
            _, _, html = request(studio.port, "GET", f"/api/report.html?{q}")
            body = first.get("body", b"")
            check(first.get("status") == 200 and first["headers"].get("Content-Type") == "application/pdf"
                  and 'attachment; filename="retaining_wall_3m.pdf"' in first["headers"].get("Content-Disposition", "")
                  and body == b"%PDF-1.4 stand-in\n" + html,
                  f"the PDF is not the HTML report printed: {first.get('status')} {first.get('headers')} {body[:80]!r}")
            check(print_folders(tmp) == [], f"the print's folder is left: {print_folders(tmp)}")
            studio.stop()
        # Past its deadline the browser is ended, and the page says so.
        (gate / "release").unlink()
        with Studio(program, wall, "--browser", str(browser), "--pdf-timeout", "1", env=env) as studio:
            expect_error(studio.port, "a print past its deadline", 500, None, "GET", "/api/report.pdf")
            _, _, body = request(studio.port, "GET", "/api/report.pdf")
            check("did not finish the PDF within 1 s" in json.loads(body)["error"], f"past the deadline: {body!r}")
            check(print_folders(tmp) == [], f"the print's folder is left after its deadline: {print_folders(tmp)}")
            studio.stop()
        # No browser on the PATH and none named.
        with Studio(program, wall, env={**env, "PATH": str(gate)}) as studio:
            status, _, body = request(studio.port, "GET", "/api/report.pdf")
            check(status == 500 and "no Chromium-family browser found" in json.loads(body)["error"],
                  f"no browser: {status} {body!r}")
            studio.stop()


def pdf_by_chromium(program, source):
    """The PDF report printed by the installed Chromium carries the title block."""
    with tempfile.TemporaryDirectory() as work, Studio(program, str(source / "examples" / "retaining_wall_3m.txt"),
                                                       "--pdf-timeout", "240") as studio:
        q = urllib.parse.urlencode({**TITLE, "project": "Route 12 widening"}, quote_via=urllib.parse.quote)
        status, headers, body = request(studio.port, "GET", f"/api/report.pdf?{q}")
        check(status == 200 and body.startswith(b"%PDF-"), f"the PDF: {status} {body[:200]!r}")
        if status == 200:
            pdf = Path(work, "report.pdf")
            pdf.write_bytes(body)
            text = subprocess.run(["pdftotext", str(pdf), "-"], capture_output=True, text=True, check=True).stdout
            for t in ("Route 12 widening", TITLE["station"], TITLE["author"], TITLE["date"]):
                check(t in text, f"the PDF lacks {t!r}")
        studio.stop()


def report(what):
    for p in problems:
        print("FAILED:", p)
    print(f"{what}: {'no' if not problems else len(problems)} problems")
    return 1 if problems else 0


def main():
    program, source = sys.argv[1], Path(sys.argv[2])
    if sys.argv[3:] == ["--chromium"]:
        pdf_by_chromium(program, source)
        return report("studio PDF in Chromium")
    allowed_hosts(program)
    pdf_by_a_stand_in(program, source)
    with Studio(program, str(source / "examples" / "retaining_wall_3m.txt")) as studio:
        errors(studio.port)
        title_texts(studio.port)
        connections(studio.port)
        abandoned_study(studio)
        studio.stop()
    # Ctrl-C in the middle of a study ends the server at once, cleanly.
    with Studio(program) as studio:
        s = start_study(studio)
        started = time.monotonic()
        studio.stop()
        check(time.monotonic() - started < 3, "Ctrl-C took more than 3 s during a study")
        s.close()
    return report("studio API")


if __name__ == "__main__":
    sys.exit(main())
