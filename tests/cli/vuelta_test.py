"""End-to-end tests of vuelta: run the built program, parse what it prints."""

import json
import os
import pty
import subprocess
import tempfile
import unittest

VUELTA = os.environ.get("VUELTA", "vuelta")
SPANISH = "es_ES.UTF-8"
PLAIN = "C.UTF-8"

COUNT_LABELS = ["euro1", "euro2", "euro5", "euro10", "euro20", "euro50", "euro100",
                "euro200", "euro500", "cent1", "cent2", "cent5", "cent10", "cent20", "cent50"]
KEYS = ["precio", "entrega", "cambio", "pesetas", "falta", "desglose", "error"]


def environment(locale=SPANISH, **extra):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("LC_") and k not in ("LANG", "NO_COLOR")}
    env["LC_ALL"] = locale
    env.update(extra)
    return env


def run(args, locale=SPANISH, stdin=None):
    return subprocess.run([VUELTA, *args], input=stdin, capture_output=True,
                          env=environment(locale), timeout=60)


def shell(command, locale=SPANISH):
    """A shell command line with $VUELTA in it, for redirections a test needs."""
    return subprocess.run(["sh", "-c", command], capture_output=True,
                          env=environment(locale, VUELTA=VUELTA), timeout=120)


def machine_locales():
    """Every UTF-8 locale the machine has generated, C.UTF-8 included."""
    names = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    return [n for n in names if n.lower().endswith((".utf8", ".utf-8"))]


def json_lines(result):
    """Every line of standard output as JSON, checking the keys as well."""
    text = result.stdout.decode("utf-8")
    objects = [json.loads(line) for line in text.splitlines()]
    for obj in objects:
        assert list(obj) == KEYS, obj
        assert list(obj["desglose"]) == COUNT_LABELS, obj
    return objects


def one(args, locale=SPANISH):
    result = run(["--json", *args], locale)
    assert result.returncode == 0, result.stderr.decode()
    objects = json_lines(result)
    assert len(objects) == 1, objects
    return objects[0]


def captions(**counts):
    """All 15 captions: the given counts, every other one empty."""
    return {label: counts.get(label, "") for label in COUNT_LABELS}


class WorkedExamples(unittest.TestCase):
    # (arguments, change shown, falta, captions, error)
    CASES = [
        (["10", "20"], "10,00 euros", False, captions(euro10="1"), None),
        (["20", "10"], "-010,00 euros", True, {label: "0" for label in COUNT_LABELS}, None),
        (["--pesetas", "6,01", "1000"], "00,00 euros", False, captions(), None),
        (["--pesetas", "6,02", "1000"], "-000,01 euros", True,
         {label: "0" for label in COUNT_LABELS}, None),
        (["0", "388,88"], "388,88 euros", False,
         {label: ("" if label == "euro500" else "1") for label in COUNT_LABELS}, None),
        (["--solo-monedas", "0", "388,88"], "388,88 euros", False,
         captions(euro2="194", cent1="1", cent2="1", cent5="1", cent10="1", cent20="1",
                  cent50="1"), None),
        (["0", "2147483647,99"], "2.147.483.647,99 euros", False,
         captions(euro500="4294967", euro100="1", euro20="2", euro5="1", euro2="1",
                  cent50="1", cent20="2", cent5="1", cent2="2"), None),
        (["--solo-monedas", "0", "2147483647,99"], "2.147.483.647,99 euros", False,
         captions(euro2="1073741823", euro1="1", cent50="1", cent20="2", cent5="1",
                  cent2="2"), None),
        (["0", "2147483648"], "2.147.483.648,00 euros", False, captions(),
         "'2147483648' is not a valid integer value."),
    ]

    def test_worked_examples(self):
        for args, change, falta, labels, error in self.CASES:
            with self.subTest(args=args):
                obj = one(args)
                self.assertEqual(obj["cambio"], change)
                self.assertIs(obj["falta"], falta)
                self.assertEqual(obj["desglose"], labels)
                self.assertEqual(obj["error"], error)

    def test_pesetas_of_the_change(self):
        self.assertEqual(one(["10", "20"])["pesetas"], "1.664 ptas")
        self.assertEqual(one(["20", "10"])["pesetas"], "00 ptas")

    def test_inputs_are_shown_as_the_fields_show_them(self):
        obj = one(["--pesetas", "3.45", "1000"])
        self.assertEqual(obj["precio"], "3,45 euros")
        self.assertEqual(obj["entrega"], "1.000,00 ")

    def test_an_error_box_still_counts_as_processed(self):
        result = run(["0", "2147483648"])
        self.assertEqual(result.returncode, 0)
        self.assertIn("'2147483648' is not a valid integer value.", result.stdout.decode())


