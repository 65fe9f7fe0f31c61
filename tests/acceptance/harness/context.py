"""What a scenario works with: the desktop, the main job, the window, and the steps a person takes."""
import os
import shutil
import subprocess
import time

from . import a11y
from .desktop import Desktop
from .main_job import MainJob
from .waits import ScenarioFailure, check, wait_for

# The settings a person leaves after choosing the network camera by its address in the preferences,
# the rest as the program writes them at first use (a key left out reads as off).
FIRST_USE = {"CameraIPAddress": "", "CardJPEG": True, "CardRAW": True, "ConnectType": 1, "DisplayFramerate": False,
             "FolderSync": False, "HEIFAppPath": "", "JPEGAppOption": "", "JPEGAppPath": "", "ProcessId": 0,
             "RAWAppOption": "", "RAWAppPath": "", "StorageSave": False, "StorageSavePath": "", "TransferJPEG": True,
             "TransferRAW": True, "WiFiDetectionMethod": 0, "bAppSaveSubFolder": False, "bPluSaveSubFolder": False,
             "hgDispMode": 0, "lvDispClickOpeMode": 0, "lvImageAreaBackColor": 0}
NETWORK_BY_ADDRESS = dict(FIRST_USE, ConnectType=32, WiFiDetectionMethod=1, CameraIPAddress="127.0.0.1")
LINK_TITLE = {"usb": "(USB)", "network": "(NETWORK)"}


def private_work(build_dir, area, name):
    """A fresh work folder build_dir/area/name whose home and runtime folder become this process's: the
    desktop's own files (the accessibility bus's socket, the display's) stay in the same ones the main
    job gets."""
    work = os.path.join(build_dir, area, name)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    os.environ["HOME"] = os.path.join(work, "home")
    os.environ["XDG_RUNTIME_DIR"] = os.path.join(work, "runtime")
    for folder in (os.environ["HOME"], os.environ["XDG_RUNTIME_DIR"]):
        os.makedirs(folder, mode=0o700, exist_ok=True)
    return work


