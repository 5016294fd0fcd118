"""vuelta --pdf: the sheet read back with poppler's tools (pdftotext, pdfinfo,
pdftoppm) and compared with what --json says of the same purchases."""

import json
import os
import random
import resource
import signal
import stat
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
FIRST_BLOCK_TOP, BLOCK_HEIGHT, BLOCKS_PER_PAGE = 31, 86, 3
LEFT, WIDTH = 15, 180
# What every page of exercises or answers says under its header.
TASK = ("Calcula la vuelta y cuántas monedas y billetes de cada clase te devuelven. "
        "1 € = 166,39 pesetas")
# A disk (or a file-size limit) that holds a one-purchase sheet but not a
# long one.
FULL_DISK_BYTES = 200 * 1024

NOTES = ["euro500", "euro200", "euro100", "euro50", "euro20", "euro10", "euro5"]
COINS = ["euro2", "euro1", "cent50", "cent20", "cent10", "cent5", "cent2", "cent1"]
# Real sizes in millimetres; the notes drawn at one scale, the coins at
# another, larger still in a block whose change is in coins only.
NOTE_SIZES = {"euro500": (160, 82), "euro200": (153, 77), "euro100": (147, 77),
              "euro50": (140, 77), "euro20": (133, 72), "euro10": (127, 67), "euro5": (120, 62)}
COIN_DIAMETERS = {"euro2": 25.75, "euro1": 23.25, "cent50": 24.25, "cent20": 22.25,
                  "cent10": 19.75, "cent5": 21.25, "cent2": 18.75, "cent1": 16.25}
NOTE_SCALE, COIN_SCALE = 0.17, 0.555
NOTE_GAP = (WIDTH - NOTE_SCALE * sum(w for w, _ in NOTE_SIZES.values())) / 6
COIN_SLOT = WIDTH / 8
COINS_ONLY_SCALE = (COIN_SLOT - 1.5) / 25.75
# From a block's top: the notes' and coins' baselines (a picture stands on
# it, its caption and count box hang under it) and the coins-only row's.
MONEY_TOP, UNDER_PICTURE = 30.5, 11.9
NOTE_BASELINE = MONEY_TOP + 82 * NOTE_SCALE
COIN_BASELINE = NOTE_BASELINE + UNDER_PICTURE + 1 + 25.75 * COIN_SCALE
COINS_ONLY_BASELINE = MONEY_TOP + (COIN_BASELINE - MONEY_TOP - 25.75 * COINS_ONLY_SCALE) / 2 + \
    25.75 * COINS_ONLY_SCALE


def note_slot(label):
    """(left, width) of a note's place in its row."""
    left = LEFT
    for other in NOTES[:NOTES.index(label)]:
        left += NOTE_SIZES[other][0] * NOTE_SCALE + NOTE_GAP
    return left, NOTE_SIZES[label][0] * NOTE_SCALE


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


