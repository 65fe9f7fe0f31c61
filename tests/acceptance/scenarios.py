"""The scenarios: a person's roads through the program as shipped, each checked from outside (the
camera's journal, the save folder, the settings on disk, the window's texts and pictures)."""
import hashlib
import os
import re
import time
from dataclasses import dataclass
from typing import Callable

from harness import a11y
from harness.waits import ScenarioFailure, check, wait_for

THROUGH_IMAGE_ZOOM = 0xD01B
COUNTED_NAME = re.compile(r"^[A-Z]{4}\d{4}\.(JPG|ARW|RAW|HIF|HEIF|TIF|DNG)$", re.I)


@dataclass
class Scenario:
    run: Callable
    links: tuple = ("usb", "network")
    model: str = "Zelko"
    needs_own_network: bool = False


SCENARIOS = {}


def scenario(name, **kw):
    def add(f):
        SCENARIOS[name] = Scenario(run=f, **kw)
        return f
    return add


@scenario("start")
def start(ctx):
    """Started as run.sh starts it: the main window on the camera, the shooting panel under the live view."""
    ctx.start()
    ctx.wait_connected()
    w = ctx.window()
    for group in ("Focus", "Shooting settings", "Image quality"):
        check(w.find(role="label", name=group), f'the settings column has no "{group}" group')


@scenario("release")
def release(ctx):
    """Live view on, F12: exactly one new file with a counted name in the save folder, nothing else."""
    ctx.start()
    ctx.wait_connected()
    ctx.live_on()
    before = ctx.job.pictures()
    check(before == [], f"the save folder holds {before} before any picture was taken (the card's old images "
                        "were saved at connection)")
    ctx.desktop.key("F12")
    wait_for("F12 saves a picture into the save folder", ctx.job.pictures, timeout=20)
    settled = wait_for("the save folder stays at one file", lambda: _stable(ctx.job.pictures, 2.0), timeout=20)
    check(len(settled) == 1, f"one F12 left {len(settled)} files in the save folder: {settled}")
    check(COUNTED_NAME.match(settled[0]), f'the saved file "{settled[0]}" has no counted name (like IMGK0001.JPG)')
    check(ctx.frames_flowing(5), "the live-view picture stands still after the shot")


@scenario("release_next_run")
def release_next_run(ctx):
    """The main job run again (Capdeck and the camera started anew) with the last run's picture in the save
    folder: F12 saves a new file beside it, and the last run's file stays as it was."""
    ctx.start()
    ctx.wait_connected()
    ctx.live_on()
    ctx.desktop.key("F12")
    first = wait_for("F12 saves a picture into the save folder", ctx.job.pictures, timeout=20)
    folder = os.path.join(ctx.job.home, "Pictures", "KORVANE")
    kept = {name: _digest(os.path.join(folder, name)) for name in first}
    ctx.quit()
    ctx.job.stop_camsim()
    ctx.start()
    ctx.wait_connected()
    ctx.live_on()
    ctx.desktop.key("F12")
    wait_for(f"F12 in the next run saves a new picture beside the last run's {first} (the save folder holds "
             f"{ctx.job.pictures()}, the camera took {len(ctx.job.captures())} picture(s))",
             lambda: len(ctx.job.pictures()) > len(first), timeout=20)
    for name, digest in kept.items():
        check(_digest(os.path.join(folder, name)) == digest, f'the last run\'s "{name}" was changed by the next run')


def _digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def _stable(probe, seconds):
    """probe()'s value once it has held for `seconds` (a bounded look, not a sleep to synchronise)."""
    first = probe()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if probe() != first:
            return None
        time.sleep(0.2)
    return first or None


def zoom_strip(ctx):
    """The zoom strip over the live view: its minus, slider, plus and the readout "x 1.0"."""
    w = ctx.window()
    readout = a11y.require(w.find(role="label", starts="x "), 'the live view has no zoom readout ("x 1.0")')
    strip = None
    for parent in w.walk():
        try:
            if parent.role == "filler" and any(c.role == "label" and c.name.startswith("x ") for c in parent.children()):
                strip = parent
                break
        except Exception:
            continue
    kids = a11y.require(strip, "the zoom strip is not in the window").children()
    slider = next(i for i, c in enumerate(kids) if c.role == "slider")
    return {"minus": kids[slider - 1], "slider": kids[slider], "plus": kids[slider + 1], "readout": readout}