class Report(unittest.TestCase):
    def lines(self, args):
        result = run(args)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        return result.stdout.decode("utf-8").splitlines()

    def test_change_and_counts_in_aligned_columns(self):
        lines = self.lines(["3,45", "20"])
        self.assertEqual(lines[0].split(), ["Precio", "3,45", "euros"])
        self.assertTrue(lines[2].startswith("Te devuelven ..."))
        self.assertTrue(lines[3].startswith("que son ..."))
        counts = [line for line in lines[4:]]
        self.assertEqual([c.rsplit(None, 1)[0].strip() for c in counts],
                         ["Billete de 10 €", "Billete de 5 €", "Moneda de 1 €",
                          "Moneda de 50 céntimos", "Moneda de 5 céntimos"])
        # Amounts end in the same column, and so do the counts.
        self.assertEqual(len({line.index(",") for line in lines[:3]}), 1)
        self.assertEqual(len({len(c) for c in counts}), 1)

    def test_shortfall_and_error_lines(self):
        self.assertIn("¡ FALTA DINERO !", self.lines(["20", "10"]))
        self.assertIn("Error: '2147483648' is not a valid integer value.",
                      self.lines(["0", "2147483648"]))

    def test_no_colour_when_not_a_terminal(self):
        self.assertNotIn(b"\x1b", run(["20", "10"]).stdout)


class PurchasesFile(unittest.TestCase):
    CONTENT = ("# precio entrega\n"
               "\n"
               "10 20\n"
               "   # an indented comment\n"
               "6,01 1000 pesetas\n"
               "0 388,88 euros monedas\n"
               "\t\n"
               "1 2 dólares\n"
               "0 388.88 monedas\r\n"
               "1,234 5\n"
               "20 10\n")

    def check(self, result):
        self.assertEqual(result.returncode, 2)
        objects = json_lines(result)
        self.assertEqual([o["cambio"] for o in objects],
                         ["10,00 euros", "00,00 euros", "388,88 euros", "388,88 euros",
                          "-010,00 euros"])
        self.assertEqual(objects[2]["desglose"]["euro2"], "194")
        self.assertEqual(objects[3]["desglose"]["euro2"], "194")
        errors = result.stderr.decode("utf-8").splitlines()
        self.assertEqual(len(errors), 2, errors)
        self.assertIn("línea 8", errors[0])
        self.assertIn("dólares", errors[0])
        self.assertIn("línea 10", errors[1])
        self.assertIn("1,234", errors[1])

    def test_named_file(self):
        with tempfile.NamedTemporaryFile("w", suffix=".txt", encoding="utf-8") as f:
            f.write(self.CONTENT)
            f.flush()
            self.check(run(["--json", "--fichero", f.name]))

    def test_standard_input(self):
        self.check(run(["--json", "--fichero", "-"], stdin=self.CONTENT.encode("utf-8")))

    def test_all_good_lines_exit_zero_with_one_report_each(self):
        result = run(["--fichero", "-"], stdin=b"10 20\n# nada\n20 10\n")
        self.assertEqual(result.returncode, 0)
        text = result.stdout.decode("utf-8")
        self.assertIn("Línea 1: 10 20 euros billetes", text)
        self.assertIn("Línea 3: 20 10 euros billetes", text)
        self.assertEqual(text.count("Te devuelven"), 2)

    def test_missing_file_is_a_usage_error(self):
        result = run(["--fichero", "/nonexistent/compras.txt"])
        self.assertEqual(result.returncode, 2)
        self.assertIn("/nonexistent/compras.txt", result.stderr.decode("utf-8"))