def contents(path):
    with open(path, "rb") as f:
        return f.read()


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
    BLOCKS_PER_PAGE of them ("La vuelta en euros Página 1 de 2"), then
    `under_header` and the task with the rate."""
    pages = (len(blocks) + BLOCKS_PER_PAGE - 1) // BLOCKS_PER_PAGE
    lines = []
    for i, block in enumerate(blocks):
        if i % BLOCKS_PER_PAGE == 0:
            lines += [f"{heading}Página {i // BLOCKS_PER_PAGE + 1} de {pages}", *under_header,
                      TASK]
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
        self.assertEqual(raw_lines(path), ["Repaso: «la vuelta» Página 1 de 1", TASK] +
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
        # paid in coins only, which leaves the notes' row to the coins.
        result, path = sheet(["--fichero", "-"],
                             stdin=b"0 388,88\n0 388,88 euros monedas\n")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        pixel_at = page_pixels(path, 1)
        for block, coins_only in [(0, False), (1, True)]:
            top = FIRST_BLOCK_TOP + block * BLOCK_HEIGHT
            coin_row = (COINS, coin_slot, COINS_ONLY_BASELINE if coins_only else COIN_BASELINE,
                        16.25 * (COINS_ONLY_SCALE if coins_only else COIN_SCALE))
            note_row = (NOTES, note_slot, NOTE_BASELINE, 62 * NOTE_SCALE)
            for row, slot, baseline, height in [coin_row] if coins_only else [note_row, coin_row]:
                for label in row:
                    used = not (row is NOTES and label == "euro500")
                    if coins_only and row is COINS:
                        used = label != "euro1"  # 388,88 = 194 × 2 € + 88 cents
                    left, width = slot(label)
                    with self.subTest(block=block, label=label):
                        self.assertEqual(inked(pixel_at, left + width * 0.45,
                                               top + baseline - height * 0.8,
                                               left + width * 0.55, top + baseline - 0.3), used)

    def test_each_row_at_its_own_scale_and_coins_a_pupil_can_see(self):
        result, path = sheet(["--fichero", "-"], stdin=b"0 388,88\n0 388,88 euros monedas\n")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        pixel_at = page_pixels(path, 1, dpi=254)  # 10 pixels a millimetre

        def width(label, top, coins_only=False):
            note = label in NOTE_SIZES
            left, slot_width = (note_slot if note else coin_slot)(label)
            real_height = NOTE_SIZES[label][1] if note else COIN_DIAMETERS[label]
            scale = NOTE_SCALE if note else COINS_ONLY_SCALE if coins_only else COIN_SCALE
            baseline = NOTE_BASELINE if note else \
                COINS_ONLY_BASELINE if coins_only else COIN_BASELINE
            first, last = extent(pixel_at, top + baseline - real_height * scale / 2, left,
                                 left + slot_width)
            return last - first

        widths = {label: width(label, FIRST_BLOCK_TOP) for label in NOTES[1:] + COINS}
        for label, measured in widths.items():
            note = label in NOTE_SIZES
            real = NOTE_SIZES[label][0] if note else COIN_DIAMETERS[label]
            scale = NOTE_SCALE if note else COIN_SCALE
            with self.subTest(label=label):
                self.assertAlmostEqual(measured / real, scale, delta=scale * 0.06)
        # A 1-cent coin a pupil recognises, a 5-euro note still the larger.
        self.assertGreaterEqual(widths["cent1"], 9 - 0.2)
        self.assertGreater(widths["euro5"], widths["euro2"] * 1.3)
        # Coins only: the coins take the notes' room too, in the same proportions.
        alone = {label: width(label, FIRST_BLOCK_TOP + BLOCK_HEIGHT, True)
                 for label in ("euro2", "cent1")}
        self.assertGreater(alone["cent1"], widths["cent1"] * 1.4)
        self.assertAlmostEqual(alone["euro2"] / alone["cent1"], 25.75 / 16.25, delta=0.08)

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
                    contrast((left, top + COIN_BASELINE + 0.3, left + width,
                              top + COIN_BASELINE + 3.2)), 7)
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


# The widest texts the fields show: eighteen digits with their sign,
# separators and unit, and the general notation of huge values.
WIDEST = """-99999999999999999,99 0
0 -999999999999999999 pesetas
0 -88888888888888888888 pesetas
0 999999999999999999 pesetas
766397101403831158 -897483229993460246 pesetas
-377859307850925870,82 777593758387251910 euros
0 -1e4932 pesetas
1e4932 -1e4932
-1e4932 0
0 1,6e20 pesetas
0 2147483647 monedas
"""


def word_bounds(path):
    """(text, (left, top, right, bottom) in millimetres) of every word
    pdftotext finds."""
    words = []
    # Poppler writes a character outside the basic plane as bytes of no
    # encoding.
    output = subprocess.run(["pdftotext", "-bbox", path, "-"], capture_output=True, check=True,
                            timeout=60).stdout.decode(errors="replace")
    for line in output.splitlines():
        line = line.strip()
        if line.startswith("<word"):
            fields = dict(part.split("=") for part in line.split(">")[0].split()[1:])
            text = line.split(">", 1)[1].rsplit("<", 1)[0]
            words.append((text, tuple(float(fields[k].strip('"')) * 25.4 / 72
                                      for k in ("xMin", "yMin", "xMax", "yMax"))))
    return words


class Digits(unittest.TestCase):
    def check_every_digit(self, purchases):
        result, path = sheet(["--fichero", "-"], stdin=purchases.encode())
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        objects = json_lines(run(["--json", "--fichero", "-"], stdin=purchases.encode()))
        blocks = [expected_block(number, obj, currency, coins) for number, (obj, (
            currency, coins)) in enumerate(zip(objects, purchases_of(purchases)), start=1)]
        self.assertEqual(raw_lines(path), paged("La vuelta en euros ", blocks))
        return path

    def test_the_widest_values_are_printed_whole_at_a_readable_size(self):
        path = self.check_every_digit(WIDEST)
        numbers = [(text, box) for text, box in word_bounds(path)
                   if any(c.isdigit() for c in text)]
        self.assertFalse([text for text, _ in numbers if "…" in text])
        # Nothing under 7 points (a word's box is about 1.15 ems high).
        smallest = min(bottom - top for _, (_, top, _, bottom) in numbers) * 72 / 25.4
        self.assertGreaterEqual(smallest, 7 * 1.1)

    def test_every_digit_of_many_large_purchases(self):
        # Amounts of 12 to 19 digits, as the key of a large set showed them.
        draw = random.Random(31)
        lines = []
        for _ in range(90):
            digits = draw.randint(12, 19)
            amount = lambda: str(draw.randint(1, 10 ** digits))
            price = draw.choice(["0", "-" + amount() + ",99", amount()])
            handed = draw.choice([amount(), "-" + amount(), "-" + amount() + ",55"])
            lines.append(f"{price} {handed} {draw.choice(['euros', 'pesetas'])} "
                         f"{draw.choice(['billetes', 'monedas'])}\n")
        self.check_every_digit("".join(lines))


class Targets(unittest.TestCase):
    def test_a_device_is_written_to_and_never_replaced(self):
        if os.geteuid() != 0:
            self.skipTest("making a device node needs root")
        with tempfile.TemporaryDirectory() as folder:
            # The device of /dev/full under a name of the test's own.
            full = os.path.join(folder, "full")
            os.mknod(full, 0o666 | stat.S_IFCHR, os.makedev(1, 7))
            result, _ = sheet(["3,45", "20"], path=full)
            self.assertEqual(result.returncode, 1)
            self.assertEqual(result.stderr.decode(), f"vuelta: no se puede escribir «{full}»: "
                                                     "No queda espacio en el dispositivo\n")
            self.assertTrue(stat.S_ISCHR(os.stat(full).st_mode))
            self.assertEqual(os.listdir(folder), ["full"])

    def test_a_pipe_is_written_to_and_stays_a_pipe(self):
        with tempfile.TemporaryDirectory() as folder:
            fifo, copy = os.path.join(folder, "tubo"), os.path.join(folder, "copia.pdf")
            os.mkfifo(fifo)
            reader = subprocess.Popen(["sh", "-c", f'exec cat "{fifo}" > "{copy}"'],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                result, _ = sheet(["3,45", "20"], path=fifo)
                # The reader ends when the sheet has closed the pipe.
                reader.wait(timeout=120)
            finally:
                if reader.poll() is None:
                    reader.kill()
                    reader.wait()
            self.assertEqual(result.returncode, 0, result.stderr.decode())
            self.assertTrue(stat.S_ISFIFO(os.stat(fifo).st_mode))
            self.assertEqual(info(copy)["Pages"], "1")
            self.assertEqual(sorted(os.listdir(folder)), ["copia.pdf", "tubo"])

    def test_standard_output(self):
        # Through a link of the test's own to the process's standard output,
        # as /dev/stdout is one.
        with tempfile.TemporaryDirectory() as folder:
            link = os.path.join(folder, "salida")
            os.symlink("/proc/self/fd/1", link)
            env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
            env["LC_ALL"] = SPANISH
            result = subprocess.run([os.environ.get("VUELTA", "vuelta"), "--pdf", link,
                                     "3,45", "20"], capture_output=True, env=env, timeout=120)
            self.assertEqual(result.returncode, 0, result.stderr.decode())
            self.assertEqual(os.readlink(link), "/proc/self/fd/1")
            copy = os.path.join(folder, "copia.pdf")
            with open(copy, "wb") as f:
                f.write(result.stdout)
            self.assertEqual(info(copy)["Pages"], "1")

    def test_a_folder_is_refused_in_spanish(self):
        with tempfile.TemporaryDirectory() as folder:
            result, _ = sheet(["1", "2"], path=folder)
            self.assertEqual(result.returncode, 1)
            self.assertEqual(result.stderr.decode(),
                             f"vuelta: no se puede escribir «{folder}»: Es un directorio\n")
            self.assertEqual(os.listdir(folder), [])


class Pairs(unittest.TestCase):
    def test_exercises_and_answers_are_replaced_together_or_not_at_all(self):
        if os.geteuid() != 0:
            self.skipTest("mounting a small disk needs root")
        purchases = "".join(f"{n},37 {n + 100}\n" for n in range(30)).encode()
        args = lambda answers: ["--soluciones", answers, "--fichero", "-"]
        with tempfile.TemporaryDirectory() as measure:
            result, exercises = sheet(args(os.path.join(measure, "sol.pdf")), stdin=purchases,
                                      path=os.path.join(measure, "ej.pdf"))
            self.assertEqual(result.returncode, 0, result.stderr.decode())
            sizes = [os.path.getsize(os.path.join(measure, name)) for name in ("ej.pdf", "sol.pdf")]
        with tempfile.TemporaryDirectory() as folder:
            mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=4m", "tmpfs", folder],
                                     capture_output=True)
            if mounted.returncode != 0:
                self.skipTest("no tmpfs can be mounted here: " + mounted.stderr.decode())
            try:
                self.check_pair(folder, purchases, args, sizes)
            finally:
                subprocess.run(["umount", folder], check=True)

    def check_pair(self, folder, purchases, args, sizes):
        exercises, answers = os.path.join(folder, "ej.pdf"), os.path.join(folder, "sol.pdf")
        # The pair there before: small, so that replacing one of them would
        # free no room for the other.
        for file, text in [(exercises, b"ejercicios de ayer"), (answers, b"soluciones de ayer")]:
            with open(file, "wb") as f:
                f.write(text)
        before = [contents(file) for file in (exercises, answers)]
        # Room for the new exercises and all but the end of their answers:
        # the disk fills as the second file is finished, the first complete.
        page = 4096
        whole = lambda size: (size + page - 1) // page * page
        room = os.statvfs(folder)
        filler = room.f_bavail * room.f_frsize - whole(sizes[0]) - whole(sizes[1]) + 2 * page
        with open(os.path.join(folder, "relleno"), "wb") as f:
            f.write(b"\0" * filler)
        result, _ = sheet(args(answers), stdin=purchases, path=exercises)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.decode(), f"vuelta: no se puede escribir «{answers}»: "
                                                 "No queda espacio en el dispositivo\n")
        self.assertEqual([contents(file) for file in (exercises, answers)], before)
        self.assertEqual(sorted(os.listdir(folder)), ["ej.pdf", "relleno", "sol.pdf"])
        # With room, both are replaced.
        os.remove(os.path.join(folder, "relleno"))
        result, _ = sheet(args(answers), stdin=purchases, path=exercises)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(info(exercises)["Pages"], "10")
        self.assertEqual(info(answers)["Pages"], "10")


class Fonts(unittest.TestCase):
    def test_characters_liberation_sans_lacks_are_drawn_with_a_fallback(self):
        title = "Repaso 🍎 ✏️ Ωмега"
        result, path = sheet(["--titulo", title, "1", "2"])
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(info(path)["Title"], title)
        fonts = tool("pdffonts", path)
        self.assertIn("Symbola", fonts)
        self.assertIn("DejaVuSans", fonts)
        # The words poppler reads back; the apple, outside the basic plane,
        # it cannot name, so it is looked for as ink between the words.
        words = [(text, box) for text, box in word_bounds(path)][:3]
        self.assertEqual([text for text, _ in words], ["Repaso", "✏", "Ωмега"])
        gap = (words[0][1][2] + 1, words[0][1][1], words[1][1][0] - 1, words[0][1][3])
        self.assertGreater(gap[2] - gap[0], 3)
        self.assertTrue(inked(page_pixels(path, 1, dpi=254), *gap))

    def test_a_character_no_font_has_is_refused_by_name(self):
        for args, told in [(["--titulo", "Hoja 🫨"], "el título lleva un carácter que las letras "
                            "de la hoja no tienen (U+1FAE8 «🫨», carácter 6)"),
                           (["--titulo", "𓀀"], "(U+13000 «𓀀», carácter 1)")]:
            with self.subTest(args=args):
                result, path = sheet([*args, "1", "2"])
                self.assertEqual(result.returncode, 2)
                self.assertIn(told, result.stderr.decode())
                self.assertIn("vuelta --help", result.stderr.decode())
                self.assertFalse(os.path.exists(path))


class Pupils(unittest.TestCase):
    NAMES = "# 5º B\nZoe Ruiz\n\nÁlvaro Gil\nMaría Núñez\n"
    BY_NAME = ["Álvaro Gil", "María Núñez", "Zoe Ruiz"]

    def class_sheet(self, *args):
        folder = tempfile.mkdtemp()
        names = os.path.join(folder, "lista.txt")
        with open(names, "w", encoding="utf-8") as f:
            f.write(self.NAMES)
        result, path = sheet(["--azar", "4", "--semilla", "9", "--alumnos", names, *args])
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        return path, names

    def test_one_worksheet_a_pupil_then_one_key_by_name(self):
        path, names = self.class_sheet("--sin-soluciones")
        # Each pupil's two pages of exercises on sheets of their own, in the
        # list's order; then the key, each pupil's answers on their own pages.
        self.assertEqual(info(path)["Pages"], "12")
        for first_page, name in [(1, "Zoe Ruiz"), (3, "Álvaro Gil"), (5, "María Núñez")]:
            for page in (first_page, first_page + 1):
                lines = raw_lines(path, page)
                self.assertEqual(lines[:3], [
                    f"La vuelta en euros Ejercicios · Página {page - first_page + 1} de 2",
                    f"Nombre: {name} Fecha:", TASK])
                self.assertNotIn("Te devuelven ... 1", " ".join(lines))
        # The key holds what the reports say of the same pupils.
        report = ["--azar", "4", "--semilla", "9", "--alumnos", names]
        rows = []
        for line in run(["--json", *report]).stdout.decode().splitlines():
            obj = json.loads(line)
            rows.append((obj.pop("alumno"), obj.pop("compra"), obj))
        purchases = {}
        for line in run(report).stdout.decode().splitlines():
            if ", compra " in line:
                head, purchase = line.split(": ", 1)
                purchases[head] = purchase
        for i, name in enumerate(self.BY_NAME):
            objects = [(n, obj) for pupil, n, obj in rows if pupil == name]
            blocks = [expected_block(n, obj, *purchases_of(purchases[f"{name}, compra {n}"])[0])
                      for n, obj in objects]
            key = paged("La vuelta en euros Soluciones · ", blocks,
                        under_header=[f"Nombre: {name}"])
            self.assertEqual(raw_lines(path, 7 + 2 * i, 8 + 2 * i), key)

    def test_the_key_in_a_file_of_its_own(self):
        folder = tempfile.mkdtemp()
        answers = os.path.join(folder, "soluciones.pdf")
        path, _ = self.class_sheet("--soluciones", answers)
        self.assertEqual(info(path)["Pages"], "6")
        self.assertEqual(info(answers)["Pages"], "6")
        self.assertEqual([raw_lines(answers, page)[1] for page in (1, 3, 5)],
                         [f"Nombre: {name}" for name in self.BY_NAME])

    def test_a_name_no_font_can_draw_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            names = os.path.join(folder, "lista.txt")
            with open(names, "w", encoding="utf-8") as f:
                f.write("Ana\nBea 🫨\n")
            result, path = sheet(["--azar", "2", "--alumnos", names])
            self.assertEqual(result.returncode, 2)
            self.assertIn("el nombre «Bea 🫨» lleva un carácter", result.stderr.decode())
            self.assertFalse(os.path.exists(path))


if __name__ == "__main__":
    unittest.main()
