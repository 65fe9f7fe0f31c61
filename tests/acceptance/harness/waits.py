"""Bounded waits: every wait polls with a deadline and fails with what a person would have seen."""
import time


class ScenarioFailure(AssertionError):
    """A scenario's expectation that did not hold, worded as what the person sees."""


def wait_for(what, probe, timeout=20.0, interval=0.1):
    """Polls probe() until it returns something truthy and returns that; fails saying `what` after timeout s."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = probe()
            if value:
                return value
        except Exception as e:  # a window or file half-made while we look: look again
            last_error = e
        if time.monotonic() >= deadline:
            detail = f" (last: {last_error})" if last_error else ""
            raise ScenarioFailure(f"after {timeout:.0f} s: {what}{detail}")
        time.sleep(interval)


def check(condition, message):
    if not condition:
        raise ScenarioFailure(message)
