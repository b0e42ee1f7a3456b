#!/usr/bin/env python3
"""scripts/deps.sh for a user who is not root and lacks packages: what it
tells them to run, with and without sudo on the machine. The machine's own
commands are stood in for by small scripts."""

import os
import pathlib
import re
import shutil
import subprocess
import tempfile
import unittest

DEPS = pathlib.Path(__file__).resolve().parent.parent.parent / "scripts" / "deps.sh"

# Nothing is installed, and the user is not root.
STUBS = {
    "dpkg-query": "exit 1",
    "id": 'if [ "$1" = -u ]; then echo 1000; else echo user; fi',
}
# A sudo that wants a password the script cannot type.
SUDO = 'echo "sudo: a password is required" >&2; exit 1'


class NotRoot(unittest.TestCase):
    def run_deps(self, group, with_sudo):
        with tempfile.TemporaryDirectory() as d:
            bin_dir = pathlib.Path(d)
            os.symlink(shutil.which("grep"), bin_dir / "grep")
            stubs = dict(STUBS)
            if with_sudo:
                stubs["sudo"] = SUDO
            for name, body in stubs.items():
                stub = bin_dir / name
                stub.write_text("#!/bin/sh\n" + body + "\n")
                stub.chmod(0o755)
            run = subprocess.run([shutil.which("bash"), str(DEPS), group],
                                 env={"PATH": str(bin_dir)}, stdin=subprocess.DEVNULL,
                                 capture_output=True, text=True)
        return run.returncode, run.stdout + run.stderr

    def test_what_it_says(self):
        cases = [
            # group, sudo on the machine, the command it suggests
            ("test", True, r"^  sudo apt-get update && sudo apt-get install -y (.*)$"),
            ("test", False, r"^  su -c 'apt-get update && apt-get install -y (.*)'$"),
            ("run", False, r"^  su -c 'apt-get update && apt-get install -y (.*)'$"),
        ]
        for group, with_sudo, command in cases:
            with self.subTest(group=group, sudo=with_sudo):
                code, said = self.run_deps(group, with_sudo)
                self.assertEqual(code, 1, said)
                found = re.search(command, said, re.M)
                self.assertIsNotNone(found, f"expected a line matching {command!r} in:\n{said}")
                if not with_sudo:
                    self.assertNotIn("sudo", said)
                packages = found.group(1).split()
                self.assertEqual(len(packages), len(set(packages)),
                                 f"a package is named twice: {packages}")
                self.assertIn("cmake", packages)
                if group == "test":
                    # Chromium's own sandbox, for users whose system refuses user namespaces.
                    self.assertIn("chromium-sandbox", packages)
                    self.assertIn("nodejs", packages)


if __name__ == "__main__":
    unittest.main()
