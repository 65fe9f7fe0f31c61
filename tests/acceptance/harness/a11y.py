"""The window as the accessibility tree shows it: controls found by role and accessible name, their
texts, states and places on the screen."""
import importlib

from .waits import ScenarioFailure, wait_for


class _Lazy:
    """pyatspi connects to the accessibility bus when imported: only once the scenario's bus runs."""
    def __getattr__(self, name):
        return getattr(importlib.import_module("pyatspi"), name)


pyatspi = _Lazy()


class Node:
    def __init__(self, acc):
        self.acc = acc

    @property
    def name(self):
        return self.acc.name or ""

    @property
    def role(self):
        return self.acc.getRoleName()

    def states(self):
        return self.acc.getState()

    @property
    def showing(self):
        return self.states().contains(pyatspi.STATE_SHOWING)

    @property
    def enabled(self):
        return self.states().contains(pyatspi.STATE_ENABLED)

    @property
    def checked(self):
        st = self.states()
        return st.contains(pyatspi.STATE_CHECKED) or st.contains(pyatspi.STATE_PRESSED)

    @property
    def box(self):
        e = self.acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (e.x, e.y, e.width, e.height)

    @property
    def centre(self):
        x, y, w, h = self.box
        return (x + w // 2, y + h // 2)

    def value(self):
        return self.acc.queryValue().currentValue

    def children(self):
        out = []
        for i in range(self.acc.childCount):
            c = self.acc.getChildAtIndex(i)
            if c is not None:
                out.append(Node(c))
        return out

    def walk(self, depth=0, limit=40):
        yield self
        if depth < limit:
            for c in self.children():
                yield from c.walk(depth + 1, limit)

    def find_all(self, role=None, name=None, showing=None, starts=None, contains=None):
        found = []
        for n in self.walk():
            try:
                if role and n.role != role:
                    continue
                if name is not None and n.name != name:
                    continue
                if starts is not None and not n.name.startswith(starts):
                    continue
                if contains is not None and contains not in n.name:
                    continue
                if showing is not None and n.showing != showing:
                    continue
                found.append(n)
            except Exception:
                continue
        return found

    def find(self, role=None, name=None, showing=True, starts=None, contains=None):
        found = self.find_all(role, name, showing, starts, contains)
        return found[0] if found else None

    def dump(self, depth=0):
        lines = []
        for n in self.walk():
            try:
                lines.append(f"{n.role} {n.name!r} {'E' if n.enabled else '-'}{'S' if n.showing else '-'} {n.box}")
            except Exception:
                pass
        return "\n".join(lines)


def application(name="Capdeck"):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return Node(app)
    return None


def wait_application(name="Capdeck", timeout=60):
    return wait_for(f"{name} shows in the accessibility tree (its window never appeared)", lambda: application(name),
                    timeout=timeout, interval=0.3)


def windows(app):
    return [c for c in app.children() if c.role in ("frame", "dialog", "window", "alert")]


def main_window(app):
    """The frame with the menu bar (its title strip may be empty while no camera is there)."""
    for w in windows(app):
        if w.role == "frame" and any(c.role == "menu bar" for c in w.children()):
            return w
    return None


def require(node, what):
    if node is None:
        raise ScenarioFailure(what)
    return node
