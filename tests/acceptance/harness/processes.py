"""Processes a scenario starts: each in its own process group, stopped as a group, never by name."""
import os
import signal
import subprocess
import time


_PR_SET_PDEATHSIG = 1


def _die_with_driver():
    """In the child: killed when the scenario's driver dies before it could stop it (a timeout's KILL).
    Left running, a program kept its scenario's home and wrote its own settings into the next run's."""
    import ctypes
    ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)


class Started:
    def __init__(self, name, argv, log_path, env=None, cwd=None, stdin=subprocess.DEVNULL, pass_fds=()):
        self.name = name
        self.log_path = log_path
        self._log = open(log_path, "ab")
        self.proc = subprocess.Popen(argv, stdout=self._log, stderr=subprocess.STDOUT, stdin=stdin, env=env,
                                     cwd=cwd, start_new_session=True, pass_fds=pass_fds,
                                     preexec_fn=_die_with_driver)

    @property
    def pid(self):
        return self.proc.pid

    def alive(self):
        return self.proc.poll() is None

    def stop(self, timeout=10.0):
        """TERM to the group, KILL after timeout s; returns the exit status and the seconds it took."""
        started = time.monotonic()
        if self.proc.poll() is None:
            try:
                os.killpg(self.proc.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                self.proc.wait(timeout)
            except subprocess.TimeoutExpired:
                os.killpg(self.proc.pid, signal.SIGKILL)
                self.proc.wait(5)
        # Whatever the leader left in its group goes with it.
        try:
            os.killpg(self.proc.pid, signal.SIGKILL)
        except (ProcessLookupError, PermissionError):
            pass
        self._log.close()
        return self.proc.returncode, time.monotonic() - started

    def wait(self, timeout):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def log_tail(self, lines=30):
        try:
            with open(self.log_path, "rb") as f:
                return b"\n".join(f.read().splitlines()[-lines:]).decode(errors="replace")
        except OSError:
            return ""
