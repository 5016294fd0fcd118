"""Where vuelta --pdf takes its module from: its own folder (or the installed
library folder relative to it), never the folder it is run in, not even when
its own location cannot be found."""

import os
import shutil
import subprocess
import tempfile
import unittest

VUELTA = os.environ.get("VUELTA", "vuelta")
MODULE = os.path.join(os.path.dirname(VUELTA), "vuelta-pdf.so")


class PlantedModule(unittest.TestCase):
    """A working module lies in the working folder; vuelta must not load it."""

    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)
        shutil.copy(MODULE, os.path.join(self.folder, "vuelta-pdf.so"))
        self.sheet = os.path.join(self.folder, "hoja.pdf")

    def run_in_folder(self, command):
        env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        env["LC_ALL"] = "C.UTF-8"
        return subprocess.run(command, cwd=self.folder, capture_output=True, env=env,
                              timeout=120)

    def assert_refused(self, result, reason):
        self.assertEqual(result.returncode, 1, result.stderr.decode())
        self.assertEqual(result.stdout, b"")
        self.assertIn("vuelta: no se pueden escribir PDF: " + reason, result.stderr.decode())
        self.assertFalse(os.path.exists(self.sheet))

    def test_a_copy_without_its_module_does_not_take_the_working_folders(self):
        elsewhere = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, elsewhere)
        copy = shutil.copy(VUELTA, os.path.join(elsewhere, "vuelta"))
        result = self.run_in_folder([copy, "--pdf", self.sheet, "1", "2"])
        self.assert_refused(result, "no se encuentra vuelta-pdf.so")

    def test_without_its_own_location_it_stops(self):
        # A mount namespace of its own where /proc is an empty folder, so
        # /proc/self/exe cannot be read.
        hide_proc = ["unshare", "--map-root-user", "--mount", "sh", "-c",
                     'mount -t tmpfs none /proc && exec "$@"', "sh"]
        probe = subprocess.run(hide_proc + ["true"], capture_output=True, timeout=60)
        if probe.returncode != 0:
            self.skipTest("no mount namespace here: " + probe.stderr.decode().strip())
        # A sanitizer's run-time needs /proc before the program starts.
        probe = subprocess.run(hide_proc + [os.path.abspath(VUELTA), "--version"],
                               capture_output=True, timeout=60)
        if probe.returncode != 0:
            self.skipTest("this build of vuelta cannot start without /proc")
        result = self.run_in_folder(hide_proc + [os.path.abspath(VUELTA), "--pdf", self.sheet,
                                                 "1", "2"])
        self.assert_refused(result, "no se sabe en qué carpeta está vuelta")


if __name__ == "__main__":
    unittest.main()
