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
FIRST_BLOCK_TOP, BLOCK_HEIGHT, BLOCKS_PER_PAGE = 33, 84, 3
LEFT, WIDTH = 15, 180
# A disk (or a file-size limit) that holds a one-purchase sheet but not a
# long one.
FULL_DISK_BYTES = 120 * 1024

NOTES = ["euro500", "euro200", "euro100", "euro50", "euro20", "euro10", "euro5"]
COINS = ["euro2", "euro1", "cent50", "cent20", "cent10", "cent5", "cent2", "cent1"]
# Real sizes in millimetres, drawn at one scale.
NOTE_SIZES = {"euro500": (160, 82), "euro200": (153, 77), "euro100": (147, 77),
              "euro50": (140, 77), "euro20": (133, 72), "euro10": (127, 67), "euro5": (120, 62)}
COIN_DIAMETERS = {"euro2": 25.75, "euro1": 23.25, "cent50": 24.25, "cent20": 22.25,
                  "cent10": 19.75, "cent5": 21.25, "cent2": 18.75, "cent1": 16.25}
SCALE = 0.17
NOTE_BASELINE, COIN_BASELINE = 46, 65  # from a block's top
NOTE_GAP = (WIDTH - SCALE * sum(w for w, _ in NOTE_SIZES.values())) / 6
COIN_SLOT = WIDTH / 8


def note_slot(label):
    """(left, width) of a note's place in its row."""
    left = LEFT
    for other in NOTES[:NOTES.index(label)]:
        left += NOTE_SIZES[other][0] * SCALE + NOTE_GAP
    return left, NOTE_SIZES[label][0] * SCALE


def coin_slot(label):
    return LEFT + COINS.index(label) * COIN_SLOT, COIN_SLOT


def caption(label):
    """The value written under a coin or note."""
    value = label[4:]
    return f"{value} €" if label.startswith("euro") else f"{value} cént."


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


def header(number, coins_only):
    return (f"Compra {number} La vuelta: " + ("Sólo monedas" if coins_only
                                               else "Monedas y billetes") + " ¡ FALTA DINERO !")


def expected_block(number, obj, currency, coins_only):
    """The lines pdftotext gives for one answer block, built from --json."""
    lines = [header(number, coins_only),
             "Precio " + obj["precio"].strip(),
             "Entrega " + obj["entrega"].strip() + " " + currency,
             "Te devuelven ... " + obj["cambio"].strip(),
             "que son ... " + obj["pesetas"].strip()]
    used = lambda label: obj["desglose"][label] not in ("", "0")
    if obj["falta"]:
        lines.append("¡ FALTA DINERO !")
    if obj["error"]:
        lines.append(obj["error"])
    if not obj["falta"] and not obj["error"]:
        for row in (NOTES, COINS):
            shown = [label for label in row if used(label)]
            if shown:
                lines.append(" ".join(caption(label) for label in shown))
                lines.append(" ".join(obj["desglose"][label] for label in shown))
    return lines


def exercise_block(number, obj, currency, coins_only):
    """The lines pdftotext gives for one exercise: the question, the labels
    and units of the answers beside empty boxes, and the values of every coin
    and note the way of paying allows."""
    lines = expected_block(number, obj, currency, coins_only)[:3] + [
        "Te devuelven ... euros", "que son ... ptas"]
    for row in ([COINS] if coins_only else [NOTES, COINS]):
        lines.append(" ".join(caption(label) for label in row))
    return lines


