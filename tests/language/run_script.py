#!/usr/bin/env python3
"""Runs one language script with `rokuro-script run --dump-vars` and compares what it did with the
`// expect` comments beside its statements (the forms are in README.md beside this file).

    run_script.py ROKURO_SCRIPT FILE.rks

Prints one line per broken expectation, as FILE:LINE: what was expected and what happened, and exits
with 1 when there is any."""
import os
import re
import subprocess
import sys

QUIT_AFTER_MS = "500"  # a failing run's error box is answered after this long
HANG_LIMIT_S = 60

EXPECT = re.compile(r"//\s*expect\b\s*(.*?)\s*(?=//\s*expect\b|$)")
RUN = re.compile(r"//\s*run:\s*(.*)$")
DISAGREES = re.compile(r"//\s*disagrees:\s*(.*)$")
ERROR = re.compile(r"error\s+(\d+)(?:\s+in\s+(\S+))?(?:\s+at\s+(\d+):(\d+))?\s*$")
FINDING = re.compile(r"^(error|warning):\s*(.*)$")
FAILURE = re.compile(r"^error (\d+) in ([^:]*): (.*)$")
REPORTED = re.compile(r"^.*:(\d+):(\d+): (error|warning): (.*)$")
AT = re.compile(r"^\s+at .*:(\d+):(\d+)$")
SANITIZER = re.compile(r"Sanitizer|runtime error|Segmentation")


class Expectations:
    def __init__(self):
        self.values = []      # (line, name, value)
        self.unassigned = []  # (line, name)
        self.error = None     # (line, number, section or None, (line, column) or None)
        self.stderr = []      # (line, text)
        self.findings = []    # (line, "error" or "warning", text): what the check reports
        self.arguments = []
        self.disagreement = None  # (line, what the run-time does instead), for a known disagreement
        self.problems = []    # expectations the runner cannot read


def read_expectations(path):
    found = Expectations()
    with open(path, "rb") as source:
        lines = source.read().decode("utf-8", errors="replace").splitlines()
    for number, line in enumerate(lines, start=1):
        run = RUN.search(line)
        if run:
            found.arguments += run.group(1).split()
            continue
        disagrees = DISAGREES.search(line)
        if disagrees:
            found.disagreement = (number, disagrees.group(1).strip())
            continue
        for expect in EXPECT.finditer(line):
            read_expectation(found, number, expect.group(1).strip())
    return found


def read_expectation(found, number, words):
    """One `// expect` comment's words, on line `number`, added to `found`."""
    finding = FINDING.match(words[len("check "):]) if words.startswith("check ") else None
    if finding:
        found.findings.append((number, finding.group(1), finding.group(2)))
    elif words.startswith(":"):
        for item in words[1:].split():
            name, equals, value = item.rpartition("=")
            if not equals or not name or not value:
                found.problems.append((number, f"'{item}' is no name=value"))
            else:
                found.values.append((number, name, value))
    elif words.startswith("unassigned:"):
        found.unassigned += [(number, name) for name in words[len("unassigned:"):].split()]
    elif words.startswith("stderr:"):
        found.stderr.append((number, words[len("stderr:"):].strip()))
    elif ERROR.fullmatch(words):
        match = ERROR.fullmatch(words)
        if found.error:
            found.problems.append((number, "a run stops at its first error: one 'expect error' a file"))
        place = (int(match.group(3)), int(match.group(4))) if match.group(3) else None
        found.error = (number, int(match.group(1)), match.group(2), place)
    else:
        found.problems.append((number, f"unknown expectation '{words}'"))


def normal(value):
    """A value as the dump prints it (%.9g), so that 1e3 and 1000 are one value and 0.1 is not 0.100000001."""
    try:
        return "%.9g" % float(value)
    except ValueError:
        return value


def run(tool, path, arguments):
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy", LC_ALL="C.UTF-8")
    environment.pop("ROKURO_QUIT_AFTER", None)
    command = [tool, "run", "--quit-after", QUIT_AFTER_MS, "--dump-vars", path, *arguments]
    done = subprocess.run(command, capture_output=True, env=environment, timeout=HANG_LIMIT_S)
    return done.returncode, done.stdout.decode("utf-8", "replace"), done.stderr.decode("utf-8", "replace")


def failures_of(stderr):
    """Each failure line on standard error with the source place on the line after it."""
    lines = stderr.splitlines()
    found = []
    for i, line in enumerate(lines):
        failure = FAILURE.match(line)
        if not failure:
            continue
        at = AT.match(lines[i + 1]) if i + 1 < len(lines) else None
        place = (int(at.group(1)), int(at.group(2))) if at else None
        found.append((int(failure.group(1)), failure.group(2), line, place))
    return found