class RefusedTexts(unittest.TestCase):
    def test_refused_as_price_or_amount(self):
        for text in ["1,234", "abc", "+", "1.2.3", "1e3,5", "€5"]:
            for position, name in [(0, "PRECIO"), (1, "ENTREGA")]:
                args = ["1", "1"]
                args[position] = text
                with self.subTest(text=text, argument=name):
                    result = run(args)
                    self.assertEqual(result.returncode, 2)
                    self.assertEqual(result.stdout, b"")
                    message = result.stderr.decode("utf-8")
                    self.assertIn(name, message)
                    self.assertIn(f"«{text}»", message)

    def test_typed_texts_that_are_accepted(self):
        for text, shown in [("-", "0,00 euros"), (",", "0,00 euros"), ("1e3", "1.000,00 euros"),
                            ("5e", "5,00 euros"), ("3.4", "3,40 euros")]:
            with self.subTest(text=text):
                self.assertEqual(one([text, "0"])["precio"], shown)

    def test_why_a_text_is_refused(self):
        message = run(["1,234", "5"]).stderr.decode("utf-8")
        self.assertIn("2 decimales", message)


class Separators(unittest.TestCase):
    CASES = [
        (SPANISH, "3,45 euros", "1.000,00 ", "1.663.900 ptas"),
        (PLAIN, "3.45 euros", "1,000.00 ", "1,663,900 ptas"),
    ]

    def test_both_decimal_keys_under_each_locale(self):
        for locale, price, handed, pesetas in self.CASES:
            for typed_price in ["3.45", "3,45"]:
                with self.subTest(locale=locale, price=typed_price):
                    obj = one([typed_price, "1000"], locale)
                    self.assertEqual(obj["precio"], price)
                    self.assertEqual(obj["entrega"], handed)
            with self.subTest(locale=locale, what="pesetas"):
                self.assertEqual(one(["0", "10000"], locale)["pesetas"], pesetas)


class EveryLocale(unittest.TestCase):
    """The two separators differ under every locale; amounts typed with the
    locale's decimal key read right and are shown grouped."""

    LOCALES_SCHOOLS_USE = ["es_ES", "gl_ES", "ca_ES", "eu_ES", "fr_FR", "de_DE", "en_US"]

    def test_the_locales_schools_use_are_there(self):
        have = {n.split(".")[0] for n in machine_locales()}
        self.assertLessEqual(set(self.LOCALES_SCHOOLS_USE), have)

    def test_typed_amount_reads_right_and_shows_grouped(self):
        for locale in machine_locales():
            with self.subTest(locale=locale):
                price = one(["1234.5", "2000"], locale)["precio"]
                # "1", the thousands separator, "234", the decimal one, "50".
                self.assertRegex(price, r"^1(.)234(.)50 euros$")
                thousands, decimal = price[1], price[5]
                self.assertNotEqual(thousands, decimal)
                self.assertIn(decimal, ",.")
                for typed in ["1234" + decimal + "5", "1234,5"]:
                    self.assertEqual(one([typed, "2000"], locale)["precio"], price)
                self.assertEqual(one(["1234.5", "2000"], locale)["cambio"],
                                 "765" + decimal + "50 euros")

    def test_galician_and_french_separators(self):
        # Galician groups with nothing, French with a narrow no-break space.
        for locale, price, change in [
                ("gl_ES.UTF-8", "1.234,00 euros", "766,00 euros"),
                ("fr_FR.UTF-8", "1\u00a0234,00 euros", "766,00 euros"),
                ("pl_PL.UTF-8", "1\u00a0234,00 euros", "766,00 euros")]:
            with self.subTest(locale=locale):
                obj = one(["1234", "2000"], locale)
                self.assertEqual((obj["precio"], obj["cambio"]), (price, change))