def paged(heading, blocks, under_header=()):
    """The lines of a section: its blocks, a page header before every
    BLOCKS_PER_PAGE of them ("La vuelta en euros Página 1 de 2")."""
    pages = (len(blocks) + BLOCKS_PER_PAGE - 1) // BLOCKS_PER_PAGE
    lines = []
    for i, block in enumerate(blocks):
        if i % BLOCKS_PER_PAGE == 0:
            lines += [f"{heading}Página {i // BLOCKS_PER_PAGE + 1} de {pages}", *under_header]
        lines += block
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
    def pixel_at(x_mm, y_mm):
        at = 3 * (int(y_mm * dpi / 25.4) * width + int(x_mm * dpi / 25.4))
        return tuple(pixels[at:at + 3])
    return pixel_at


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
        blocks = [expected_block(number, obj, currency, coins) for number, (obj, (
            currency, coins)) in enumerate(zip(objects, purchases_of(EXAMPLES)), start=1)]
        self.assertEqual(raw_lines(path), paged("La vuelta en euros ", blocks))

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
                                 (100, 34)]:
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


def extent(pixel_at, y_mm, left_mm, right_mm, step=0.05):
    """The first and last inked millimetre along a line across the page."""
    inked_at = [left_mm + i * step for i in range(int((right_mm - left_mm) / step) + 1)
                if pixel_at(left_mm + i * step, y_mm) != (255, 255, 255)]
    return (inked_at[0], inked_at[-1]) if inked_at else None


