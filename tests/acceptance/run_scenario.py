#!/usr/bin/python3
"""Runs one acceptance scenario over the real binary: a private network namespace (where the machine
allows one), a private session bus, an X server, home and runtime folder of its own; the main job
started as scripts/main_job.sh starts it; the window driven through the display.
    /usr/bin/python3 run_scenario.py SCENARIO LINK [--source DIR] [--build DIR]
Exit 0: passed; 1: failed (the message says what the person sees); 77: skipped."""
import argparse
import os
import subprocess
import sys
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

SKIP = 77


def parse():
    ap = argparse.ArgumentParser()
    ap.add_argument("scenario")
    ap.add_argument("link", choices=["usb", "network"])
    ap.add_argument("--source", default=os.path.abspath(os.path.join(HERE, "..", "..")))
    ap.add_argument("--build", default=None)
    ap.add_argument("--inside", action="store_true", help=argparse.SUPPRESS)
    ap.add_argument("--own-network", action="store_true", help=argparse.SUPPRESS)
    a = ap.parse_args()
    a.build = os.path.abspath(a.build or os.path.join(a.source, "build"))
    return a


def namespaces_permitted():
    try:
        return subprocess.run(["unshare", "-rn", "true"], capture_output=True, timeout=10).returncode == 0
    except (OSError, subprocess.TimeoutExpired):
        return False


def outside(a):
    from harness.desktop import tools_missing
    from scenarios import SCENARIOS
    if a.scenario not in SCENARIOS:
        print(f"no scenario {a.scenario}; there are: {', '.join(sorted(SCENARIOS))}")
        return 2
    missing = tools_missing()
    if missing:
        print(f"SKIP: this machine lacks {', '.join(missing)} (bash scripts/deps.sh installs them)")
        return SKIP
    me = [sys.executable, os.path.abspath(__file__), a.scenario, a.link, "--source", a.source, "--build", a.build,
          "--inside"]
    if namespaces_permitted():
        # A network of its own: the simulated camera's ports and discovery's broadcasts stay in it.
        argv = ["unshare", "-rn", "dbus-run-session", "--", *me, "--own-network"]
    elif SCENARIOS[a.scenario].needs_own_network or a.link == "network":
        print(f"SKIP: {a.scenario} on {a.link} needs a network namespace of its own, which this machine does not "
              "permit (unshare -rn)")
        return SKIP
    else:
        argv = ["dbus-run-session", "--", *me]
    return subprocess.run(argv).returncode


def inside(a):
    from harness.context import Context, private_work
    from harness.waits import ScenarioFailure
    from scenarios import SCENARIOS
    scenario = SCENARIOS[a.scenario]
    if a.own_network:
        subprocess.run(["ip", "link", "set", "lo", "up"], check=True)
    name = f"{a.scenario}.{a.link}"
    work = private_work(a.build, "acceptance", name)
    ctx = Context(a.source, a.build, work, a.link, scenario, own_network=a.own_network)
    started = time.monotonic()
    status = 0
    try:
        ctx.desktop.start()
        scenario.run(ctx)
        print(f"PASS: {name} ({time.monotonic() - started:.1f} s)")
    except ScenarioFailure as e:
        status = 1
        print(f"FAIL: {name}: {e}")
    except Exception:
        status = 1
        print(f"FAIL: {name}: the scenario broke:\n{traceback.format_exc()}")
    finally:
        ctx.finish(failed=status != 0)
    return status


def main():
    a = parse()
    return inside(a) if a.inside else outside(a)


if __name__ == "__main__":
    sys.exit(main())