class LongInput(unittest.TestCase):
    def test_an_amount_longer_than_the_limit_is_refused_at_once(self):
        for length in [101, 100_000]:  # an argument holds at most 128 KiB
            with self.subTest(length=length):
                result = run(["1" * length, "20"])
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                message = result.stderr.decode("utf-8")
                self.assertIn("más de 100 caracteres", message)
                self.assertLess(len(message), 400)
        self.assertEqual(one(["0" * 99 + "1", "20"])["precio"], "1,00 euros")

    def test_a_long_line_is_reported_and_skipped(self):
        content = b"10 20\n" + b"1" * 200_000 + b" 20\n" + b"20 30\n" + b"2" * 65533 + b" 20\n"
        result = run(["--json", "--fichero", "-"], stdin=content)
        self.assertEqual(result.returncode, 2)
        self.assertEqual([o["cambio"] for o in json_lines(result)],
                         ["10,00 euros", "10,00 euros"])
        errors = result.stderr.decode("utf-8").splitlines()
        self.assertEqual(len(errors), 2, errors)
        self.assertIn("línea 2: tiene más de 65536 bytes", errors[0])
        self.assertIn("línea 4: PRECIO «222", errors[1])  # 65536 bytes are still a line

    def test_memory_stays_flat_on_a_line_without_end(self):
        # 300 MB without a line feed; GNU time reports the peak memory.
        result = shell("head -c 300000000 /dev/zero | tr '\\0' 1 | "
                       "/usr/bin/time -f 'peak %M' \"$VUELTA\" --fichero - 2>&1")
        lines = result.stdout.decode("utf-8").splitlines()
        self.assertIn("vuelta: línea 1: tiene más de 65536 bytes; no se lee", lines)
        peak_kib = int(lines[-1].split()[-1])
        self.assertLess(peak_kib, 100_000, lines)


class WriteErrors(unittest.TestCase):
    # The system's reason in the language of the locale's messages, as the
    # system's own tools give it.
    NO_SPACE = {SPANISH: "No queda espacio en el dispositivo", PLAIN: "No space left on device"}
    BAD_DESCRIPTOR = {SPANISH: "Descriptor de fichero erróneo", PLAIN: "Bad file descriptor"}

    def check_failure(self, result, reason):
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.decode("utf-8"),
                         f"vuelta: error al escribir: {reason}\n")

    def test_full_device(self):
        for command in ['"$VUELTA" 3 20', '"$VUELTA" --json 3 20', '"$VUELTA" --help',
                        'printf "3 20\\n4 20\\n" | "$VUELTA" --fichero -']:
            for locale, reason in self.NO_SPACE.items():
                with self.subTest(command=command, locale=locale):
                    self.check_failure(shell(command + " >/dev/full", locale), reason)

    def test_closed_output(self):
        for locale, reason in self.BAD_DESCRIPTOR.items():
            with self.subTest(locale=locale):
                self.check_failure(shell('"$VUELTA" 3 20 >&-', locale), reason)

    def test_a_full_device_stops_a_long_file(self):
        result = shell('yes "3 20" | head -n 1000000 | "$VUELTA" --fichero - >/dev/full')
        self.check_failure(result, self.NO_SPACE[SPANISH])

    def test_an_unreadable_purchases_file_gives_the_reason_in_spanish(self):
        result = run(["--fichero", "/nonexistent/compras.txt"])
        self.assertEqual(result.returncode, 2)
        self.assertIn("«/nonexistent/compras.txt»: No existe el fichero o el directorio",
                      result.stderr.decode("utf-8"))


