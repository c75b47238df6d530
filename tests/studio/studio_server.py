"""gravity-wall-studio started for a test, on a free port of 127.0.0.1,
without a browser; ended with Ctrl-C (SIGINT), after which it must exit
with status 0 and say so."""

import re
import signal
import subprocess


class Studio:
    def __init__(self, program, *args, env=None):
        self.process = subprocess.Popen([program, *args, "--port", "0", "--no-browser"], stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True, env=env)
        line = self.process.stdout.readline()
        found = re.search(r"http://127\.0\.0\.1:(\d+)/", line)
        if not found:
            self.process.kill()
            raise RuntimeError(f"the studio did not start: {line!r} {self.process.stderr.read()!r}")
        self.url = found.group(0)
        self.port = int(found.group(1))

    def __enter__(self):
        return self

    def __exit__(self, kind, value, trace):
        if self.process.poll() is None:
            self.stop()

    def cpu_seconds(self):
        """The processor time the server has used so far (Linux)."""
        fields = open(f"/proc/{self.process.pid}/stat").read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / 100.0

    def threads(self):
        """How many threads the server runs now (Linux)."""
        status = open(f"/proc/{self.process.pid}/status").read()
        return int(status.split("\nThreads:", 1)[1].split()[0])

    def stop(self, timeout=10):
        """Ctrl-C; the exit status and the rest of standard output."""
        self.process.send_signal(signal.SIGINT)
        out, err = self.process.communicate(timeout=timeout)
        assert self.process.returncode == 0, f"status {self.process.returncode}: {err}"
        assert out == "The studio has ended.\n", out
        return out
