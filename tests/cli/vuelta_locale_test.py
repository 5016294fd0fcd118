"""vuelta under a locale that is not installed: it says so once, in Spanish
and English, and computes with the fallback separators."""

import unittest

from vuelta_test import SPANISH, run

MISSING = "xx_NOWHERE.UTF-8"
WARNING = ("vuelta: el idioma «xx_NOWHERE.UTF-8» no está instalado: los números llevan «.» "
           "para los decimales y «,» para los miles\n"
           "vuelta: the locale \"xx_NOWHERE.UTF-8\" is not installed: numbers use \".\" for "
           "decimals and \",\" for thousands\n")


class MissingLocale(unittest.TestCase):
    def test_said_once_and_the_fallback_separators_used(self):
        result = run(["--fichero", "-"], locale=MISSING, stdin=b"3.45 20\n1234.5 2000\n")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stderr.decode("utf-8"), WARNING)
        out = result.stdout.decode("utf-8")
        self.assertIn("3.45 euros", out)
        self.assertIn("2,754 ptas", out)
        self.assertIn("1,234.50 euros", out)

    def test_said_also_when_the_run_fails(self):
        result = run(["abc", "20"], locale=MISSING)
        self.assertEqual(result.returncode, 2)
        self.assertTrue(result.stderr.decode("utf-8").startswith(WARNING))
        self.assertEqual(result.stderr.decode("utf-8").count("no está instalado"), 1)

    def test_nothing_said_for_an_installed_locale(self):
        for locale in ("C.UTF-8", SPANISH):
            with self.subTest(locale=locale):
                result = run(["3,45", "20"], locale=locale)
                self.assertEqual(result.returncode, 0)
                self.assertEqual(result.stderr, b"")


if __name__ == "__main__":
    unittest.main()
