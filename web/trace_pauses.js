// Linked only into the build that traces the program's pauses (WEB_TRACE_PAUSES): at each
// suspension it writes the wasm functions on the stack, innermost first, to the console, once
// for each distinct stack. Those are the functions asyncify must instrument, and nothing else.
(function () {
  const seen = new Set();
  const handleSleep = Asyncify.handleSleep;
  Asyncify.handleSleep = function (startAsync) {
    // A rewind passes here again on its way back down; only the unwind is a new stack.
    if (Asyncify.state === Asyncify.State.Normal) {
      const limit = Error.stackTraceLimit;
      Error.stackTraceLimit = Infinity;
      const stack = new Error().stack;
      Error.stackTraceLimit = limit;
      const frames = Array.from(stack.matchAll(/wasm-function\[(\d+)\]/g), m => m[1]).join(' ');
      if (!seen.has(frames)) {
        seen.add(frames);
        console.log('suspended at ' + frames);
      }
    }
    return handleSleep.call(this, startAsync);
  };
})();
