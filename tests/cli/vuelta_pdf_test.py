"""vuelta --pdf: the sheet read back with poppler's tools (pdftotext, pdfinfo,
pdftoppm) and compared with what --json says of the same purchases."""

import os
import resource
import signal
import subprocess
import tempfile
import unittest

from vuelta_test import COUNT_LABELS, SPANISH, json_lines, run

# The worked examples: euros, pesetas, coins only, a shortfall, an error, a
# shortfall with an error.
EXAMPLES = """3,45 20
3,45 1000 pesetas monedas
0 388,88
20 10
0 2147483648
1e4932 -1e4932
"""

# Where the blocks and the pictures lie, in millimetres from the page's top left.
FIRST_BLOCK_TOP, BLOCK_HEIGHT, BLOCKS_PER_PAGE = 24, 44, 6
PICTURES_LEFT = 81
NOTE_SLOT, NOTE_ROW = 16.3, (10, 17)  # top and bottom of the notes row in a block
COIN_SLOT, COIN_ROW = 14.2, (26, 37)
# A disk (or a file-size limit) that holds a one-purchase sheet but not a
# long one.
FULL_DISK_BYTES = 120 * 1024

NOTES = ["euro500", "euro200", "euro100", "euro50", "euro20", "euro10", "euro5"]
COINS = ["euro2", "euro1", "cent50", "cent20", "cent10", "cent5", "cent2", "cent1"]


def sheet(args, stdin=None, env_extra=None, path=None, preexec_fn=None):
    """Runs vuelta into a PDF (in a fresh folder unless `path` is given);
    returns (result, path)."""
    path = path or os.path.join(tempfile.mkdtemp(), "hoja.pdf")
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    env.update(env_extra or {})
    env["LC_ALL"] = SPANISH
    result = subprocess.run([os.environ.get("VUELTA", "vuelta"), "--pdf", path, *args],
                            input=stdin, capture_output=True, env=env, timeout=120,
                            preexec_fn=preexec_fn)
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
    if obj["error"]:
        lines.append(obj["error"])
    if not obj["falta"] and not obj["error"]:
        for row in (NOTES, COINS):
            counts = [obj["desglose"][label] for label in row if used(label)]
            if counts:
                lines.append(" ".join(counts))
    return lines


