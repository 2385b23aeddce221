// How many workers the page makes for the program's threads, ready before they are asked
// for: a thread asked for when none is ready gets one only after the main thread has gone
// back to the page, so a main thread that waits for it (a paint joining its helpers) would
// wait for ever. Enough for the threads the program runs at once: a paint uses min(4, cores)
// threads (the caller and its helpers), up to three paints run at once (one on the main
// thread, one in each of the two background batches) beside the background jobs themselves
// (the batches, the board's search, the daily puzzle's); with four a fresh first start was
// seen to run 12 at once. Five to spare. main_web.cpp caps the paints at the same four.
Module['tubesortWorkers'] = (function () {
  var cores = (typeof navigator !== 'undefined' && navigator.hardwareConcurrency) || 4;
  var paint = Math.max(1, Math.min(4, cores));
  return 3 * (paint - 1) + 3 + 5;
})();