def zoom_shown(ctx):
    return zoom_strip(ctx)["readout"].name.strip()


@scenario("zoom")
def zoom(ctx):
    """One zoom step in with "+" and back with "−": each shown within 2 s, the picture moving, the
    camera holding the zoom shown (its through-image zoom 2, then 1), keys working after."""
    ctx.start()
    ctx.wait_connected()
    ctx.live_on()
    unzoomed = zoom_shown(ctx)
    check(unzoomed == "x 1.0", f'live view starts zoomed: the readout says "{unzoomed}"')
    for button, camera in (("plus", 2), ("minus", 1)):
        before = zoom_shown(ctx)
        ctx.click(zoom_strip(ctx)[button])
        pressed = time.monotonic()
        shown = wait_for(f'the zoom readout changes from "{before}" within 2 s of pressing {button}',
                         lambda: zoom_shown(ctx) != before and zoom_shown(ctx), timeout=2, interval=0.05)
        took = time.monotonic() - pressed
        check((shown == "x 1.0") == (camera == 1), f'pressing {button} zoomed to "{shown}"')
        check(ctx.frames_flowing(1.5), f'the live-view picture stands still after zooming to "{shown}"')
        # The camera holds it: the last through-image zoom written is this one, and stays so.
        held = _stable(lambda: tuple(ctx.job.writes(THROUGH_IMAGE_ZOOM)[-1:]), 2.5)
        check(held == (camera,), f'zoomed to "{shown}" the camera does not hold the zoom: its through-image zoom '
                                 f'was written {ctx.job.writes(THROUGH_IMAGE_ZOOM)}, the last should be {camera}')
        check(zoom_shown(ctx) == shown, f'the readout went from "{shown}" to "{zoom_shown(ctx)}" without a word')
        print(f"zoom {shown}: shown after {took:.2f} s")
    # Keys still reach the program: a picture is taken.
    ctx.desktop.key("F12")
    wait_for("F12 after zooming takes a picture (the camera's journal shows no capture)", ctx.job.captures,
             timeout=15)


# The same steps on Elvar, whose camera has a family of its own.
scenario("zoom_elvar", model="Elvar")(zoom)


@scenario("zoom_then_release")
def zoom_then_release(ctx):
    """F12 pressed right after a click on "+" (as the step runs, or just after it): the press is not
    lost, one picture (one file in the save folder), and the camera keeps the zoom shown."""
    ctx.start()
    ctx.wait_connected()
    ctx.live_on()
    check(ctx.job.pictures() == [], "the save folder holds pictures before any was taken")
    ctx.click(zoom_strip(ctx)["plus"])
    ctx.desktop.key("F12")
    wait_for("F12 pressed during the zoom saves a picture into the save folder", ctx.job.pictures, timeout=20)
    settled = wait_for("the save folder stays at one file", lambda: _stable(ctx.job.pictures, 2.0), timeout=20)
    check(len(settled) == 1, f"one F12 during a zoom left {len(settled)} files in the save folder: {settled}")
    shown = zoom_shown(ctx)
    check(shown != "x 1.0", f'the zoom readout says "{shown}" after the zoom and the shot')
    held = _stable(lambda: tuple(ctx.job.writes(THROUGH_IMAGE_ZOOM)[-1:]), 2.5)
    check(held == (2,), f"the camera does not hold the zoom after the shot: its through-image zoom was written "
                        f"{ctx.job.writes(THROUGH_IMAGE_ZOOM)}")
    check(ctx.frames_flowing(3), "the live-view picture stands still after the zoom and the shot")


EXPOSURE_BIAS = 0x5010
F_NUMBER = 0x5007


def exposure_readout(ctx):
    """The compensation readout: the label right of the compensation slider, under the exposure row."""
    w = ctx.window()
    below = exposure_row(ctx)[0].box[1]
    for parent in w.walk():
        try:
            kids = parent.children() if parent.role == "filler" else []
            sliders = [k for k in kids if k.role == "slider" and k.box[1] > below]
            labels = [k for k in kids if k.role == "label" and k.showing]
            if sliders and labels:
                right = [l for l in labels if l.box[0] > sliders[0].box[0] and l.box[3] < 40]
                if right:
                    return right[0].name
        except Exception:
            continue
    raise ScenarioFailure("the shooting panel has no compensation readout beside its slider")