def compare_findings(name, expected, stderr):
    """What the check reported against what the file expects: each expected finding on its line and
    holding its text, and no finding that the file does not expect."""
    reported = [(int(m.group(1)), m.group(3), m.group(4)) for m in map(REPORTED.match, stderr.splitlines()) if m]
    broken = []
    for line, kind, text in expected.findings:
        found = next((r for r in reported if r[0] == line and r[1] == kind and text in r[2]), None)
        if found:
            reported.remove(found)
        else:
            broken.append(f"{name}:{line}: expected the check's {kind} '{text}' here")
    broken += [f"{name}:{line}: the check reports an unexpected {kind}: {text}" for line, kind, text in reported]
    return broken


def compare(path, expected, status, stdout, stderr):
    name = os.path.basename(path)
    broken = [f"{name}:{line}: {problem}" for line, problem in expected.problems]
    if SANITIZER.search(stderr):
        broken.append(f"{name}: a crash or sanitizer report on standard error")
    broken += compare_findings(name, expected, stderr)
    if any(kind == "error" for _, kind, _ in expected.findings):
        # The check refuses the script: nothing runs, and nothing else can be expected of it.
        if status != 1:
            broken.append(f"{name}: the run ended with status {status}, not 1 for a script with errors")
        if any(line.startswith("error=") for line in stdout.splitlines()):
            broken.append(f"{name}: the script ran, though the check reports errors")
        if expected.values or expected.unassigned or expected.error:
            broken.append(f"{name}: a script that the check refuses does not run: expect no values or run-time error")
        return broken
    # rokuro-script run ends with 0 after a run without an error, 1 after a failed one.
    if status != (0 if expected.error is None else 1):
        broken.append(f"{name}: the run ended with status {status}")
    dump = {}
    error_number = None
    for line in stdout.splitlines():
        key, equals, value = line.rpartition("=")
        if not equals:
            continue
        if key == "error":
            error_number = int(value)
        else:
            dump[key] = value
    if error_number is None:
        return broken + [f"{name}: the run printed no variables: the check refused the script, or it did not end by itself (standard error below)"]

    failures = failures_of(stderr)
    if expected.error is None:
        if error_number != 0 or failures:
            where = f" at {name}:{failures[0][3][0]}:{failures[0][3][1]}" if failures and failures[0][3] else ""
            shown = failures[0][2] if failures else f"error={error_number}"
            broken.append(f"{name}: no error expected, but: {shown}{where}")
    else:
        line, number, section, place = expected.error
        if error_number != number:
            shown = f": {failures[0][2]}" if failures else ""
            broken.append(f"{name}:{line}: expected error {number}, the run ended with error {error_number}{shown}")
        elif not failures:
            broken.append(f"{name}:{line}: error {number} as expected, but no failure line on standard error")
        else:
            _, got_section, shown, got_place = failures[0]
            want_place = place or (line, None)
            if got_place is None or got_place[0] != want_place[0] or (want_place[1] and got_place[1] != want_place[1]):
                at = f"{got_place[0]}:{got_place[1]}" if got_place else "no place"
                wanted = f"{want_place[0]}:{want_place[1]}" if want_place[1] else f"line {want_place[0]}"
                broken.append(f"{name}:{line}: error {number} expected at {wanted}, it stood at {at}: {shown}")
            if section and got_section != section:
                broken.append(f"{name}:{line}: error {number} expected in {section}, it was in {got_section}")

    for line, variable, value in expected.values:
        if variable not in dump:
            broken.append(f"{name}:{line}: {variable}: expected {value}, but no such variable")
        elif normal(dump[variable]) != normal(value):
            broken.append(f"{name}:{line}: {variable}: expected {value}, got {dump[variable]}")
    for line, variable in expected.unassigned:
        if variable in dump:
            broken.append(f"{name}:{line}: {variable}: expected unassigned, but it is {dump[variable]}")
    for line, text in expected.stderr:
        if text not in stderr:
            broken.append(f"{name}:{line}: standard error does not hold: {text}")
    return broken


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    tool, path = sys.argv[1], sys.argv[2]
    expected = read_expectations(path)
    status, stdout, stderr = run(tool, path, expected.arguments)
    broken = compare(path, expected, status, stdout, stderr)
    name = os.path.basename(path)
    if expected.disagreement:
        # A known disagreement between the reference and the run-time: the file states the reference
        # and must fail, until the run-time agrees and the 'disagrees' line goes.
        line, instead = expected.disagreement
        if broken and not SANITIZER.search(stderr):
            print(f"{name}:{line}: the run-time still disagrees with the reference, as known: {instead}")
            print("\n".join(broken))
            return 0
        print(f"{name}:{line}: the run-time now does what the file expects: remove the 'disagrees' line")
        return 1
    for line in broken:
        print(line)
    if broken:
        print("--- standard output\n" + stdout + "--- standard error\n" + stderr, end="")
        return 1
    print(f"{name}: as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
