// Firefox ESR for the web edition's tests, driven through WebDriver BiDi
// (no geckodriver): reads one request a line on standard input, as JSON,
// and answers each with one line, {"value": ...} or {"error": "..."}.
// tests/web/engines.py starts it and speaks for it.
//   node firefox_bridge.mjs WIDTH HEIGHT LANGUAGE
import readline from 'node:readline';
import puppeteer from 'puppeteer-core';

const [width, height, language] = process.argv.slice(2);

const browser = await puppeteer.launch({
  browser: 'firefox',
  executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
  headless: true,
  extraPrefsFirefox: { 'intl.accept_languages': language, 'intl.locale.requested': language },
});
const page = (await browser.pages())[0] || (await browser.newPage());
await page.setViewport({ width: Number(width), height: Number(height) });
// A busy machine may take a while; the test's own limit (a minute a
// request) is the one that counts, and this answers just before it.
page.setDefaultTimeout(50000);

// The script's body runs as a function of the arguments; what it returns
// (or the promise it returns settles with) is the answer.
function evaluate({ body, args }) {
  return page.evaluate(`(async function () { ${body}\n}).apply(null, ${JSON.stringify(args)})`);
}

async function keys({ modifiers, key, text }) {
  if (text !== undefined) return page.keyboard.type(text);
  for (const modifier of modifiers) await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  for (const modifier of [...modifiers].reverse()) await page.keyboard.up(modifier);
}

// How many nodes of the accessibility tree have this role and name: the
// browser's own accessibility engine finds them.
async function accessible({ role, name }) {
  const nodes = await page.$$(`::-p-aria([name=${JSON.stringify(name)}][role=${JSON.stringify(role)}])`);
  return nodes.length;
}

// A mouse gesture of real events (tests/web/engines.py says the steps).
// Firefox counts the clicks of one request only: a double click (a click,
// then a press and release counted as the second) goes as one.
async function mouse({ steps, shift }) {
  if (shift) await page.keyboard.down('Shift');
  for (let i = 0; i < steps.length; ++i) {
    const { step, x, y, button, clicks } = steps[i];
    if (step === 'down' && steps[i + 2] && steps[i + 2].clicks === 2) {
      await page.mouse.click(x, y, { button, count: 2 });
      i += 3;
      continue;
    }
    await page.mouse.move(x, y);
    if (step === 'down') await page.mouse.down({ button, clickCount: clicks || 1 });
    if (step === 'up') await page.mouse.up({ button, clickCount: clicks || 1 });
  }
  if (shift) await page.keyboard.up('Shift');
}

const requests = {
  open: ({ url }) => page.goto(url, { waitUntil: 'load' }).then(() => null),
  evaluate,
  keys,
  clickAt: ({ x, y }) => page.mouse.click(x, y),
  mouse,
  accessible,
};

const lines = readline.createInterface({ input: process.stdin });
for await (const line of lines) {
  const request = JSON.parse(line);
  if (request.op === 'quit') break;
  let answer;
  try {
    const value = await requests[request.op](request);
    answer = { value: value === undefined ? null : value };
  } catch (error) {
    answer = { error: String(error && error.message ? error.message : error) };
  }
  process.stdout.write(JSON.stringify(answer) + '\n');
}
await browser.close();