class RandomPurchases(unittest.TestCase):
    def test_a_seed_gives_the_same_purchases_on_every_machine(self):
        # The draws are defined by the seed alone: these are the ones every
        # machine gives, whatever its C++ library.
        result = run(["--azar", "4", "--semilla", "7"])
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stderr, b"")
        headings = [line for line in result.stdout.decode().splitlines()
                    if line.startswith("Línea")]
        self.assertEqual(headings, ["Línea 1: 22,50 10000 pesetas billetes",
                                    "Línea 2: 9,00 10 euros monedas",
                                    "Línea 3: 42,54 100 euros billetes",
                                    "Línea 4: 218,00 500 euros billetes"])
        again = run(["--json", "--azar", "4", "--semilla", "7"])
        self.assertEqual(again.stdout, run(["--json", "--azar", "4", "--semilla", "7"]).stdout)
        self.assertNotEqual(again.stdout, run(["--json", "--azar", "4", "--semilla", "8"]).stdout)

    def test_purchases_a_teacher_would_set(self):
        result = run(["--azar", "300", "--semilla", "2026"])
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        words = [line.split()[2:] for line in result.stdout.decode().splitlines()
                 if line.startswith("Línea")]
        self.assertEqual(len(words), 300)
        prices = [float(price.replace(",", ".")) for price, *_ in words]
        self.assertTrue(all(0.1 <= p < 300 for p in prices), prices)
        self.assertGreater(sum(p != int(p) for p in prices), 150)  # mostly with cents
        for kind in ("euros", "pesetas", "billetes", "monedas"):
            self.assertGreater(sum(kind in w for w in words), 30, kind)
        objects = json_lines(run(["--json", "--azar", "300", "--semilla", "2026"]))
        shortfalls = sum(obj["falta"] for obj in objects)
        self.assertTrue(10 <= shortfalls <= 90, shortfalls)
        self.assertFalse(any(obj["error"] for obj in objects))
        # Nobody pays the exact price: there is always change to work out.
        self.assertFalse(any(obj["cambio"].strip("0, euros") == "" for obj in objects))

    def test_without_a_seed_the_seed_drawn_is_told(self):
        result = run(["--json", "--azar", "2"])
        self.assertEqual(result.returncode, 0)
        message = result.stderr.decode()
        self.assertTrue(message.startswith("vuelta: compras al azar de --semilla "), message)
        seed = message.split()[-1]
        self.assertEqual(run(["--json", "--azar", "2", "--semilla", seed]).stdout, result.stdout)

    def test_usage(self):
        for args in (["--azar", "0"], ["--azar", "1001"], ["--azar", "x"], ["--azar", "-3"],
                     ["--azar", "3", "--semilla", "-1"],
                     ["--azar", "3", "--semilla", "18446744073709551616"],
                     ["--semilla", "3", "1", "2"], ["--azar", "3", "1", "2"],
                     ["--azar", "3", "--fichero", "-"], ["--azar", "3", "--pesetas"],
                     ["--azar"]):
            with self.subTest(args=args):
                result = run(args)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertIn("vuelta --help", result.stderr.decode())
        self.assertEqual(run(["--azar", "1", "--semilla", "18446744073709551615"]).returncode, 0)


def pupil_lines(result):
    """Every line of a --alumnos JSON report: (pupil, number, the purchase's
    own object, checked as json_lines checks it)."""
    rows = []
    for line in result.stdout.decode("utf-8").splitlines():
        obj = json.loads(line)
        assert list(obj)[:2] == ["alumno", "compra"], obj
        pupil, number = obj.pop("alumno"), obj.pop("compra")
        assert list(obj) == KEYS, obj
        rows.append((pupil, number, obj))
    return rows


