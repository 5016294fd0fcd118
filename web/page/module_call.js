// One action through the module's C interface. The line, and the text that
// goes with it (a paste, a drop, what an input method committed), are
// written as UTF-8 straight into the module's memory, each with its count
// of bytes: a pasted NUL is a character like any other, and a pasted
// megabyte is neither copied on the way nor written out as part of the
// line. The answer, JSON, is read by its length.
const trumbelModuleCall = (() => {
  'use strict';

  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  // UTF-8 takes at most three bytes a UTF-16 unit.
  return function call(module, line, text) {
    const lineRoom = line.length * 3;
    const textRoom = text === undefined ? 0 : text.length * 3;
    const at = module._malloc(lineRoom + textRoom + 1);
    try {
      const into = (part, from, room) => encoder.encodeInto(part, module.HEAPU8.subarray(from, from + room)).written;
      const lineBytes = into(line, at, lineRoom);
      const answer = text === undefined ? module._trumbel_run(at, lineBytes)
        : module._trumbel_run_text(at, lineBytes, at + lineRoom, into(text, at + lineRoom, textRoom));
      return decoder.decode(module.HEAPU8.subarray(answer, answer + module._trumbel_answer_length()));
    } finally {
      module._free(at);
    }
  };
})();
