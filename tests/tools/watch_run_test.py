"""rokuro-script run --watch FILE, headless: the script starts; a save with an error is refused and the
running version stays; a clean save (written in place, or as a new file renamed over the old one, as
editors save) starts the new version with its window where the old one was; ending the watch ends the
program. Prints the restart times (from the save to the new window) that it sees.

    watch_run_test.py ROKURO_SCRIPT
"""
import os
import queue
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest

SERVER = None
TIMEOUT = 30

# Each version sizes and places its window in CREATE; a restart keeps the running version's place.
CLEAN = 'CREATE{{SetWinSize({0},{1});SetWinPos(30,40,0);}}\nPAINT{{Print(10,10,0,0,16,1,"version {0}");}}\n'
BROKEN = 'CREATE{SetWinSize(300,200);}\nPAINT{Prnt(10,10);}\n'


class WatchRunTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.path = os.path.join(self.folder.name, "watched.rks")
        self.lines = queue.Queue()

    def tearDown(self):
        self.folder.cleanup()

    def save(self, text, by_rename):
        if by_rename:
            new = self.path + ".new"
            with open(new, "w") as f:
                f.write(text)
            os.replace(new, self.path)
        else:
            with open(self.path, "w") as f:
                f.write(text)

    def wait_for(self, pattern):
        deadline = time.monotonic() + TIMEOUT
        seen = []
        while time.monotonic() < deadline:
            try:
                line = self.lines.get(timeout=deadline - time.monotonic())
            except queue.Empty:
                break
            seen.append(line)
            match = re.search(pattern, line)
            if match:
                return match, seen
        self.fail("no line matching %r in %s" % (pattern, seen))

    def test_clean_broken_clean_gives_two_starts_and_one_refusal(self):
        self.save(CLEAN.format(320, 200), by_rename=False)
        environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy")
        watch = subprocess.Popen([SERVER, "run", "--watch", self.path], stderr=subprocess.PIPE, text=True,
                                 env=environment)

        def read():
            for line in watch.stderr:
                self.lines.put(line.rstrip("\n"))
        threading.Thread(target=read, daemon=True).start()
        try:
            first, _ = self.wait_for(r"watched\.rks started at (\S+ \S+)")
            place = first.group(1)
            self.assertTrue(place.endswith("320x200"), place)

            time.sleep(0.3)  # changes within one settling time count as one save
            self.save(BROKEN, by_rename=True)
            _, seen = self.wait_for(r"has errors; the running version stays")
            self.assertTrue(any("Prnt" in line for line in seen), seen)

            restarts = []
            for n, (width, by_rename) in enumerate([(400, False), (500, True), (600, False)]):
                time.sleep(0.3)
                self.save(CLEAN.format(width, 150 + n), by_rename)
                restart, seen = self.wait_for(r"restarted at (\S+ \S+): its window shown (\d+) ms after the save")
                self.assertEqual(restart.group(1), place, "the new version's window is where the old one was")
                self.assertFalse([line for line in seen if "started at" in line and "restarted" not in line])
                restarts.append(int(restart.group(2)))
            print("restart after a save: %s ms" % restarts)
            children = subprocess.run(["pgrep", "-P", str(watch.pid)], capture_output=True, text=True).stdout.split()
            self.assertEqual(len(children), 1, "one program runs at a time")
        finally:
            watch.send_signal(signal.SIGTERM)
            status = watch.wait(TIMEOUT)
            watch.stderr.close()
        self.assertEqual(status, 0)
        time.sleep(0.2)
        for child in children:
            with self.assertRaises(ProcessLookupError, msg="the program ends with the watch"):
                os.kill(int(child), 0)


if __name__ == "__main__":
    SERVER = sys.argv[1]
    unittest.main(argv=sys.argv[:1], verbosity=2)