@scenario("exposure")
def exposure(ctx):
    """Exposure + (K) three times: the camera at +1/3, +2/3, +1 and the panel saying so. The camera
    codes its compensation in thousandths of a stop."""
    exposure_plus_three_times(ctx, dial=False)


@scenario("exposure_elvar", model="Elvar")
def exposure_elvar(ctx):
    """The same on Elvar, whose dial holds the exposure: the first press asks to take the dial over, and
    after "Take over" the camera holds the computer's switch and no press asks again."""
    exposure_plus_three_times(ctx, dial=True)


def exposure_plus_three_times(ctx, dial):
    ctx.start()
    ctx.wait_connected()
    ctx.live_on()
    check(not ctx.job.writes(EXPOSURE_BIAS), f"the compensation was written before any key: {ctx.job.writes(EXPOSURE_BIAS)}")
    for step, (camera, shown) in enumerate(((333, r"\+1/3"), (667, r"\+2/3"), (1000, r"\+1")), start=1):
        ctx.desktop.key("k")
        if dial and step == 1:
            _, take_over = wait_for('the first Exposure + asks to take the camera\'s dial over ("Take over")',
                                    lambda: alert_with(ctx, "Take over"), timeout=10)
            ctx.click(take_over)
            wait_for(f'"Take over" hands the dial to the computer (the camera\'s switch written: '
                     f"{ctx.job.writes(HARD_SWITCH)})", lambda: HELD_BY_COMPUTER in ctx.job.writes(HARD_SWITCH),
                     timeout=10)
            wait_for("the question goes after its answer", lambda: not alert_with(ctx, "Take over"), timeout=10)
            # The keys go to the main window again once it is clicked: this desktop has no window
            # manager to hand it the keyboard back when the question closes.
            ctx.click(a11y.require(ctx.window().find(role="label", name=ctx.title()), "the title shows no camera"))

        def moved():
            if dial and step > 1 and alert_with(ctx, "Take over"):
                return "asked again"
            return len(ctx.job.writes(EXPOSURE_BIAS)) >= step
        answer = wait_for(f"Exposure + pressed {step} time(s) moves the camera's compensation (written so far: "
                          f"{ctx.job.writes(EXPOSURE_BIAS)})", moved, timeout=10)
        check(answer != "asked again", f"Exposure + pressed {step} times asks again to take the dial over, which "
                                       f"the computer holds (the camera's switch written {ctx.job.writes(HARD_SWITCH)})")
        written = ctx.job.writes(EXPOSURE_BIAS)
        check(written[step - 1] == camera, f"Exposure + pressed {step} time(s) set the camera to {written[step - 1]} "
                                           f"thousandths of a stop, not {camera} (all written: {written})")
        wait_for(f'the panel\'s compensation readout says {shown.replace(chr(92), "")} EV after {step} press(es) '
                 f'(it says "{exposure_readout(ctx)}")',
                 lambda: re.fullmatch(shown + r"( EV)?", exposure_readout(ctx)), timeout=10)
    check(len(ctx.job.writes(EXPOSURE_BIAS)) == 3, f"three presses wrote {ctx.job.writes(EXPOSURE_BIAS)}")


def exposure_row(ctx):
    """The shooting panel's exposure row, left to right: mode, shutter speed, aperture, sensitivity."""
    w = ctx.window()
    row = [n for n in w.find_all(role="push button", showing=True) if n.name in ("M", "P", "A", "S")]
    check(row, "the shooting panel shows no exposure-mode button")
    y = row[0].box[1]
    buttons = sorted((n for n in w.find_all(role="push button", showing=True) if abs(n.box[1] - y) < 4),
                     key=lambda n: n.box[0])
    i = next(i for i, n in enumerate(buttons) if n.name in ("M", "P", "A", "S"))
    check(len(buttons) > i + 3, f"the exposure row shows {[b.name for b in buttons]}: no mode, shutter speed, "
                                "aperture and sensitivity")
    return buttons[i:i + 4]


def aperture_button(ctx):
    """The shooting panel's aperture pop-up: right of the shutter speed in the exposure row."""
    return exposure_row(ctx)[2]