class Context:
    def __init__(self, source_dir, build_dir, work_dir, link, scenario, own_network):
        self.source_dir, self.build_dir, self.work_dir = source_dir, build_dir, work_dir
        self.link = link
        self.scenario = scenario
        self.own_network = own_network
        self.desktop = Desktop(work_dir)
        extra = []
        if not own_network:
            # Outside a namespace of its own the camera's network ports must not meet another scenario's.
            extra = ["--ptpip-port", "0", "--discovery-port", "0", "--notify-port", "0"]
        self.job = MainJob(source_dir, build_dir, work_dir, model=scenario.model, camsim_extra=extra)
        self.app = None
        self._seeded = False

    # Starting.
    def start(self, seed_link=True):
        """The camera and Capdeck started; on the network link as a person who chose it by address before."""
        if seed_link and self.link == "network":
            # Seeded at the first start whatever is there (a file left by anything else is not the
            # person's choice); a later start finds what the program kept.
            if not self._seeded:
                self._seeded = True
                self.job.seed_settings(dict(NETWORK_BY_ADDRESS,
                                            BackupRestorePath=os.path.join(self.job.home, "Documents", "KORVANE")))
            # The network camera alone, its USB cable out: served on a bus nobody looks at (a later
            # --usb-socket wins). With both, a loaded machine has seen the program open the USB camera
            # and write USB back into the settings although only Network was ticked.
            unplugged = ["--usb-socket", os.path.join(self.job.runtime_dir, "unplugged-usb.sock")]
            if unplugged[1] not in self.job.camsim_extra:
                self.job.camsim_extra += unplugged
        if not self.job.camsim:
            self.job.start_camsim()
        self.job.start_capdeck()
        self.app = a11y.wait_application(timeout=60)

    def title(self):
        return f"KORVANE {self.scenario.model}{LINK_TITLE[self.link]}"

    def window(self):
        w = a11y.main_window(self.app) if self.app else None
        if w is None:
            raise ScenarioFailure("the main window is not there")
        return w

    def wait_connected(self, timeout=60):
        """The main window shows the camera's name for the link and the shooting panel."""
        title = self.title()
        try:
            wait_for(f'the main window\'s title reads "{title}"',
                     lambda: self.app and any(w.find(role="label", name=title) for w in a11y.windows(self.app)),
                     timeout=timeout, interval=0.3)
        except ScenarioFailure as e:
            shown = [n.name for n in self.window().find_all(role="label", starts="KORVANE")] if self.app else []
            raise ScenarioFailure(f"{e}; it reads {shown or 'no camera'}") from None
        return wait_for("the shooting panel shows under the live view (its exposure-mode button)",
                        self.shooting_panel, timeout=timeout, interval=0.3)

    def shooting_panel(self):
        w = self.window()
        live = w.find(role="check box", name="Live")
        mode = next((b for b in w.find_all(role="push button", showing=True) if b.name in ("M", "P", "A", "S")), None)
        return (live and mode and mode.enabled) and w

    # A person's steps.
    def click(self, node):
        x, y = node.centre
        self.desktop.click(x, y)

    def visible_windows(self):
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.job.capdeck.pid)],
                           capture_output=True, text=True, timeout=10)
        return set(r.stdout.split())

    def window_size(self, window_id):
        r = subprocess.run(["xdotool", "getwindowgeometry", window_id], capture_output=True, text=True, timeout=10)
        return r.stdout.split("Geometry:")[-1].strip() if r.returncode == 0 else None

    def open_popup(self, node, what):
        """Clicks a pop-up button and waits for its menu's window to show and to stop growing: some
        pop-ups get the camera's list only once their menu opens (keys before would go to the main
        window, or pick among the one item shown at first)."""
        before = self.visible_windows()
        self.click(node)
        shown = wait_for(f"the {what} pop-up opens its menu when clicked", lambda: self.visible_windows() - before,
                         timeout=10)
        menu = sorted(shown, key=int)[-1]

        def settled():
            first = self.window_size(menu)
            deadline = time.monotonic() + 0.6
            while time.monotonic() < deadline:
                if self.window_size(menu) != first:
                    return False
                time.sleep(0.1)
            return True
        wait_for(f"the {what} pop-up's menu stops changing", settled, timeout=10, interval=0)

    def menu(self, top, item):
        """Opens the menu bar's `top` and picks the item whose text starts with `item`."""
        w = self.window()
        bar_item = a11y.require(w.find(role="menu item", name=top), f'the menu bar has no "{top}" menu')
        self.click(bar_item)

        def shown_item():
            for n in bar_item.find_all(role="menu item", starts=item):
                if n.showing and n.box[2] > 0:
                    return n
            return None
        entry = wait_for(f'the "{top}" menu opens and shows "{item}"', shown_item, timeout=10)
        check(entry.enabled, f'"{top} ▸ {entry.name}" is greyed out')
        self.click(entry)

    def live_view_box(self):
        """The live-view picture's place: the largest showing area of the middle column."""
        w = self.window()
        live = a11y.require(w.find(role="check box", name="Live"), 'the "Live" button is not in the main window')
        left, top = live.box[0] - 5, live.box[1]
        best = None
        for n in w.find_all(role="filler", showing=True):
            x, y, bw, bh = n.box
            if x >= left and y > top and bw > 300 and bh > 200 and (best is None or bw * bh < best[2] * best[3]):
                best = (x, y, bw, bh)
        check(best is not None, "no live-view area shows in the main window")
        x, y, bw, bh = best
        # Inside the picture's edge, away from the strips drawn over it.
        return (x + 10, y + 10, bw - 20, bh - 20)

    def frames_flowing(self, timeout=5.0):
        """True once the live-view picture changes within timeout s."""
        box = self.live_view_box()
        first = self.desktop.region_digest(box)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.desktop.region_digest(box) != first:
                return True
            time.sleep(0.1)
        return False

    def live_on(self):
        """Presses "Live" once it can be pressed, as a person does again when a press went unheard."""
        def live():
            return a11y.require(self.window().find(role="check box", name="Live"),
                                'the "Live" button is not in the main window')
        wait_for('"Live" can be pressed', lambda: live().enabled, timeout=30)
        for _ in range(3):
            if not live().checked:
                self.click(live())
            try:
                wait_for('"Live" shows pressed', lambda: live().checked, timeout=10)
                break
            except ScenarioFailure:
                continue
        wait_for('live view runs after "Live" was pressed (the picture moves)', lambda: self.frames_flowing(2),
                 timeout=30, interval=0)

    def quit(self, timeout=30):
        """Capdeck ▸ Quit Capdeck, and "Quit" to its question: the program ends within timeout s."""
        self.menu("Capdeck", "Quit Capdeck")

        def question():
            for w in a11y.windows(self.app):
                b = w.find(role="push button", name="Quit")
                if b:
                    return b
            return None
        answer = wait_for('Quit asks "Do you want to quit Capdeck?" or ends the program',
                          lambda: question() or not self.job.capdeck.alive() and "ended", timeout=15)
        if answer != "ended":
            self.click(answer)
        check(self.job.capdeck.wait(timeout) is not None, f"Capdeck is still running {timeout} s after Quit")
        self.app = None

    # The end.
    def finish(self, failed):
        shot = os.path.join(self.build_dir, "acceptance", os.path.basename(self.work_dir) + ".png")
        try:
            if self.desktop.display:
                self.desktop.screenshot(shot)
                print(f"screenshot: {shot}")
        except Exception as e:
            print(f"no screenshot: {e}")
        if failed and self.app:
            try:
                for w in a11y.windows(self.app):
                    if w.role != "frame":
                        print(f"--- a {w.role} shows: {[n.name for n in w.find_all(role='label') if n.name]}")
            except Exception:
                pass
        if failed:
            try:
                if self.app:
                    with open(os.path.join(self.work_dir, "tree.txt"), "w") as f:
                        f.write(self.app.dump())
            except Exception:
                pass
            for p in (self.job.capdeck, self.job.camsim):
                if p:
                    print(f"--- {p.name} log ({p.log_path}), last lines:\n{p.log_tail(15)}")
            print(f"--- journal: {self.job.journal()[-20:]}")
        self.job.stop_all()
        self.desktop.stop()