def with_class_list(names, args, locale=SPANISH):
    """Runs vuelta with `names` as the --alumnos list."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "lista.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.write(names)
        return run([*args, "--alumnos", path], locale)


class ClassLists(unittest.TestCase):
    def test_a_pupils_purchases_come_from_the_seed_and_the_name(self):
        first = pupil_lines(with_class_list("Ana López\nBea Ruiz\n",
                                            ["--json", "--azar", "3", "--semilla", "5"]))
        second = pupil_lines(with_class_list("# otra clase\n\n  Carla Gil \nBea Ruiz\n",
                                             ["--json", "--azar", "3", "--semilla", "5"]))
        of = lambda rows, name: [obj for pupil, _, obj in rows if pupil == name]
        self.assertEqual(len(of(first, "Bea Ruiz")), 3)
        # Bea gets the same purchases in any class; Ana and Carla others.
        self.assertEqual(of(first, "Bea Ruiz"), of(second, "Bea Ruiz"))
        self.assertNotEqual(of(first, "Ana López"), of(first, "Bea Ruiz"))
        self.assertNotEqual(of(second, "Carla Gil"), of(second, "Bea Ruiz"))
        other_seed = pupil_lines(with_class_list("Bea Ruiz\n",
                                                 ["--json", "--azar", "3", "--semilla", "6"]))
        self.assertNotEqual(of(other_seed, "Bea Ruiz"), of(first, "Bea Ruiz"))

    def test_reports_ordered_by_name_as_the_key_is(self):
        names = "Zoe Ruiz\nÁlvaro Gil\nnuño Pérez\nMaría Núñez\nNuria Sanz\n"
        rows = pupil_lines(with_class_list(names, ["--json", "--azar", "2", "--semilla", "9"]))
        order = ["Álvaro Gil", "María Núñez", "nuño Pérez", "Nuria Sanz", "Zoe Ruiz"]
        self.assertEqual([(pupil, number) for pupil, number, _ in rows],
                         [(name, n) for name in order for n in (1, 2)])
        # The text report names each purchase; run on its own, the purchase
        # gives the JSON report's answer.
        text = with_class_list(names, ["--azar", "2", "--semilla", "9"])
        self.assertEqual(text.returncode, 0, text.stderr.decode())
        headings = [line for line in text.stdout.decode().splitlines() if ", compra " in line]
        self.assertEqual([h.split(":")[0] for h in headings],
                         [f"{name}, compra {n}" for name in order for n in (1, 2)])
        alone = json_lines(run(["--json", "--fichero", "-"],
                               stdin="".join(h.split(": ", 1)[1] + "\n"
                                             for h in headings).encode()))
        self.assertEqual(alone, [obj for _, _, obj in rows])

    def test_class_list_problems(self):
        too_many = "".join(f"Alumno {n}\n" for n in range(201))
        for names, told in [
                ("Ana\nBea\nAna\n", "línea 3 de «"),
                ("Ana\nBea\nAna\n", "«Ana» ya está en la línea 1"),
                ("Ana\tRuiz\n", "el nombre lleva un carácter de control (U+0009"),
                ("A" * 61 + "\n", "más de 60 caracteres"),
                ("# nadie\n\n", "no hay alumnos en «"),
                (too_many, "más de 200 alumnos")]:
            with self.subTest(told=told):
                result = with_class_list(names, ["--azar", "2", "--semilla", "1"])
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertIn(told, result.stderr.decode())
                self.assertIn("vuelta --help", result.stderr.decode())
        for args, told in [(["--alumnos", "/nonexistent/lista.txt", "--azar", "2"],
                            "no se puede abrir «/nonexistent/lista.txt»: No existe"),
                           (["--alumnos", "lista.txt", "1", "2"], "--alumnos sólo vale con --azar"),
                           (["--alumnos", "", "--azar", "2"], "lista de alumnos está vacío")]:
            with self.subTest(args=args):
                result = run(args)
                self.assertEqual(result.returncode, 2)
                self.assertIn(told, result.stderr.decode())


class Escaping(unittest.TestCase):
    def test_control_characters_and_bad_bytes_are_escaped(self):
        for stdin, args, shown in [
                (b"\x1b]0;X\x07 20\n", ["--fichero", "-"], "«\\x1B]0;X\\x07»"),
                (None, ["\x1b[2J", "20"], "«\\x1B[2J»"),
                (None, ["1\xff", "20"], "«1\\xFF»"),
                (None, ["1\u009b", "20"], "«1\\xC2\\x9B»"),
                (None, ["--\x1b", "1", "2"], "«--\\x1B»"),
                (b"1 2 \x1b\n", ["--fichero", "-"], "«\\x1B»")]:
            with self.subTest(args=args, stdin=stdin):
                argv = [a.encode("utf-8", "surrogateescape") if isinstance(a, str) else a
                        for a in args]
                argv = [a.replace(b"\xc3\xbf", b"\xff") for a in argv]
                result = subprocess.run([VUELTA.encode(), *argv], input=stdin,
                                        capture_output=True, env=environment(), timeout=60)
                self.assertEqual(result.returncode, 2)
                message = result.stderr.decode("utf-8")
                self.assertIn(shown, message)
                self.assertFalse(any(ord(c) < 32 and c != "\n" or 0x7f <= ord(c) < 0xa0
                                     for c in message), repr(message))

    def test_a_long_text_is_cut(self):
        message = run(["x" * 100, "20"]).stderr.decode("utf-8")
        self.assertIn("«" + "x" * 60 + "…»", message)
        self.assertNotIn("x" * 61, message)


class Usage(unittest.TestCase):
    def test_help_is_spanish_and_complete(self):
        result = run(["--help"])
        self.assertEqual(result.returncode, 0)
        text = result.stdout.decode("utf-8")
        for word in ["--pesetas", "--solo-monedas", "--json", "--fichero", "PRECIO",
                     "ENTREGA", "desglose", "Estado de salida", "--pdf", "--sin-soluciones",
                     "--soluciones", "--titulo", "--azar", "--semilla", "--alumnos"]:
            self.assertIn(word, text)

    def test_version(self):
        result = run(["--version"])
        self.assertEqual(result.returncode, 0)
        self.assertTrue(result.stdout.startswith(b"vuelta "))

    def test_bad_usage(self):
        for args in [[], ["1"], ["1", "2", "3"], ["--nada", "1", "2"], ["--fichero"],
                     ["--fichero", "-", "1", "2"], ["--pesetas", "--fichero", "-"],
                     ["--fichero", "a", "--fichero", "b"], ["--fichero=-", "--fichero", "-"]]:
            with self.subTest(args=args):
                result = run(args)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertIn("vuelta --help", result.stderr.decode("utf-8"))

    def test_help_names_every_exit_status(self):
        text = run(["--help"]).stdout.decode("utf-8")
        status = text[text.index("Estado de salida"):]
        for line in ["  0  ", "  1  no se ha podido escribir", "  2  "]:
            self.assertIn(line, status)

    def test_colour_on_a_terminal_unless_no_color_has_a_value(self):
        for no_color, coloured in [(None, True), ("", True), ("1", False)]:
            with self.subTest(NO_COLOR=no_color):
                extra = {} if no_color is None else {"NO_COLOR": no_color}
                self.assertEqual(b"\x1b[" in on_a_terminal(["20", "10"], extra), coloured)

    def test_negative_amount_is_not_an_option(self):
        self.assertEqual(one(["-5", "0"])["cambio"], "05,00 euros")


def on_a_terminal(args, extra):
    """Standard output of vuelta when it is a terminal."""
    leader, follower = pty.openpty()
    process = subprocess.Popen([VUELTA, *args], stdout=follower, stderr=subprocess.DEVNULL,
                               env=environment(**extra))
    os.close(follower)
    output = b""
    try:
        while chunk := os.read(leader, 4096):
            output += chunk
    except OSError:  # the terminal closes with the program
        pass
    os.close(leader)
    process.wait(timeout=60)
    return output


if __name__ == "__main__":
    unittest.main()
