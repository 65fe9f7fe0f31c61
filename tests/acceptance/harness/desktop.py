"""A private desktop for one scenario: an X server of its own (Xvfb), the accessibility bus on the
session bus the scenario runs under, and a person's hands (xdotool: the pointer and the keys)."""
import importlib.util
import os
import select
import shutil
import struct
import subprocess
import time
import zlib

from .processes import Started
from .waits import ScenarioFailure, wait_for

SCREEN = (1600, 1000)


class Desktop:
    def __init__(self, work_dir):
        self.work_dir = work_dir
        self.display = None
        self._xvfb = None
        self._atspi = None

    def start(self):
        # Seen once on a busy machine: the server gives up writing its number; a second server is asked.
        for attempt in range(3):
            self.display = self._start_server(attempt)
            if self.display:
                break
        if not self.display:
            raise ScenarioFailure("the virtual display did not start: " + self._xvfb.log_tail())
        os.environ["DISPLAY"] = self.display
        self._atspi = Started("at-spi-bus-launcher", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                              os.path.join(self.work_dir, "atspi.log"))
        wait_for("the accessibility bus is on the session bus", self._atspi_bus_up, timeout=20)

    def _start_server(self, attempt):
        read_fd, write_fd = os.pipe()
        # -displayfd: the server takes the first free display number and writes it, so parallel
        # scenarios never share one.
        self._xvfb = Started("Xvfb", ["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
                                      f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp", "-noreset"],
                             os.path.join(self.work_dir, f"xvfb{attempt}.log"), pass_fds=(write_fd,))
        os.close(write_fd)
        number = b""
        deadline = time.monotonic() + 30
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([read_fd], [], [], 1)
            if ready:
                chunk = os.read(read_fd, 16)
                if not chunk:
                    break
                number += chunk
        os.close(read_fd)
        if number.strip().isdigit():
            return ":" + number.decode().strip()
        self._xvfb.stop()
        return None

    @staticmethod
    def _atspi_bus_up():
        r = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                            "org.a11y.Bus.GetAddress"], capture_output=True, timeout=5)
        return r.returncode == 0

    def stop(self):
        for p in (self._atspi, self._xvfb):
            if p:
                p.stop()

    # A person's hands. xdotool goes through the X server's test extension: the program sees real
    # pointer and key events.
    def xdotool(self, *args):
        try:
            r = subprocess.run(["xdotool", *map(str, args)], capture_output=True, timeout=20)
        except subprocess.TimeoutExpired:
            raise ScenarioFailure(f"xdotool {' '.join(map(str, args))} did not end in 20 s")
        if r.returncode != 0:
            raise ScenarioFailure(f"xdotool {' '.join(map(str, args))}: {r.stderr.decode(errors='replace')}")

    def click(self, x, y, button=1):
        # One call: the move reaches the server before the press (--sync would wait for ever when the
        # pointer is already there).
        self.xdotool("mousemove", int(x), int(y), "click", button)

    def key(self, *keys):
        self.xdotool("key", "--delay", "60", *keys)

    def type_text(self, text):
        self.xdotool("type", "--delay", "40", text)

    # What the screen shows.
    def grab(self):
        """The whole screen as (width, height, rows of RGB bytes)."""
        raw = subprocess.run(["xwd", "-root", "-silent", "-display", self.display], capture_output=True,
                             timeout=20, check=True).stdout
        return decode_xwd(raw)

    def screenshot(self, path):
        width, height, rows = self.grab()
        write_png(path, width, height, rows)

    def region_digest(self, box):
        """Bytes of the screen inside box (x, y, w, h): compared to see whether a picture moves."""
        _, _, rows = self.grab()
        x, y, w, h = box
        return b"".join(r[3 * x:3 * (x + w)] for r in rows[y:y + h])


def decode_xwd(raw):
    h = struct.unpack(">25I", raw[:100])
    header_size, depth, width, height, byte_order = h[0], h[3], h[4], h[5], h[7]
    bits_per_pixel, bytes_per_line, ncolors = h[11], h[12], h[19]
    if bits_per_pixel not in (24, 32) or depth != 24:
        raise ScenarioFailure(f"screen grab of depth {depth}/{bits_per_pixel} bits is not read here")
    step = bits_per_pixel // 8
    data = raw[header_size + 12 * ncolors:]
    rows = []
    for y in range(height):
        line = data[y * bytes_per_line:y * bytes_per_line + step * width]
        # 0x(00)RRGGBB per pixel, in the server's byte order.
        if byte_order == 0:  # LSB first: B G R (x)
            b, g, r = line[0::step], line[1::step], line[2::step]
        else:
            r, g, b = line[step - 3::step], line[step - 2::step], line[step - 1::step]
        row = bytearray(3 * width)
        row[0::3], row[1::3], row[2::3] = r, g, b
        rows.append(bytes(row))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + r for r in rows)
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">2I5B", width, height, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".part", "wb") as f:
        f.write(png)
    os.replace(path + ".part", path)


def tools_missing():
    """The programs a scenario needs that this machine lacks (scripts/deps.sh installs them)."""
    needed = ["Xvfb", "xdotool", "xwd", "dbus-run-session", "dbus-send"]
    missing = [t for t in needed if not shutil.which(t)]
    if not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
        missing.append("at-spi-bus-launcher")
    # Only looked for: importing it would connect to an accessibility bus that is not there yet.
    if importlib.util.find_spec("pyatspi") is None:
        missing.append("pyatspi")
    return missing