@scenario("aperture")
def aperture(ctx):
    """Every aperture the pop-up lists picked (by keys, as in any pop-up): the pop-up shows it and the
    camera holds it (its F-number in hundredths)."""
    ctx.start()
    ctx.wait_connected()
    ctx.live_on()
    def shown():
        return aperture_button(ctx).name

    picked = []

    def held(name):
        want = round(float(name) * 100)
        wait_for(f'picking f/{name} reaches the camera (F-numbers written: {ctx.job.writes(F_NUMBER)[-3:]})',
                 lambda: ctx.job.writes(F_NUMBER)[-1:] == [want], timeout=10)
        still = _stable(lambda: (shown(), tuple(ctx.job.writes(F_NUMBER)[-1:])), 1.0)
        check(still == (name, (want,)), f"f/{name} picked is not held: the pop-up shows {shown()}, the camera "
                                        f"holds {ctx.job.writes(F_NUMBER)[-1:]}")
        if picked and name == picked[0]:
            return True  # the list went round: every item was picked
        picked.append(name)
        return False

    try:
        pick(ctx, lambda: aperture_button(ctx), "aperture", held, steps=40)
    except ScenarioFailure as e:
        if "offers" not in str(e):
            raise
    check(len(picked) >= 2, f"the aperture pop-up offered {picked}")
    print("apertures picked and held:", picked)


DRIVE_MODE = 0xD201
HARD_SWITCH = 0xD1D0
HELD_BY_COMPUTER = 2


def open_group(ctx, group):
    """Opens a settings-column group by a click on its name (once)."""
    label = wait_for(f'the settings column shows the "{group}" group', lambda: ctx.window().find(role="label", name=group),
                     timeout=20)
    w = ctx.window()
    arrow = [n for n in w.find_all(role="label", showing=True) if n.name in ("▸", "▾") and abs(n.box[1] - label.box[1]) < 3]
    if arrow and arrow[0].name == "▸":
        ctx.click(label)
        wait_for(f'the "{group}" group opens when its name is clicked',
                 lambda: any(n.name == "▾" and abs(n.box[1] - label.box[1]) < 3
                             for n in ctx.window().find_all(role="label", showing=True)), timeout=10)


def setting_popup(ctx, name):
    """The pop-up beside a setting's name in an open group."""
    w = ctx.window()
    label = a11y.require(w.find(role="label", name=name), f'the settings column shows no "{name}" setting')
    row = [n for n in w.find_all(role="push button", showing=True)
           if abs(n.box[1] - label.box[1]) < 3 and n.box[0] > label.box[0]]
    return a11y.require(row[0] if row else None, f'"{name}" has no pop-up beside it')


def alert_with(ctx, button):
    """A window other than the main one that shows a button `button` (an alert asking something)."""
    for w in a11y.windows(ctx.app):
        if w.find(role="label", starts="KORVANE"):
            continue
        b = w.find(role="push button", name=button)
        if b:
            return w, b
    return None


def alert_texts(window):
    return [n.name for n in window.find_all(role="label") if n.name]