def luminance(rgb):
    """The relative luminance of a colour: what a monochrome printer keeps."""
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = map(linear, rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def darkest(pixel_at, left, top, right, bottom, step=0.1):
    return min(luminance(pixel_at(left + i * step, top + j * step))
               for i in range(int((right - left) / step) + 1)
               for j in range(int((bottom - top) / step) + 1))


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
            for row, slot, baseline, height in [
                    (NOTES, note_slot, NOTE_BASELINE, 62 * SCALE),
                    (COINS, coin_slot, COIN_BASELINE, 16.25 * SCALE)]:
                for label in row:
                    used = not (row is NOTES and (coins_only or label == "euro500"))
                    if coins_only and row is COINS:
                        used = label != "euro1"  # 388,88 = 194 × 2 € + 88 cents
                    left, width = slot(label)
                    with self.subTest(block=block, label=label):
                        self.assertEqual(inked(pixel_at, left + width * 0.45,
                                               top + baseline - height * 0.8,
                                               left + width * 0.55, top + baseline - 0.3), used)

    def test_coins_and_notes_at_one_scale(self):
        result, path = sheet(["0", "388,88"])
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        pixel_at = page_pixels(path, 1, dpi=254)  # 10 pixels a millimetre
        widths = {}
        for label in NOTES[1:] + COINS:
            note = label in NOTE_SIZES
            left, width = (note_slot if note else coin_slot)(label)
            real_height = NOTE_SIZES[label][1] if note else COIN_DIAMETERS[label]
            baseline = FIRST_BLOCK_TOP + (NOTE_BASELINE if note else COIN_BASELINE)
            first, last = extent(pixel_at, baseline - real_height * SCALE / 2, left,
                                 left + width)
            widths[label] = last - first
        for label, measured in widths.items():
            real = NOTE_SIZES[label][0] if label in NOTE_SIZES else COIN_DIAMETERS[label]
            with self.subTest(label=label):
                self.assertAlmostEqual(measured / real, SCALE, delta=SCALE * 0.08)
        self.assertGreater(widths["euro5"], 4 * widths["euro2"])

    def test_values_and_shortfall_legible_in_greyscale(self):
        # Contrast with the paper as a monochrome printer keeps it (the ratio
        # of luminances, plus the usual 0.05 for the paper's reflection).
        result, path = sheet(["--fichero", "-"], stdin=b"0 0,08\n20 10\n")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        pixel_at = page_pixels(path, 1, dpi=254)
        contrast = lambda area: 1.05 / (darkest(pixel_at, *area) + 0.05)
        top = FIRST_BLOCK_TOP
        for label in ("cent5", "cent2", "cent1"):
            left, width = coin_slot(label)
            with self.subTest(value=label):
                self.assertGreaterEqual(
                    contrast((left, top + COIN_BASELINE + 0.5, left + width,
                              top + COIN_BASELINE + 4)), 7)
        shortfall = (LEFT, top + BLOCK_HEIGHT + 35, LEFT + WIDTH, top + BLOCK_HEIGHT + 42)
        self.assertGreaterEqual(contrast(shortfall), 4.5)
        # The picture itself keeps its colours.
        self.assertNotEqual(darkest(pixel_at, *shortfall), 0)


class Worksheet(unittest.TestCase):
    def test_exercises_hold_no_answers_and_the_answers_follow(self):
        result, path = sheet(["--sin-soluciones", "--fichero", "-"], stdin=EXAMPLES.encode())
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        # Two pages of exercises, then two of answers, each part numbered on
        # its own.
        self.assertEqual(info(path)["Pages"], "4")
        objects = json_lines(run(["--json", "--fichero", "-"], stdin=EXAMPLES.encode()))
        purchases = list(enumerate(zip(objects, purchases_of(EXAMPLES)), start=1))
        exercises = paged("La vuelta en euros Ejercicios · ",
                          [exercise_block(n, obj, currency, coins)
                           for n, (obj, (currency, coins)) in purchases],
                          under_header=["Nombre: Fecha:"])
        self.assertEqual(raw_lines(path, 1, 2), exercises)
        answers = paged("La vuelta en euros Soluciones · ",
                        [expected_block(n, obj, currency, coins)
                         for n, (obj, (currency, coins)) in purchases])
        self.assertEqual(raw_lines(path, 3, 4), answers)

    def test_double_sided_numbering(self):
        for purchases, exercise_pages in [(1, 1), (BLOCKS_PER_PAGE + 1, 2),
                                          (2 * BLOCKS_PER_PAGE + 1, 3)]:
            with self.subTest(purchases=purchases):
                lines = "".join(f"{n},50 {n + 1}\n" for n in range(purchases)).encode()
                result, path = sheet(["--sin-soluciones", "--fichero", "-"], stdin=lines)
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                # The answers start on an odd page, the front of a sheet of
                # paper, a blank page before them where needed.
                first_answer = exercise_pages + 1 + exercise_pages % 2
                self.assertEqual(info(path)["Pages"], str(first_answer + exercise_pages - 1))
                if exercise_pages % 2:
                    self.assertEqual(raw_lines(path, first_answer - 1), [])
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
            self.assertNotIn("Te devuelven ... 00,50 euros", raw_lines(path))
            self.assertIn("Te devuelven ... 00,50 euros", raw_lines(answers))

    def test_random_exercises_and_their_key(self):
        result, path = sheet(["--sin-soluciones", "--azar", "12", "--semilla", "5"])
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stderr, b"")
        self.assertEqual(info(path)["Pages"], "8")
        report = run(["--azar", "12", "--semilla", "5"]).stdout.decode()
        purchases = "".join(line.split(": ", 1)[1] + "\n" for line in report.splitlines()
                            if line.startswith("Línea"))
        objects = json_lines(run(["--json", "--azar", "12", "--semilla", "5"]))
        answers = paged("La vuelta en euros Soluciones · ",
                        [expected_block(n, obj, currency, coins) for n, (obj, (
                            currency, coins)) in enumerate(zip(objects, purchases_of(purchases)),
                                                           start=1)])
        self.assertEqual(raw_lines(path, 5, 8), answers)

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
                         [header(1, False), header(2, False)])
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
                try:
                    self.check_full_disk(folder, many, limit, reason)
                finally:
                    if way == "tmpfs":
                        subprocess.run(["umount", folder], check=True)

    def check_full_disk(self, folder, purchases, limit, reason):
        result, path = sheet(["3,45", "20"], path=os.path.join(folder, "hoja.pdf"))
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        with open(path, "rb") as f:
            before = f.read()
        result, _ = sheet(["--fichero", "-"], stdin=purchases, path=path, preexec_fn=limit)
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
