"""Headless Chromium as the tests start it, and PNG images read without a
library beyond Python's own.

A test starts one browser and sends every page, PDF and screenshot of it
through that browser: a Chromium takes seconds to start on a busy machine,
a page a fraction of one."""

import base64
import signal
import struct
import tempfile
import time
import zlib
from pathlib import Path

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
# Without the background-networking flags Chromium's own connections are
# refused on a closed network and slow every start.
FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--hide-scrollbars", "--disable-dev-shm-usage"]
# What Chromium's --print-to-pdf with --no-pdf-header-footer asks of the page:
# the paper size and margins of its own @page rule, backgrounds printed, no
# header or footer of the browser's.
PRINT_TO_PDF = {"printBackground": True, "preferCSSPageSize": True, "displayHeaderFooter": False}
# Resolves once the page's fonts are loaded (at once where a document has no list of them).
FONTS_READY = "const done = arguments[0]; (document.fonts ? document.fonts.ready : Promise.resolve()).then(() => done());"


class Browser:
    """One headless Chromium under Selenium (python3-selenium, chromium-driver)
    on a fresh profile; downloads, when a folder is given, saved there without
    asking. A context manager: the browser is quit and its profile removed at
    the end, also when the test fails or is terminated."""

    def __init__(self, download_dir=None, width=1400, height=1000):
        from selenium import webdriver

        self.driver = None
        self._profile = tempfile.TemporaryDirectory(prefix="gw-chromium-", ignore_cleanup_errors=True)
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in [*FLAGS, f"--window-size={width},{height}", f"--user-data-dir={self._profile.name}"]:
            options.add_argument(flag)
        if download_dir is not None:
            options.add_experimental_option("prefs", {"download.default_directory": str(download_dir),
                                                      "download.prompt_for_download": False})
        try:
            self.driver = webdriver.Chrome(service=_driver_service(), options=options)
            self.driver.set_script_timeout(60)
            if download_dir is not None:
                self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                            {"behavior": "allow", "downloadPath": str(download_dir)})
        except BaseException:
            self.quit()
            raise

    def __enter__(self):
        # Ended from outside with SIGTERM, the test quits the browser too.
        self._terminate = signal.signal(signal.SIGTERM, _exit_on_terminate)
        return self

    def __exit__(self, kind, value, trace):
        signal.signal(signal.SIGTERM, self._terminate)
        self.quit()

    def quit(self):
        try:
            if self.driver is not None:
                self.driver.quit()
        finally:
            self.driver = None
            self._profile.cleanup()

    def cdp(self, command, parameters=None):
        return self.driver.execute_cdp_cmd(command, parameters or {})

    def open(self, path):
        """Loads a file and returns once it and its fonts are loaded."""
        self.driver.get(Path(path).resolve().as_uri())
        self.driver.execute_async_script(FONTS_READY)

    def print_pdf(self, html, pdf):
        """The page printed as Chromium's --print-to-pdf prints it."""
        self.open(html)
        Path(pdf).write_bytes(base64.b64decode(self.cdp("Page.printToPDF", PRINT_TO_PDF)["data"]))

    def screenshot(self, page, png, width, height):
        """The page laid out and shot in a viewport of width x height pixels,
        as --screenshot with --window-size takes it."""
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        try:
            self.open(page)
            shot = self.cdp("Page.captureScreenshot", {"format": "png"})["data"]
        finally:
            self.cdp("Emulation.clearDeviceMetricsOverride")
        Path(png).write_bytes(base64.b64decode(shot))


def _exit_on_terminate(number, frame):
    raise SystemExit(128 + number)


def _until(condition, what, timeout=60):
    end = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > end:
            raise TimeoutError(f"timed out waiting for {what}")
        time.sleep(0.01)


def _driver_service():
    """chromedriver as Selenium runs it, but its port polled every few
    milliseconds: Selenium's own Service looks every half second as the
    driver starts and every second as it ends."""
    from urllib.error import URLError
    from urllib.request import urlopen

    from selenium.webdriver.chrome.service import Service

    class DriverService(Service):
        def start(self):
            self._start_process(self.path)

            def listening():
                self.assert_process_still_running()
                return self.is_connectable()
            _until(listening, "chromedriver to listen")

        def send_remote_shutdown_command(self):
            try:
                urlopen(f"{self.service_url}/shutdown", timeout=10).close()
            except (URLError, OSError):
                return
            _until(lambda: self.process.poll() is not None or not self.is_connectable(), "chromedriver to end", 30)

    return DriverService(CHROMEDRIVER)


def read_png(path):
    """(width, height, rows), each row a list of (r, g, b) tuples."""
    data = Path(path).read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path}: not a PNG"
    pos, chunks, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, f"{path}: unexpected PNG format"
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    bytewise = _BytewiseSum(stride)
    rows, previous, at = [], bytes(stride), 0
    for _ in range(height):
        kind, line = raw[at], raw[at + 1:at + 1 + stride]
        at += 1 + stride
        if kind == 1:
            line = bytewise.running(line, channels)
        elif kind == 2:
            line = bytewise.add(line, previous)
        elif kind in (3, 4):
            line = _unfilter_slowly(kind, bytearray(line), previous, channels)
        rows.append(list(zip(line[0::channels], line[1::channels], line[2::channels])))
        previous = line
    return width, height, rows


class _BytewiseSum:
    """Sums of rows of bytes, each byte modulo 256, done on whole rows as
    integers: the filters None, Sub and Up of a PNG row at C speed."""

    def __init__(self, size):
        self.size = size
        self.low = int.from_bytes(b"\x7f" * size, "big")
        self.high = int.from_bytes(b"\x80" * size, "big")

    def _sum(self, a, b):
        # Bit 7 of each byte taken apart, so that no carry crosses into the next byte.
        return ((a & self.low) + (b & self.low)) ^ ((a ^ b) & self.high)

    def add(self, line, other):
        """line[i] + other[i]: the Up filter."""
        total = self._sum(int.from_bytes(line, "big"), int.from_bytes(other, "big"))
        return total.to_bytes(self.size, "big")

    def running(self, line, step):
        """line[i] + result[i - step]: the Sub filter, a running sum over
        the pixels, doubled in reach at every pass."""
        total, reach = int.from_bytes(line, "big"), step
        while reach < self.size:
            total = self._sum(total, total >> (8 * reach))
            reach *= 2
        return total.to_bytes(self.size, "big")


def _unfilter_slowly(kind, line, previous, channels):
    """The filters Average (3) and Paeth (4), byte by byte; the first pixel
    has neither a left nor a corner neighbour."""
    for i in range(channels):
        line[i] = (line[i] + (previous[i] // 2 if kind == 3 else previous[i])) & 255
    if kind == 3:
        for i in range(channels, len(line)):
            line[i] = (line[i] + (line[i - channels] + previous[i]) // 2) & 255
        return bytes(line)
    for i in range(channels, len(line)):
        left, up, corner = line[i - channels], previous[i], previous[i - channels]
        pa, pb, pc = abs(up - corner), abs(left - corner), abs(left + up - 2 * corner)
        line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
    return bytes(line)