@scenario("drive_mode", links=("usb", "network"), model="Elvar")
def drive_mode(ctx):
    """On Elvar, whose drive mode sits on the camera's dial: Live, the drive-mode pop-up, "Take over",
    a mode. The camera hands the dial over, holds the mode picked and the pop-up shows it."""
    ctx.start()
    ctx.wait_connected()
    ctx.live_on()
    open_group(ctx, "Shooting settings")
    popup = wait_for(f'the drive-mode pop-up ("{setting_popup(ctx, "Drive mode").name}") is greyed out',
                     lambda: setting_popup(ctx, "Drive mode").enabled and setting_popup(ctx, "Drive mode"),
                     timeout=10)
    first = popup.name
    ctx.click(popup)
    window, take_over = wait_for('the drive-mode pop-up asks "Take it over from the computer?" with "Take over"',
                                 lambda: alert_with(ctx, "Take over"), timeout=10)
    asked = alert_texts(window)
    ctx.click(take_over)

    def answered():
        if HELD_BY_COMPUTER in ctx.job.writes(HARD_SWITCH):
            return "handed over"
        other = alert_with(ctx, "OK")
        return other and alert_texts(other[0])
    answer = wait_for(f'"Take over" hands the dial to the computer (the camera\'s switch written: '
                      f'{ctx.job.writes(HARD_SWITCH)})', answered, timeout=10)
    if answer != "handed over":
        raise ScenarioFailure(f'after "Take over" the program says {answer} and the camera\'s switch was '
                              f'written {ctx.job.writes(HARD_SWITCH)} (asked: {asked})')
    wait_for("the question goes after its answer", lambda: not alert_with(ctx, "Take over"), timeout=10)
    # Any menu the answer left open closes; then a mode is picked as in any pop-up.
    ctx.desktop.key("Escape")
    shown = pick(ctx, lambda: setting_popup(ctx, "Drive mode"), "drive-mode", lambda name: name not in (first, ""))
    wait_for(f'the camera takes the drive mode "{shown}" (drive modes written: {ctx.job.writes(DRIVE_MODE)})',
             lambda: ctx.job.writes(DRIVE_MODE), timeout=10)
    try:
        wait_for("", lambda: _stable(lambda: (setting_popup(ctx, "Drive mode").name,
                                              tuple(ctx.job.writes(DRIVE_MODE))), 2.0), timeout=15)
    except ScenarioFailure:
        raise ScenarioFailure(f'the drive mode does not hold after "{shown}" was picked: the camera was written '
                              f"{ctx.job.writes(DRIVE_MODE)}, the pop-up shows "
                              f'"{setting_popup(ctx, "Drive mode").name}"') from None
    check(setting_popup(ctx, "Drive mode").name == shown, f'the drive-mode pop-up went back from "{shown}" to '
                                                         f'"{setting_popup(ctx, "Drive mode").name}"')
    check(not alert_with(ctx, "Take over"), "the dial is asked for again after the mode was picked")


CONTINUOUS_HIGH = 2
PICTURE_RELEASES = (0x0104, 0x0304)  # a series' half press to focus is no picture


def pick(ctx, find, what, wanted, steps=12):
    """Picks the items of the pop-up find() returns, by keys, one position further each time, until
    wanted(shown name) holds; returns the name shown. Fails naming what the pop-up offered."""
    offered = []
    for position in range(1, steps + 1):
        # Over the network a capability read greys the settings for a moment, as a person sees it
        # and waits: a pop-up that stays greyed fails.
        popup = wait_for(f'the {what} pop-up ("{find().name}") is greyed out', lambda: find().enabled and find(),
                         timeout=10)
        before = popup.name
        ctx.open_popup(popup, what)
        ctx.desktop.key(*(["Down"] * position), "Return")
        try:
            # The first item may be the one shown already; every later one differs from the one before.
            shown = wait_for(f"the {what} pop-up shows item {position} once picked",
                             lambda: find().name != before and find().name, timeout=5 if position == 1 else 10)
        except ScenarioFailure:
            if position > 1:
                raise ScenarioFailure(f'picking item {position} of the {what} pop-up left it at "{before}" '
                                      f"(offered so far: {offered})")
            shown = before
        if wanted(shown):
            return shown
        if offered and shown == offered[0]:
            break
        offered.append(shown)
    raise ScenarioFailure(f"the {what} pop-up offers {offered}, not the one wanted")


def release_button(ctx):
    """The shooting panel's release button: the panel's tall round button."""
    w = ctx.window()
    tall = [n for n in w.find_all(role="push button", showing=True) if n.box[3] > 40 and n.box[2] < 80]
    return a11y.require(tall[0] if tall else None, "the shooting panel shows no release button")


def pictures_taken(ctx):
    return [e for e in ctx.job.captures() if e[1] in PICTURE_RELEASES]


def release_while_series_runs(ctx, button, taken, planned):
    """Whether the release button answers while the series started after `taken` pictures runs past its
    first release: read once the camera took the series' second picture (each release of a series has
    ended, and its end been shown, before the next is asked) and before its last one (so the series has
    not ended by itself), whatever the speed of either."""
    def look():
        if len(pictures_taken(ctx)) - taken < 2:
            return None
        enabled = button.enabled
        after = len(pictures_taken(ctx)) - taken
        return ("read", enabled, after) if after < planned else ("late", None, after)
    seen, enabled, after = wait_for(f"the series of {planned} shots takes its second picture", look, timeout=60,
                                    interval=0.02)
    check(seen == "read", f"the series of {planned} shots ran from its second picture to its last before the window "
                          "could be read")
    print(f"release button {'enabled' if enabled else 'greyed'} with {after} of the series' {planned} pictures taken")
    return enabled


