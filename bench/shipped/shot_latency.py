#!/usr/bin/python3
"""On the program as shipped: the real Capdeck and camsim started as scripts/main_job.sh starts them
(Zelko unless --model), under an X server of its own, driven through the display by the acceptance
suite's harness, live view on. Per link (each in a private network namespace and session bus; the
USB run without one where the machine permits none) it prints the live view's frame rate as the
window shows it (the preferences' frame-rate readout, sampled twice a second), and the time from
F12 to the picture's file in the save folder for each shot, with their medians. --load N keeps N
busy loops of the bench's own running meanwhile, a machine busy with other work.
    /usr/bin/python3 bench/shipped/shot_latency.py [--shots N] [--rate-seconds S] [--load N]
                                                   [--link usb|network|both] [--model M]
Needs a default build of Capdeck and camsim (bash scripts/build.sh default Capdeck camsim)."""
import argparse
import os
import re
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(SOURCE, "tests", "acceptance"))


def parse():
    ap = argparse.ArgumentParser()
    ap.add_argument("--shots", type=int, default=7)
    ap.add_argument("--rate-seconds", type=float, default=10)
    ap.add_argument("--load", type=int, default=0)
    ap.add_argument("--link", choices=["usb", "network", "both"], default="both")
    ap.add_argument("--model", default="Zelko")
    ap.add_argument("--build", default=os.path.join(SOURCE, "build"))
    ap.add_argument("--inside", action="store_true", help=argparse.SUPPRESS)
    ap.add_argument("--own-network", action="store_true", help=argparse.SUPPRESS)
    return ap.parse_args()


def new_file(job, before, deadline):
    """The first name in the save folder that was not in `before`, polled every 2 ms until deadline."""
    while time.monotonic() < deadline:
        added = [f for f in job.pictures() if f not in before]
        if added:
            return added[0]
        time.sleep(0.002)
    return None


RATE = re.compile(r"^\d+\.\d+$")


def shown_rates(ctx, seconds):
    """The frame-rate readout over the live view, sampled every 0.5 s for `seconds`."""
    rates = []
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        shown = [n.name for n in ctx.window().find_all(role="label") if RATE.match(n.name or "")]
        if shown:
            rates.append(float(shown[0]))
        time.sleep(0.5)
    return rates


def busy_loops(n):
    """n processes that keep a core busy each; the caller ends them by their ids."""
    return [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(n)]


def measure(a):
    from harness.context import FIRST_USE, NETWORK_BY_ADDRESS, Context, private_work
    from harness.waits import ScenarioFailure
    from scenarios import Scenario
    name = f"shot-latency.{a.link}"
    work = private_work(a.build, "bench", name)
    ctx = Context(SOURCE, a.build, work, a.link, Scenario(run=None, model=a.model), own_network=a.own_network)
    # The frame-rate readout on, as a person turns it on in the preferences.
    seeded = dict(NETWORK_BY_ADDRESS if a.link == "network" else FIRST_USE, DisplayFramerate=True,
                  BackupRestorePath=os.path.join(ctx.job.home, "Documents", "KORVANE"))
    ctx.job.seed_settings(seeded)
    ctx._seeded = True
    failed = True
    load = []
    try:
        ctx.desktop.start()
        ctx.start()
        ctx.wait_connected()
        ctx.live_on()
        load = busy_loops(a.load)
        rates = shown_rates(ctx, a.rate_seconds)
        if not rates:
            raise ScenarioFailure("the window shows no frame rate over the live view")
        print(f"{a.model} over {a.link}, live view, {a.load} busy loops: the window's frame rate, "
              f"{len(rates)} readings: median {statistics.median(rates):.1f}/s, lowest {min(rates):.1f}/s, "
              f"highest {max(rates):.1f}/s")
        times = []
        for shot in range(a.shots):
            before = set(ctx.job.pictures())
            t0 = time.monotonic()
            ctx.desktop.xdotool("key", "F12")
            saved = new_file(ctx.job, before, t0 + 20)
            if saved is None:
                raise ScenarioFailure(f"shot {shot + 1}: no new file in the save folder 20 s after F12")
            times.append(time.monotonic() - t0)
            # The file is complete before the next press (it is written under a temporary name and
            # renamed), and the live view runs again: a press while a shot is handled is dropped.
            if not ctx.frames_flowing(10):
                raise ScenarioFailure(f"shot {shot + 1}: the live view stands still after the shot")
        print(f"{a.model} over {a.link}, live view on, {a.load} busy loops: F12 to the file in the save folder, {len(times)} shots: "
              + ", ".join(f"{t:.2f}" for t in times) + f" s; median {statistics.median(times):.2f} s, "
              f"best {min(times):.2f} s")
        failed = False
    except ScenarioFailure as e:
        print(f"{name}: {e}")
    finally:
        for p in load:
            p.kill()
            p.wait()
        ctx.finish(failed=failed)
    return 1 if failed else 0


def namespaces_permitted():
    try:
        return subprocess.run(["unshare", "-rn", "true"], capture_output=True, timeout=10).returncode == 0
    except (OSError, subprocess.TimeoutExpired):
        return False


def main():
    a = parse()
    if a.inside:
        if a.own_network:
            subprocess.run(["ip", "link", "set", "lo", "up"], check=True)
        return measure(a)
    a.build = os.path.abspath(a.build)
    own = namespaces_permitted()
    status = 0
    for link in (["usb", "network"] if a.link == "both" else [a.link]):
        me = [sys.executable, os.path.abspath(__file__), "--inside", "--link", link, "--shots", str(a.shots),
              "--rate-seconds", str(a.rate_seconds), "--load", str(a.load), "--model", a.model, "--build", a.build]
        if own:
            argv = ["unshare", "-rn", "dbus-run-session", "--", *me, "--own-network"]
        elif link == "network":
            print("network: skipped, it needs a network namespace of its own (unshare -rn)")
            continue
        else:
            argv = ["dbus-run-session", "--", *me]
        status |= subprocess.run(argv).returncode
    return status


if __name__ == "__main__":
    sys.exit(main())
