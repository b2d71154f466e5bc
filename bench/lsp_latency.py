#!/usr/bin/env python3
"""Diagnostics latency of `rokuro-script lsp`, run by hand: for a generated script of 1,000 lines and
for app/editor.rks, the time from sending a change to receiving its diagnostics (median of 20 changes,
each an edit of one number), beside the time of `rokuro-script check` of the same file (median of 20
runs, a whole process each) in the same run, as a ratio.

    bench/lsp_latency.py build/bin/rokuro-script
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "tools"))
from lsp_client import LspClient  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
CHANGES = 20


def generated_script(lines):
    """Sections of twenty lines with assignments, loops, conditions, elements, commands and calls."""
    text = ["CREATE{", ' Data("grid",16,16);', ' CreateControl(101,"","Box",0,0,90,20);', " i=0;", " j=0;",
            " total=0;", "}", "INIT{", ' call("S0");', "}"]
    sections = lines // 20
    for s in range(sections):
        text += ["S%d{" % s, " i=0;", " loop(16){", "  j=0;", "  loop(16){",
                 "   grid(i,j)=sin(i*22.5)*cos(j*22.5)+total%7;", "   j=j+1;", "  }", "  if(grid(i,3)>=0.5){",
                 "   total=total+grid(i,3)*2-fix(i/3);", "  }", "  i=i+1;", " }", ' SetEditData("Box",total,2);',
                 " Box(10,10,100+total%50,60,0,7);", " Line(0,0,i*4,j*4,2);", " PrintData(5,5,0,8,16,1,2,total);",
                 ' call("S%d");' % (s + 1) if s + 1 < sections else " total=0;", " total=total+1;", "}"]
    return "\n".join(text[:lines]) + "\n"


def server_latency(server, text):
    """Median milliseconds from a change to its diagnostics: each change rewrites the last digit of the
    file's first number in place."""
    client = LspClient(server, timeout=30)
    client.initialize()
    uri = "file:///bench.rks"
    client.open(uri, text)
    lines = text.split("\n")
    line = next(n for n, l in enumerate(lines) if any(c.isdigit() for c in l))
    column = next(n for n, c in enumerate(lines[line]) if c.isdigit())
    times = []
    for version in range(2, CHANGES + 2):
        digit = str(version % 10)
        start = {"line": line, "character": column}
        end = {"line": line, "character": column + 1}
        began = time.perf_counter()
        client.change(uri, version, [{"range": {"start": start, "end": end}, "text": digit}])
        times.append((time.perf_counter() - began) * 1000)
    client.close()
    return statistics.median(times)


def check_time(server, path):
    times = []
    for _ in range(CHANGES):
        began = time.perf_counter()
        subprocess.run([server, "check", path], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times.append((time.perf_counter() - began) * 1000)
    return statistics.median(times)


def main():
    server = os.path.abspath(sys.argv[1])
    with open(os.path.join(ROOT, "app", "editor.rks"), "rb") as f:
        editor = f.read()
    try:
        editor_text = editor.decode("utf-8")
    except UnicodeDecodeError:
        editor_text = editor.decode("cp932")
    with tempfile.TemporaryDirectory() as folder:
        generated = os.path.join(folder, "generated.rks")
        with open(generated, "w") as f:
            f.write(generated_script(1000))
        cases = [("generated, 1,000 lines", generated, open(generated).read(), 50),
                 ("app/editor.rks, %d lines" % editor_text.count("\n"), os.path.join(ROOT, "app", "editor.rks"),
                  editor_text, 20)]
        print("%-28s %14s %14s %7s %6s" % ("script", "lsp change ms", "check run ms", "ratio", "goal"))
        for name, path, text, goal in cases:
            latency = server_latency(server, text)
            check = check_time(server, path)
            print("%-28s %14.2f %14.2f %7.2f %4d ms" % (name, latency, check, latency / check, goal))


if __name__ == "__main__":
    main()