@scenario("bracketing")
def bracketing(ctx):
    """An exposure bracketing in the continuous-high drive mode: the release button stays a stop button
    while the series runs (each release of a series reports the burst drive, whose end must not end the
    series' shooting state); the whole series takes its shots, a press while one runs stops it short of
    them, and the window answers again after both (release, the series' switch, F12)."""
    ctx.start()
    ctx.wait_connected()
    ctx.live_on()
    open_group(ctx, "Shooting settings")
    pick(ctx, lambda: setting_popup(ctx, "Drive mode"), "drive-mode", lambda shown: shown == "Continuous high")
    # The pop-up may show the pick before the camera has it (over the network most of all).
    wait_for('the camera takes "Continuous high" picked in the drive-mode pop-up (its drive mode written '
             f"{ctx.job.writes(DRIVE_MODE)} before)", lambda: ctx.job.writes(DRIVE_MODE)[-1:] == [CONTINUOUS_HIGH],
             timeout=10)
    # A bracketing steps the exposure: the sensitivity is a fixed one, not auto.
    pick(ctx, lambda: exposure_row(ctx)[3], "sensitivity", lambda shown: shown.isdigit())
    open_group(ctx, "Sequential shooting")
    series = a11y.require(ctx.window().find(role="check box", name="Exposure bracketing"),
                          'the "Sequential shooting" group has no "Exposure bracketing" switch')
    if not series.checked:
        ctx.click(series)
    wait_for('"Exposure bracketing" is ticked', lambda: ctx.window().find(role="check box", name="Exposure bracketing").checked,
             timeout=10)
    shots = pick(ctx, lambda: setting_popup(ctx, "Shots"), "shots", lambda shown: shown.isdigit() and int(shown) >= 5)
    planned = int(shots)
    button = release_button(ctx)
    # A whole series first: a stop button while it runs, every shot taken, the window answering after it.
    ctx.click(button)
    check(release_while_series_runs(ctx, button, 0, planned),
          f"while the series of {planned} shots runs (its second picture taken) the release button is greyed out: "
          "it cannot be stopped")
    whole = wait_for(f"the series of {planned} shots ends after the release button",
                     lambda: _stable(lambda: len(pictures_taken(ctx)), 3.0), timeout=90)
    check(whole == planned, f"the series of {planned} shots ended after {whole} picture(s)")
    wait_for("the release button answers again after the series", lambda: release_button(ctx).enabled, timeout=20)
    # Then one stopped by a second press while it runs.
    taken = len(pictures_taken(ctx))
    ctx.click(button)
    check(release_while_series_runs(ctx, button, taken, planned),
          f"while the second series of {planned} shots runs (its second picture taken) the release button is greyed "
          "out: a second press cannot stop it")
    ctx.click(button)
    ended = wait_for("the series stops after the second press of the release button",
                     lambda: _stable(lambda: len(pictures_taken(ctx)), 3.0), timeout=60) - taken
    check(ended < planned, f"the series ran all its {planned} shots although the release button was pressed "
                           "during it")
    print(f"the stopped series took {ended} of its {planned} pictures")
    wait_for("the release button answers again after the stopped series",
             lambda: release_button(ctx).enabled, timeout=20)
    wait_for('"Exposure bracketing" can be switched again after the stopped series',
             lambda: ctx.window().find(role="check box", name="Exposure bracketing").enabled, timeout=20)
    ctx.click(series)  # off again: F12 takes one picture
    before = len(ctx.job.captures())
    ctx.desktop.key("F12")
    wait_for("F12 after the stopped series takes a picture", lambda: len(ctx.job.captures()) > before, timeout=20)


def preferences(ctx):
    """Capdeck ▸ Preferences…: its window, on the Connection tab it opens with."""
    ctx.menu("Capdeck", "Preferences")
    return wait_for('"Capdeck ▸ Preferences…" opens the preferences',
                    lambda: next((n for n in ctx.app.children() if n.name == "Preferences" and
                                  n.find(role="check box", name="Network")), None), timeout=15)


