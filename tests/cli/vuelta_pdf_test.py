"""vuelta --pdf: the sheet read back with poppler's tools (pdftotext, pdfinfo,
pdftoppm) and compared with what --json says of the same purchases."""

import os
import subprocess
import tempfile
import unittest

from vuelta_test import COUNT_LABELS, SPANISH, json_lines, run

# The worked examples: euros, pesetas, coins only, a shortfall, an error.
EXAMPLES = """3,45 20
3,45 1000 pesetas monedas
0 388,88
20 10
0 2147483648
"""

# Where the blocks and the pictures lie, in millimetres from the page's top left.
FIRST_BLOCK_TOP, BLOCK_HEIGHT, BLOCKS_PER_PAGE = 24, 44, 6
PICTURES_LEFT = 81
NOTE_SLOT, NOTE_ROW = 16.3, (10, 17)  # top and bottom of the notes row in a block
COIN_SLOT, COIN_ROW = 14.2, (26, 37)
NOTES = ["euro500", "euro200", "euro100", "euro50", "euro20", "euro10", "euro5"]
COINS = ["euro2", "euro1", "cent50", "cent20", "cent10", "cent5", "cent2", "cent1"]


def sheet(args, stdin=None, env_extra=None):
    """Runs vuelta into a PDF in a fresh folder; returns (result, path)."""
    folder = tempfile.mkdtemp()
    path = os.path.join(folder, "hoja.pdf")
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    env.update(env_extra or {})
    env["LC_ALL"] = SPANISH
    result = subprocess.run([os.environ.get("VUELTA", "vuelta"), "--pdf", path, *args],
                            input=stdin, capture_output=True, env=env, timeout=120)
    return result, path


def tool(*args):
    return subprocess.run(args, capture_output=True, check=True, timeout=60).stdout.decode()


def raw_lines(path, first=None, last=None):
    args = ["pdftotext", "-raw"]
    if first:
        args += ["-f", str(first), "-l", str(last or first)]
    return [line.strip() for line in tool(*args, path, "-").splitlines() if line.strip()]


def info(path):
    fields = {}
    for line in tool("pdfinfo", path).splitlines():
        key, _, value = line.partition(":")
        fields[key] = value.strip()
    return fields


def expected_block(number, obj, currency, coins_only):
    """The lines pdftotext gives for one answer block, built from --json."""
    lines = [f"Compra {number} La vuelta: " + ("Sólo monedas" if coins_only
                                                else "Monedas y billetes"),
             "Precio " + obj["precio"].strip(),
             "Entrega " + obj["entrega"].strip() + " " + currency,
             "Te devuelven ... " + obj["cambio"],
             "que son ... " + obj["pesetas"]]
    used = lambda label: obj["desglose"][label] not in ("", "0")
    if obj["falta"]:
        lines.append("¡ FALTA DINERO !")
    elif obj["error"]:
        lines.append(obj["error"])
    else:
        for row in (NOTES, COINS):
            counts = [obj["desglose"][label] for label in row if used(label)]
            if counts:
                lines.append(" ".join(counts))
    return lines


def purchases_of(text):
    """(currency, coins only) of each purchase line."""
    out = []
    for line in text.splitlines():
        words = line.split()
        out.append(("pesetas" if "pesetas" in words else "euros", "monedas" in words))
    return out


def page_pixels(path, page, dpi=127):
    """The page as rows of RGB triples, at `dpi` (5 pixels a millimetre)."""
    data = subprocess.run(["pdftoppm", "-r", str(dpi), "-f", str(page), "-l", str(page), path],
                          capture_output=True, check=True, timeout=60).stdout
    header = data.split(b"\n", 3)
    width, height = map(int, header[1].split())
    pixels = header[3]
    return lambda x_mm, y_mm: tuple(pixels[3 * (int(y_mm * dpi / 25.4) * width +
                                                int(x_mm * dpi / 25.4)):][:3])


def inked(pixel_at, left, top, right, bottom):
    """Whether any pixel inside the area (millimetres) is not white."""
    steps = 12
    for i in range(steps + 1):
        for j in range(steps + 1):
            x = left + (right - left) * i / steps
            y = top + (bottom - top) * j / steps
            if pixel_at(x, y) != (255, 255, 255):
                return True
    return False


class Texts(unittest.TestCase):
    def test_answer_blocks_give_the_json_texts_in_order(self):
        result, path = sheet(["--fichero", "-"], stdin=EXAMPLES.encode())
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stdout, b"")
        objects = json_lines(run(["--json", "--fichero", "-"], stdin=EXAMPLES.encode()))
        expected = ["La vuelta en euros Página 1 de 1"]
        for number, (obj, (currency, coins)) in enumerate(
                zip(objects, purchases_of(EXAMPLES)), start=1):
            expected += expected_block(number, obj, currency, coins)
        self.assertEqual(raw_lines(path), expected)

    def test_one_purchase_from_the_arguments(self):
        result, path = sheet(["--titulo", "Repaso: «la vuelta»", "--pesetas", "--solo-monedas",
                              "6,01", "1000"])
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        obj = json_lines(run(["--json", "--pesetas", "--solo-monedas", "6,01", "1000"]))[0]
        self.assertEqual(raw_lines(path), ["Repaso: «la vuelta» Página 1 de 1"] +
                         expected_block(1, obj, "pesetas", True))


