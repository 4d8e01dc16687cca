#!/usr/bin/env python3
"""Runs a command and lasts until it and every process it leaves behind have ended, as a child
subreaper that adopts them: a client that quits to install an update still counts while its installer
runs, and so does the client that the installer starts again. An interrupt, hang-up or termination
signal is passed on to every process it holds. Ends with the command's own exit status (128 and the
signal's number for a command that a signal ended).

Usage: run_adopting.py COMMAND [ARGUMENT...]
"""

import ctypes
import os
import signal
import sys

PR_SET_CHILD_SUBREAPER = 36
PASSED_ON = (signal.SIGINT, signal.SIGHUP, signal.SIGTERM)


def held():
    """The processes this one holds now: its children, adopted ones included."""
    found = []
    for task in os.listdir("/proc/self/task"):
        with open(f"/proc/self/task/{task}/children", encoding="ascii") as children:
            found += [int(pid) for pid in children.read().split()]
    return found


def pass_on(number, _frame):
    for pid in held():
        try:
            os.kill(pid, number)
        except ProcessLookupError:
            pass


def main(command):
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "the demo cannot adopt the processes its client leaves behind")
    for number in PASSED_ON:
        signal.signal(number, pass_on)
    first = os.posix_spawnp(command[0], command, os.environ)
    code = 0
    while True:
        try:
            pid, status = os.wait()
        except ChildProcessError:
            return code
        if pid == first:
            code = os.waitstatus_to_exitcode(status)
            code = 128 - code if code < 0 else code


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
