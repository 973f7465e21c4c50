// Linked only into the build that traces the program's pauses (WEB_TRACE_PAUSES): at each
// suspension it writes the wasm functions on the stack, innermost first, to the console. Those
// are the functions asyncify must instrument, and nothing else. Each is written at every pause,
// not once, for the browser's log is not sure to hand over every line; and each is kept in the
// page as well (voltmeterPauseStacks), where the test reads it before it leaves the page.
(function () {
  const kept = (globalThis.voltmeterPauseStacks = globalThis.voltmeterPauseStacks || []);
  const handleSleep = Asyncify.handleSleep;
  Asyncify.handleSleep = function (startAsync) {
    // A rewind passes here again on its way back down; only the unwind is a new stack.
    if (Asyncify.state === Asyncify.State.Normal) {
      const limit = Error.stackTraceLimit;
      Error.stackTraceLimit = Infinity;
      const stack = new Error().stack;
      Error.stackTraceLimit = limit;
      const frames = Array.from(stack.matchAll(/wasm-function\[(\d+)\]/g), m => m[1]).join(' ');
      console.log('suspended at ' + frames);
      if (!kept.includes(frames)) kept.push(frames);
    }
    return handleSleep.call(this, startAsync);
  };
})();
