"""The main job as scripts/main_job.sh starts it (the same script run.sh runs), in a private home:
the simulated camera with its journal, and Capdeck standalone on the scenario's display."""
import os
import plistlib
import re

from .processes import Started
from .waits import ScenarioFailure, wait_for


class MainJob:
    def __init__(self, source_dir, build_dir, work_dir, model="Zelko", camsim_extra=()):
        self.source_dir = source_dir
        self.build_dir = build_dir
        self.work_dir = work_dir
        self.model = model
        self.camsim_extra = list(camsim_extra)
        self.home = os.path.join(work_dir, "home")
        self.runtime_dir = os.path.join(work_dir, "runtime")
        self.journal_path = os.path.join(work_dir, "journal.txt")
        os.makedirs(self.home, exist_ok=True)
        os.makedirs(self.runtime_dir, mode=0o700, exist_ok=True)
        self.camsim = None
        self.capdeck = None
        self._camsim_runs = 0

    def env(self):
        env = dict(os.environ)
        for k in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_PICTURES_DIR", "XDG_DOCUMENTS_DIR",
                  "QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "CAPDECK_DISCOVERY_INTERFACES", "CAPDECK_USB_SIMLINK"):
            env.pop(k, None)
        env.update(HOME=self.home, XDG_RUNTIME_DIR=self.runtime_dir, CAPDECK_BUILD_DIR=self.build_dir,
                   # Qt's own switches for its accessibility bridge: the tree a screen reader reads.
                   QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        return env

    def script(self):
        return os.path.join(self.source_dir, "scripts", "main_job.sh")

    # The simulated camera.
    def start_camsim(self):
        self._camsim_runs += 1
        argv = ["bash", self.script(), "--part", "camsim", "--journal", self.journal_path, *self.camsim_extra]
        if self.model != "Zelko":
            argv += ["--model", self.model]
        self.camsim = Started("camsim", argv, os.path.join(self.work_dir, f"camsim{self._camsim_runs}.log"),
                              env=self.env())
        wait_for("the simulated camera says it serves",
                 lambda: "PTP/IP on" in self.camsim.log_tail(50) or self._dead(self.camsim), timeout=30)
        if not self.camsim.alive():
            raise ScenarioFailure("the simulated camera did not start: " + self.camsim.log_tail())

    def stop_camsim(self):
        if self.camsim:
            self.camsim.stop()
            self.camsim = None

    # Capdeck.
    def start_capdeck(self):
        runs = len([f for f in os.listdir(self.work_dir) if f.startswith("capdeck")])
        self.capdeck = Started("Capdeck", ["bash", self.script(), "--part", "capdeck"],
                               os.path.join(self.work_dir, f"capdeck{runs + 1}.log"), env=self.env())

    def stop_all(self):
        if self.capdeck:
            self.capdeck.stop()
        self.stop_camsim()

    @staticmethod
    def _dead(p):
        return not p.alive()

    # What can be read from outside.
    def pictures(self):
        folder = os.path.join(self.home, "Pictures", "KORVANE")
        if not os.path.isdir(folder):
            return []
        return sorted(f for f in os.listdir(folder) if not f.startswith("."))

    def settings_path(self):
        return os.path.join(self.home, ".config", "org.capdeck.tether", "Capdeck", "CONDITIONS", "settings.plist")

    def seed_settings(self, values):
        """Settings a person chose in an earlier run, on disk before the program starts."""
        path = self.settings_path()
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            plistlib.dump(values, f)

    def journal(self):
        """The camera's journal: (kind, code, value text) for each write and capture, oldest first."""
        try:
            with open(self.journal_path) as f:
                lines = f.read().splitlines()
        except OSError:
            return []
        out = []
        for line in lines:
            m = re.match(r"^(write|capture) 0x([0-9A-F]{4})(?: (.*))?$", line)
            if m:
                out.append((m.group(1), int(m.group(2), 16), m.group(3) or ""))
        return out

    def writes(self, code):
        return [int(v) if re.fullmatch(r"-?\d+", v) else v for k, c, v in self.journal() if k == "write" and c == code]

    def captures(self):
        return [e for e in self.journal() if e[0] == "capture"]