class Pages(unittest.TestCase):
    def test_a4_pages_counted_for_1_n_and_many_purchases(self):
        for purchases, pages in [(1, 1), (BLOCKS_PER_PAGE, 1), (BLOCKS_PER_PAGE + 1, 2),
                                 (100, 17)]:
            with self.subTest(purchases=purchases):
                lines = "".join(f"{n},50 {n + 1}\n" for n in range(purchases))
                result, path = sheet(["--fichero", "-"], stdin=lines.encode())
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                fields = info(path)
                self.assertEqual(fields["Pages"], str(pages))
                self.assertIn("(A4)", fields["Page size"])
                text = raw_lines(path)
                self.assertEqual(sum(line.startswith("Compra ") for line in text), purchases)
                self.assertIn(f"La vuelta en euros Página {pages} de {pages}", text)

    def test_metadata_and_embedded_fonts(self):
        result, path = sheet(["--titulo", "Hoja 3", "1", "2"])
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        fields = info(path)
        self.assertEqual(fields["Title"], "Hoja 3")
        self.assertTrue(fields["Creator"].startswith("vuelta (Trumbel) "))
        fonts = tool("pdffonts", path).splitlines()[2:]
        self.assertTrue(fonts)
        for font in fonts:
            self.assertIn("LiberationSans", font)
            self.assertEqual(font.split()[-5:-2], ["yes", "no", "yes"][:3], font)


class Pictures(unittest.TestCase):
    def test_coins_and_notes_stand_where_the_layout_puts_them(self):
        # 388,88 euros use every coin and note but the 500 note; then the same
        # paid in coins only, which leaves the notes' row empty.
        result, path = sheet(["--fichero", "-"],
                             stdin=b"0 388,88\n0 388,88 euros monedas\n")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        pixel_at = page_pixels(path, 1)
        for block, coins_only in [(0, False), (1, True)]:
            top = FIRST_BLOCK_TOP + block * BLOCK_HEIGHT
            for row, slot, (row_top, row_bottom) in [(NOTES, NOTE_SLOT, NOTE_ROW),
                                                     (COINS, COIN_SLOT, COIN_ROW)]:
                for i, label in enumerate(row):
                    used = not (row is NOTES and (coins_only or label == "euro500"))
                    if coins_only and row is COINS:
                        used = label != "euro1"  # 388,88 = 194 × 2 € + 88 cents
                    left = PICTURES_LEFT + i * slot
                    with self.subTest(block=block, label=label):
                        self.assertEqual(inked(pixel_at, left + slot * 0.35, top + row_top,
                                               left + slot * 0.65, top + row_bottom), used)


class Worksheet(unittest.TestCase):
    def test_exercises_hold_no_answers_and_the_answers_follow(self):
        result, path = sheet(["--sin-soluciones", "--fichero", "-"], stdin=EXAMPLES.encode())
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(info(path)["Pages"], "2")
        objects = json_lines(run(["--json", "--fichero", "-"], stdin=EXAMPLES.encode()))
        # Only the question: the labels of the answers stand beside empty boxes.
        exercises = ["La vuelta en euros Página 1 de 2"]
        for number, (obj, (currency, coins)) in enumerate(
                zip(objects, purchases_of(EXAMPLES)), start=1):
            exercises += expected_block(number, obj, currency, coins)[:3]
            exercises += ["Te devuelven ...", "que son ..."]
        self.assertEqual(raw_lines(path, 1), exercises)
        expected = ["La vuelta en euros Soluciones · Página 2 de 2"]
        for number, (obj, (currency, coins)) in enumerate(
                zip(objects, purchases_of(EXAMPLES)), start=1):
            expected += expected_block(number, obj, currency, coins)
        self.assertEqual(raw_lines(path, 2), expected)


class Failures(unittest.TestCase):
    def test_a_refused_amount_is_reported_and_the_others_drawn(self):
        result, path = sheet(["--fichero", "-"], stdin=b"1 2\nabc 5\n3 4\n")
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stdout, b"")
        self.assertEqual(result.stderr.decode().count("línea 2:"), 1)
        text = raw_lines(path)
        self.assertEqual([line for line in text if line.startswith("Compra")],
                         ["Compra 1 La vuelta: Monedas y billetes",
                          "Compra 2 La vuelta: Monedas y billetes"])
        self.assertIn("Precio 3,00 euros", text)

    def test_usage_errors(self):
        for args in (["--json", "1", "2"], ["--fichero"]):
            with self.subTest(args=args):
                result, _ = sheet(args)
                self.assertEqual(result.returncode, 2)
        for args in (["--sin-soluciones", "1", "2"], ["--titulo", "T", "1", "2"],
                     ["--pdf", "", "1", "2"]):
            with self.subTest(args=args):
                result = run(args)
                self.assertEqual(result.returncode, 2)
                self.assertIn("vuelta --help", result.stderr.decode())

    def test_the_sheet_never_overwrites_its_purchases(self):
        with tempfile.TemporaryDirectory() as folder:
            purchases = os.path.join(folder, "compras.txt")
            with open(purchases, "w", encoding="utf-8") as f:
                f.write("1 2\n")
            os.symlink(purchases, os.path.join(folder, "enlace.pdf"))
            for target in (purchases, os.path.join(folder, "enlace.pdf")):
                with self.subTest(target=target):
                    result = run(["--pdf", target, "--fichero", purchases])
                    self.assertEqual(result.returncode, 2)
                    self.assertIn("mismo fichero", result.stderr.decode())
                    with open(purchases, encoding="utf-8") as f:
                        self.assertEqual(f.read(), "1 2\n")

    def test_an_unwritable_file_fails_with_status_1(self):
        result = run(["--pdf", "/nonexistent/hoja.pdf", "1", "2"])
        self.assertEqual(result.returncode, 1)
        self.assertIn("/nonexistent/hoja.pdf", result.stderr.decode())

    def test_no_display_is_needed_even_when_one_is_asked_for(self):
        result, path = sheet(["1", "2"], env_extra={"QT_QPA_PLATFORM": "xcb"})
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stderr, b"")
        self.assertEqual(info(path)["Pages"], "1")


if __name__ == "__main__":
    unittest.main()
