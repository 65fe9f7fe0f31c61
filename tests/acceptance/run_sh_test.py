#!/usr/bin/python3
"""scripts/run.sh as a newcomer runs it, with its build and its two programs stood in for by
recorders: it builds only the application (with its deliverables) and the simulated camera, serves
the model the README names on both links, and starts Capdeck on it.
    /usr/bin/python3 run_sh_test.py SOURCE_DIR [BUILD_DIR]"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

source = os.path.abspath(sys.argv[1])
build = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(source, "build"))
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


RECORD = '''#!/bin/bash
printf '%s\\n' "$@" > "$RECORDS/{name}.args"
{more}
'''


def stand_in(path, name, more=""):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(RECORD.format(name=name, more=more))
    os.chmod(path, 0o755)


def run_sh(tree, records, *options):
    env = {k: v for k, v in os.environ.items() if not k.startswith(("CAPDECK_", "QT_"))}
    env.update(RECORDS=records, HOME=records, XDG_RUNTIME_DIR=records)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    return subprocess.run(["bash", os.path.join(tree, "scripts", "run.sh"), *options], env=env, timeout=60,
                          capture_output=True, text=True)


def lines(records, name):
    try:
        with open(os.path.join(records, name + ".args")) as f:
            return [a for a in f.read().splitlines() if a]
    except OSError:
        return None


def last_model(args):
    models = [args[i + 1] for i, a in enumerate(args[:-1]) if a == "--model"]
    return models[-1] if models else None


with open(os.path.join(source, "README.md")) as f:
    readme = f.read()
named = re.search(r"`scripts/run\.sh` serves a simulated camera, model \"([^\"]+)\"", readme)
check(named, 'the README does not say which model run.sh serves (`scripts/run.sh` serves a simulated camera, '
             'model "...")')
readme_model = named.group(1) if named else None

with tempfile.TemporaryDirectory() as tmp:
    tree, records = os.path.join(tmp, "tree"), os.path.join(tmp, "records")
    os.makedirs(os.path.join(tree, "scripts"))
    os.makedirs(records)
    for script in ("run.sh", "main_job.sh"):
        shutil.copy(os.path.join(source, "scripts", script), os.path.join(tree, "scripts", script))
    # The build notes too whether it was asked for the application alone (its packages and configuration
    # without the test suites').
    stand_in(os.path.join(tree, "scripts", "build.sh"), "build",
             'printf "%s\\n" "${CAPDECK_APP_ONLY:-}" > "$RECORDS/build.app_only"')
    # The camera serves until it is stopped; Capdeck notes what it was started with and ends, as a
    # person quitting it would, once the camera is there.
    stand_in(os.path.join(tree, "build", "camsim"), "camsim", "exec sleep 60")
    stand_in(os.path.join(tree, "build", "Capdeck.app", "Contents", "MacOS", "Capdeck"), "Capdeck",
             'for i in $(seq 100); do [ -e "$RECORDS/camsim.args" ] && break; sleep 0.1; done\n'
             'env | grep -E "^(CAPDECK_|QT_QPA)" | sort > "$RECORDS/Capdeck.env"')

    r = run_sh(tree, records)
    check(r.returncode == 0, f"run.sh ended {r.returncode}: {r.stderr[-500:]}")
    targets = lines(records, "build")
    check(targets is not None and targets[0] == "default" and sorted(targets[1:]) == ["Capdeck", "camsim"],
          f"run.sh builds {targets}, not only the application and the simulated camera (default Capdeck camsim)")
    try:
        with open(os.path.join(records, "build.app_only")) as f:
            app_only = f.read().strip()
    except OSError:
        app_only = None
    check(app_only == "1", f"run.sh's build installs and configures the test suites too (CAPDECK_APP_ONLY={app_only!r}, "
                           "not 1)")
    camsim = lines(records, "camsim") or []
    check(last_model(camsim) == readme_model,
          f"run.sh serves the model {last_model(camsim)!r}, the README names {readme_model!r}")
    usb = camsim[camsim.index("--usb-socket") + 1] if "--usb-socket" in camsim else None
    check(usb == os.path.join(records, "camsim-usb.sock"), f"the camera is not served on the simulated USB bus: {camsim}")
    check("--address" in camsim and camsim[camsim.index("--address") + 1] == "127.0.0.1",
          f"the camera is not served on loopback: {camsim}")
    try:
        with open(os.path.join(records, "Capdeck.env")) as f:
            env = dict(line.split("=", 1) for line in f.read().splitlines())
    except OSError:
        env = {}
    check(env.get("CAPDECK_USB_SIMLINK") == usb, f"Capdeck is not pointed at the camera's USB socket: {env}")
    check("lo" in env.get("CAPDECK_DISCOVERY_INTERFACES", "").split(","),
          f"Capdeck's discovery does not look on loopback, where the camera answers: {env}")
    check(env.get("QT_QPA_PLATFORM") == "offscreen", f"with no display Capdeck is not started offscreen: {env}")
    check(lines(records, "Capdeck") == [], "Capdeck is given options: it starts standalone with none")

    # Another model asked for wins over the default.
    os.remove(os.path.join(records, "camsim.args"))
    r = run_sh(tree, records, "--model", "Elvar")
    check(last_model(lines(records, "camsim") or []) == "Elvar", "run.sh --model Elvar does not serve Elvar")

# What the build line's targets pull in: the deliverables, and nothing of the test suite.
if targets and shutil.which("ninja") and os.path.exists(os.path.join(build, "build.ninja")):
    inputs = subprocess.run(["ninja", "-C", build, "-t", "inputs", *targets[1:]], capture_output=True, text=True,
                            timeout=60).stdout.splitlines()
    for deliverable in ("KorvaneLR_Pro.bundle/Contents/MacOS/KorvaneLR_Pro", "ZAMOAPI.bundle/Contents/MacOS/ZAMOAPI",
                        "Resources/QLNPTP.dylib", "Resources/QLNPTPIP.dylib"):
        check(any(i.endswith(deliverable) for i in inputs), f"run.sh's build leaves out the deliverable {deliverable}")
    extra = [i for i in inputs if i.startswith(("tests/", "bench/", "fuzz/"))]
    check(not extra, f"run.sh's build makes {len(extra)} files of the test suite, e.g. {extra[:3]}")
else:
    print("no configured build tree: what the targets pull in is not checked")

for f in failures:
    print("FAIL:", f)
print("PASS" if not failures else f"{len(failures)} failed")
sys.exit(1 if failures else 0)
