"""The program as a screen reader sees and drives it, end to end: roles, names, states and actions."""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

TIMEOUT = 30


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "terrawick":
            return app
    return None


def walk(acc, depth=0):
    if acc is None:
        return
    if depth > 1 and not acc.getState().contains(pyatspi.STATE_SHOWING):
        return
    yield acc
    for i in range(acc.childCount):
        yield from walk(acc.getChildAtIndex(i), depth + 1)


def showing(role=None, name=None):
    return [a for a in walk(application())
            if (role is None or a.getRoleName() == role) and (name is None or a.name == name)]


def wait_for(role, name):
    deadline = time.time() + TIMEOUT
    while time.time() < deadline:
        try:
            found = showing(role, name)
            if found:
                return found[0]
        except Exception:  # the tree changes under us while screens are built
            pass
        time.sleep(0.2)
    raise AssertionError(f"no showing {role} named {name!r}")


def actions(acc):
    action = acc.queryAction()
    return [action.getName(i) for i in range(action.nActions)]


def do(acc, name):
    action = acc.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            action.doAction(i)
            time.sleep(0.5)
            return
    raise AssertionError(f"{acc.name!r} has no action {name!r}: {actions(acc)}")


def checked(acc):
    return acc.getState().contains(pyatspi.STATE_CHECKED)


failures = []


def check(condition, message):
    print(("ok   " if condition else "FAIL ") + message)
    if not condition:
        failures.append(message)


def main(program):
    home = tempfile.mkdtemp(prefix="zemlora-atspi-")
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
               XDG_CONFIG_HOME=os.path.join(home, "config"))
    process = subprocess.Popen([program], env=env, stderr=subprocess.DEVNULL)
    try:
        # Home cards are push buttons with a press action; the toggle card says whether it is on.
        toggle = wait_for("push button", "Calculator Toggle")
        check("Press" in actions(toggle), "the calculator toggle card can be pressed")
        check(checked(toggle), "the calculator toggle card is on")
        do(toggle, "Press")
        check(not checked(wait_for("push button", "Calculator Toggle")), "pressing it turns it off")
        do(wait_for("push button", "Calculator Toggle"), "Press")

        # The location sheet: drop-downs are combo boxes named by their label, never the icon text.
        do(wait_for("push button", "Change location and units"), "Press")
        state = wait_for("combo box", "State")
        check(state is not None, "the State drop-down is a combo box named State")
        wait_for("combo box", "Unit Size")
        check(not showing(name="arrow_drop_down"), "nothing reads \"arrow_drop_down\"")

        # A screen reader's toggle applies the setting, which a new sheet still shows.
        split = wait_for("check box", "Split connected units")
        before = checked(split)
        do(split, "Toggle")
        do(wait_for("push button", "Done"), "Press")
        do(wait_for("push button", "Change location and units"), "Press")
        split = wait_for("check box", "Split connected units")
        check(checked(split) != before, "the split setting toggled by AT-SPI holds in a new sheet")
        do(split, "Toggle")  # back as it was
        do(wait_for("push button", "Done"), "Press")

        # A calculator: its fields and result speak for themselves.
        do(wait_for("push button", "Rectangle Area"), "Press")
        count = wait_for("text", "How many rectangles?")
        count.queryEditableText().setTextContents("1")
        do(wait_for("push button", "Generate"), "Press")
        fields = [a for a in showing("text") if a.name.startswith("Rectangle 1")]
        check(len(fields) == 2, "Generate makes two named fields")
        for field, value in zip(fields, ("12", "10")):
            field.queryEditableText().setTextContents(value)
        do(wait_for("push button", "Calculate Area"), "Press")
        wait_for("label", "Total Area: 120.00 sq.ft")
        check(True, "the total is read out")
    except AssertionError as error:
        check(False, str(error))
    finally:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