def exercise_block(number, obj, currency, coins_only):
    """The lines pdftotext gives for one exercise: the question, and the
    labels of the answers beside empty boxes."""
    return expected_block(number, obj, currency, coins_only)[:3] + [
        "Te devuelven ...", "que son ..."]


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
        # The answers start on a sheet of paper of their own: page 3, the back
        # of the exercises left blank.
        self.assertEqual(info(path)["Pages"], "3")
        objects = json_lines(run(["--json", "--fichero", "-"], stdin=EXAMPLES.encode()))
        exercises = ["La vuelta en euros Ejercicios · Página 1 de 1"]
        for number, (obj, (currency, coins)) in enumerate(
                zip(objects, purchases_of(EXAMPLES)), start=1):
            exercises += exercise_block(number, obj, currency, coins)
        self.assertEqual(raw_lines(path, 1), exercises)
        self.assertEqual(raw_lines(path, 2), [])
        expected = ["La vuelta en euros Soluciones · Página 1 de 1"]
        for number, (obj, (currency, coins)) in enumerate(
                zip(objects, purchases_of(EXAMPLES)), start=1):
            expected += expected_block(number, obj, currency, coins)
        self.assertEqual(raw_lines(path, 3), expected)

    def test_double_sided_numbering(self):
        for purchases, exercise_pages in [(1, 1), (BLOCKS_PER_PAGE + 1, 2),
                                          (2 * BLOCKS_PER_PAGE + 1, 3)]:
            with self.subTest(purchases=purchases):
                lines = "".join(f"{n},50 {n + 1}\n" for n in range(purchases)).encode()
                result, path = sheet(["--sin-soluciones", "--fichero", "-"], stdin=lines)
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                first_answer = exercise_pages + 1 + exercise_pages % 2
                self.assertEqual(info(path)["Pages"], str(first_answer + exercise_pages - 1))
                for page in range(1, exercise_pages + 1):
                    self.assertEqual(raw_lines(path, page)[0], "La vuelta en euros Ejercicios"
                                     f" · Página {page} de {exercise_pages}")
                for page in range(1, exercise_pages + 1):
                    self.assertEqual(raw_lines(path, first_answer + page - 1)[0],
                                     "La vuelta en euros Soluciones"
                                     f" · Página {page} de {exercise_pages}")

    def test_answers_in_a_file_of_their_own(self):
        lines = "".join(f"{n},50 {n + 1}\n" for n in range(BLOCKS_PER_PAGE + 1)).encode()
        with tempfile.TemporaryDirectory() as folder:
            answers = os.path.join(folder, "soluciones.pdf")
            result, path = sheet(["--soluciones", answers, "--fichero", "-"], stdin=lines)
            self.assertEqual(result.returncode, 0, result.stderr.decode())
            for file, heading in [(path, "Ejercicios"), (answers, "Soluciones")]:
                self.assertEqual(info(file)["Pages"], "2")
                for page in (1, 2):
                    self.assertEqual(raw_lines(file, page)[0],
                                     f"La vuelta en euros {heading} · Página {page} de 2")
            self.assertNotIn("1,00 euros", " ".join(raw_lines(path)))
            self.assertIn("Te devuelven ... 1,00 euros", raw_lines(answers))

    def test_answers_file_usage(self):
        with tempfile.TemporaryDirectory() as folder:
            same = os.path.join(folder, "hoja.pdf")
            link = os.path.join(folder, "enlace.pdf")
            open(same, "w").close()
            os.symlink(same, link)
            for args in (["--soluciones", "", "1", "2"], ["--soluciones", same, "1", "2"],
                         ["--soluciones", link, "1", "2"]):
                with self.subTest(args=args):
                    result, _ = sheet(args, path=same)
                    self.assertEqual(result.returncode, 2)
                    self.assertIn("vuelta --help", result.stderr.decode())
            result = run(["--soluciones", os.path.join(folder, "s.pdf"), "1", "2"])
            self.assertEqual(result.returncode, 2)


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

    def test_a_full_disk_fails_and_keeps_the_sheet_that_was_there(self):
        # A file-size limit, and where the machine lets us, a real small disk.
        def size_limit():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (FULL_DISK_BYTES, FULL_DISK_BYTES))

        ways = [("ulimit -f", size_limit, "Fichero demasiado grande")]
        if os.geteuid() == 0:
            ways.append(("tmpfs", None, "No queda espacio en el dispositivo"))
        many = "".join(f"{n},37 {n + 100}\n" for n in range(120)).encode()
        for way, limit, reason in ways:
            with self.subTest(way=way), tempfile.TemporaryDirectory() as folder:
                if way == "tmpfs":
                    subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={FULL_DISK_BYTES}",
                                    "tmpfs", folder], check=True)
                    self.addCleanup(subprocess.run, ["umount", folder], check=True)
                result, path = sheet(["3,45", "20"], path=os.path.join(folder, "hoja.pdf"))
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                with open(path, "rb") as f:
                    before = f.read()
                result, _ = sheet(["--fichero", "-"], stdin=many, path=path, preexec_fn=limit)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stderr.decode(),
                                 f"vuelta: no se puede escribir «{path}»: {reason}\n")
                with open(path, "rb") as f:
                    self.assertEqual(f.read(), before)
                self.assertEqual(os.listdir(folder), ["hoja.pdf"])

    def test_titles_with_control_characters_are_refused(self):
        for title, named in [("6º\tB", "U+0009"), ("\x1b[31mRojo", "U+001B"),
                             ("Hoja\x7f", "U+007F"), ("Hoja\r", "U+000D"),
                             ("Hoja\n2", "U+000A"), ("\u202eajoh", "U+202E"),
                             ("a\u0085b", "U+0085")]:
            with self.subTest(title=title):
                result, path = sheet(["--titulo", title, "1", "2"])
                self.assertEqual(result.returncode, 2)
                message = result.stderr.decode()
                self.assertIn("carácter de control (" + named, message)
                self.assertIn("vuelta --help", message)
                self.assertFalse(os.path.exists(path))

    def test_a_long_title_is_cut_at_a_readable_size(self):
        title = "Repaso de la vuelta " * 25
        result, path = sheet(["--titulo", title, "1", "2"])
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(info(path)["Title"], title.strip())
        header = raw_lines(path)[0]
        self.assertTrue(header.startswith("Repaso de la vuelta Repaso"), header)
        self.assertIn("…", header)
        # The height of the title's first word, in points, as poppler measures it.
        bbox = tool("pdftotext", "-bbox", path, "-")
        first = next(line for line in bbox.splitlines() if line.strip().startswith("<word"))
        fields = dict(part.split("=") for part in first.split(">")[0].split()[1:])
        height = float(fields["yMax"].strip('"')) - float(fields["yMin"].strip('"'))
        self.assertGreaterEqual(height, 11, first)

    def test_no_purchases_write_no_sheet(self):
        for stdin, source in [(b"", "la entrada estándar"),
                              (b"# sin compras\n\n", "la entrada estándar"),
                              (b"abc 2\n", "la entrada estándar")]:
            with self.subTest(stdin=stdin):
                result, path = sheet(["--fichero", "-"], stdin=stdin)
                self.assertEqual(result.returncode, 2)
                self.assertTrue(result.stderr.decode().endswith(
                    f"vuelta: no hay compras en {source}: no se escribe la hoja\n"),
                    result.stderr.decode())
                self.assertFalse(os.path.exists(path))
        with tempfile.TemporaryDirectory() as folder:
            purchases = os.path.join(folder, "compras.txt")
            open(purchases, "w").close()
            result, path = sheet(["--fichero", purchases])
            self.assertEqual(result.returncode, 2)
            self.assertIn(f"no hay compras en «{purchases}»", result.stderr.decode())
            self.assertFalse(os.path.exists(path))

    def test_no_display_is_needed_even_when_one_is_asked_for(self):
        result, path = sheet(["1", "2"], env_extra={"QT_QPA_PLATFORM": "xcb"})
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stderr, b"")
        self.assertEqual(info(path)["Pages"], "1")


if __name__ == "__main__":
    unittest.main()