def set_ticked(ctx, window, name, ticked):
    box = a11y.require(window.find(role="check box", name=name), f'the preferences have no "{name}" box')
    if box.checked != ticked:
        ctx.click(box)
        wait_for(f'"{name}" is {"ticked" if ticked else "unticked"} after a click',
                 lambda: window.find(role="check box", name=name).checked == ticked, timeout=5)


def choose_network(ctx, way, address=None):
    """The network camera chosen in Preferences ▸ Connection: Network ticked, USB unticked, `way` chosen."""
    window = preferences(ctx)
    set_ticked(ctx, window, "Network", True)
    set_ticked(ctx, window, "USB", False)
    radio = a11y.require(window.find(role="radio button", starts=way), f'the preferences offer no "{way}"')
    wait_for(f'"{radio.name}" can be chosen once Network is ticked', lambda: window.find(
        role="radio button", starts=way).enabled, timeout=5)
    ctx.click(radio)
    wait_for(f'"{radio.name}" is chosen', lambda: window.find(role="radio button", starts=way).checked, timeout=5)
    if address is not None:
        field = a11y.require(window.find(role="text"), "the preferences have no address field")
        wait_for("the address field can be typed in", lambda: window.find(role="text").enabled, timeout=5)
        ctx.click(field)
        ctx.desktop.key("ctrl+a")
        ctx.desktop.type_text(address)
    close_preferences(ctx, window)


def close_preferences(ctx, window):
    ctx.click(a11y.require(window.find(role="push button", name="OK"), "the preferences have no OK"))
    wait_for("the preferences close after OK", lambda: not any(n.name == "Preferences" and n.showing
                                                                  for n in ctx.app.children()), timeout=10)


@scenario("discovery", links=("network",), needs_own_network=True)
def discovery(ctx):
    """The network camera as the README says: found on USB at start, then Preferences ▸ Connection,
    Network, "Find the camera on the local network": the window shows the camera on the network."""
    ctx.start(seed_link=False)
    ctx.link = "usb"
    ctx.wait_connected()
    choose_network(ctx, "Find the camera on the local network")
    ctx.link = "network"
    ctx.wait_connected(timeout=60)
    ctx.live_on()


def from_usb_to_the_address(ctx):
    """Found on USB at start, then the network camera chosen by its address 127.0.0.1 and shown."""
    ctx.start(seed_link=False)
    ctx.link = "usb"
    ctx.wait_connected()
    choose_network(ctx, "Connect to the camera at this address", address="127.0.0.1")
    ctx.link = "network"
    ctx.wait_connected(timeout=60)


@scenario("address", links=("network",), needs_own_network=True)
def address(ctx):
    """The network camera by its address: Preferences ▸ Connection, Network, the address 127.0.0.1."""
    from_usb_to_the_address(ctx)
    ctx.live_on()
    check(ctx.job.settings_path() and "127.0.0.1" in open(ctx.job.settings_path(), "rb").read().decode(errors="replace"),
          "the address typed is not kept in the settings on disk")


@scenario("back_to_usb", links=("network",), needs_own_network=True)
def back_to_usb(ctx):
    """Back to USB after the network: found on USB at start, chosen by its address in Preferences ▸
    Connection, then USB ticked and Network unticked there: the window shows the camera on USB again,
    its live view runs and F12 saves a picture through it."""
    from_usb_to_the_address(ctx)
    window = preferences(ctx)
    set_ticked(ctx, window, "USB", True)
    set_ticked(ctx, window, "Network", False)
    close_preferences(ctx, window)
    ctx.link = "usb"
    ctx.wait_connected(timeout=60)
    ctx.live_on()
    before = len(ctx.job.pictures())
    ctx.desktop.key("F12")
    wait_for("F12 saves a picture on USB after the network", lambda: len(ctx.job.pictures()) > before, timeout=20)


def screen_buttons(ctx):
    """The screen buttons over the live view (−, +, 1x, rotate, the zoom and hand tools): the unnamed
    buttons in the rows of "Live" and of the zoom readout."""
    w = ctx.window()
    live = a11y.require(w.find(role="check box", name="Live"), 'the "Live" button is not in the main window')
    readout = a11y.require(w.find(role="label", starts="x "), "the zoom readout is not in the main window")
    rows = {live.box[1], readout.box[1]}
    return [n for n in w.find_all(showing=True) if n.role in ("push button", "check box") and not n.name and
            any(abs(n.box[1] - r) < 6 for r in rows) and n.box[0] >= live.box[0] - 5]


