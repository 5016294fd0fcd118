// Put into the page by the differential test once the page is ready: new
// instances of the page's own module, each a new window, to run many
// actions on without drawing them. The page that ships has no such way in;
// this one makes the module's instances itself from the module's factory
// and its WebAssembly, compiled once.
(() => {
  'use strict';
  let compiled = null;
  const encoder = new TextEncoder();

  async function freshModule() {
    compiled = compiled || await WebAssembly.compileStreaming(fetch('trumbel-core.wasm'));
    return TrumbelCore({
      instantiateWasm(imports, done) {
        WebAssembly.instantiate(compiled, imports).then((instance) => done(instance, compiled));
        return {};
      },
    });
  }

  // One action through the module's one call, its line as UTF-8 and its
  // length in bytes (three a UTF-16 unit at most).
  function run(module, line) {
    const room = line.length * 3 + 1;
    const at = module._malloc(room);
    try {
      const { written } = encoder.encodeInto(line, module.HEAPU8.subarray(at, at + room));
      return module.UTF8ToString(module.ccall('trumbel_run', 'number', ['number', 'number'], [at, written]));
    } finally {
      module._free(at);
    }
  }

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
