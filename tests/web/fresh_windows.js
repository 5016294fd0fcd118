// Put into the page by the differential test once the page is ready: new
// instances of the page's own module, each a new window, to run many
// actions on without drawing them. The page that ships has no such way in;
// this one makes the module's instances itself from the module's factory
// and its WebAssembly, compiled once. Every text a command takes goes
// beside its line, as the page sends it, while the native driver reads the
// same text written out in the line: the two ways must come to the same.
(() => {
  'use strict';
  let compiled = null;

  async function freshModule() {
    compiled = compiled || await WebAssembly.compileStreaming(fetch('trumbel-core.wasm'));
    return TrumbelCore({
      instantiateWasm(imports, done) {
        WebAssembly.instantiate(compiled, imports).then((instance) => done(instance, compiled));
        return {};
      },
    });
  }

  // How many words come between each command that takes a text and its text.
  const wordsBeforeText = { type: 0, commit: 0, paste: 0, drop: 2, menucmd: 1, formats: 1 };

  // The line without its text, and the text as it stands ("\n" and "\\"
  // read back), or the line alone for a command without one.
  function apart(line) {
    const words = line.split(' ');
    const clock = words[0].startsWith('@') ? 1 : 0;
    const count = wordsBeforeText[words[clock]];
    if (count === undefined) return [line];
    const head = words.slice(0, clock + 1 + count);
    const text = words.slice(clock + 1 + count).join(' ');
    return [head.join(' '), text.replace(/\\(n|\\)/g, (_, c) => (c === 'n' ? '\n' : '\\'))];
  }

  // One action through the module, as the page makes it.
  const run = (module, line) => trumbelModuleCall(module, ...apart(line));

  // The states after every action of every sequence, each sequence in a
  // new window that `start` (its separators) is run on first.
  window.freshWindows = {
    async run(start, sequences) {
      const states = [];
      for (const lines of sequences) {
        const module = await freshModule();
        run(module, start);
        states.push(lines.map((line) => run(module, line)));
      }
      return states;
    },
  };
})();