def greyed(ctx, buttons):
    """The buttons drawn greyed, by their place left to right. The strip draws an enabled button's
    glyph light on its dark face (about 75 to 82 of 255 on average over the button), a greyed one
    dimmed (about 45); the pointer is moved out of the way first."""
    ctx.desktop.xdotool("mousemove", 1, 1)
    _, _, rows = ctx.desktop.grab()
    dim = []
    for i, b in enumerate(buttons):
        x, y, w, h = b.box
        mean = sum(sum(rows[yy][3 * x:3 * (x + w)]) for yy in range(y, y + h)) / (3 * w * h)
        if mean < 60:
            dim.append(i)
    return dim


@scenario("camera_lost")
def camera_lost(ctx):
    """The camera lost and back (camsim stopped and started again): the shooting panel and live view
    come back, the screen buttons enabled and drawn enabled."""
    ctx.start()
    ctx.wait_connected()
    ctx.live_on()
    buttons = screen_buttons(ctx)
    check(len(buttons) >= 4, f"the live view shows {len(buttons)} screen buttons")
    places = [b.box for b in buttons]
    try:
        wait_for("", lambda: not greyed(ctx, buttons), timeout=10)
    except ScenarioFailure:
        raise ScenarioFailure(f"in live view, before the camera went, the screen buttons {greyed(ctx, buttons)} (left "
                              f"to right, of {len(buttons)}) work but are drawn greyed") from None
    ctx.job.stop_camsim()
    wait_for("the main window lets the camera go when it is lost (its name leaves the title)",
             lambda: not ctx.window().find(role="label", name=ctx.title()), timeout=60)
    ctx.job.start_camsim()
    ctx.wait_connected(timeout=90)
    wait_for("live view comes back with the camera (the picture moves)", lambda: ctx.frames_flowing(2),
             timeout=60, interval=0)
    after = screen_buttons(ctx)
    check([b.box for b in after] == places, f"the screen buttons moved: {places} before, {[b.box for b in after]} after")
    disabled = [i for i, b in enumerate(after) if not b.enabled]
    check(not disabled, f"screen buttons {disabled} (left to right) are disabled after the camera came back")
    try:
        wait_for("", lambda: not greyed(ctx, after), timeout=10)
    except ScenarioFailure:
        raise ScenarioFailure(f"after the camera came back the screen buttons {greyed(ctx, after)} (left to right, "
                              f"of {len(after)}) work but are drawn greyed") from None


def main_frame(ctx):
    return ctx.window().box


@scenario("restart")
def restart(ctx):
    """Quit and start again: the window comes back where it was, as large, with the group opened kept open."""
    ctx.start()
    ctx.wait_connected()
    # Moved and sized as a window manager would for the person.
    window_id = wait_for("the main window is on the display", lambda: _window_id(ctx), timeout=10)
    ctx.desktop.xdotool("windowmove", window_id, 140, 90)
    ctx.desktop.xdotool("windowsize", window_id, 1240, 820)
    wait_for("the main window moved and resized", lambda: main_frame(ctx)[2:] == (1240, 820 - 0) or
             main_frame(ctx)[2] == 1240, timeout=10)
    frame = main_frame(ctx)
    open_group(ctx, "Focus")
    ctx.quit()
    ctx.start()
    ctx.wait_connected()
    wait_for(f"the main window comes back at {frame} (it is at {main_frame(ctx)})", lambda: main_frame(ctx) == frame,
             timeout=10)
    w = ctx.window()
    label = w.find(role="label", name="Focus")
    opened = [n for n in w.find_all(role="label", showing=True) if n.name == "▾" and abs(n.box[1] - label.box[1]) < 3]
    check(opened, 'the "Focus" group opened before the quit is closed after the start')


def _window_id(ctx):
    """The main window's X window: the one Capdeck shows (no pop-up is open here)."""
    shown = ctx.visible_windows()
    return sorted(shown, key=int)[-1] if shown else None
