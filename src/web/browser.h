#pragma once

#include <QString>
#include <memory>

#include "platform/pause.h"
#include "platform/random_source.h"

namespace web {

// What the program does differently in a browser page, where there are no system fonts, no
// translations on disk, no desktop to centre a window on and no way for a page to close itself.

// With `?test` in the page's address the program also writes to the console where each window
// and control is shown (a window with its scale, each time it is fitted to the page; a control
// with whether it is a button), how long each pause took, what each text box holds whenever it
// changes, which control has the focus and how much of a window each painting covers: what the
// browser test clicks, types and measures.

// Gives the program the face and Qt's Japanese texts that the build carries, and tells the page
// when the first window has been painted, so that it can take its progress indicator away. Keeps
// the page's focus where the program's typing goes, and brings an input method's text to it.
// Reads aloud with the page's Japanese voice, where it has one.
void prepare();

// The pause of the page: the steady one, timed in the test mode.
std::unique_ptr<platform::Pause> pause();

// The questions' chance: from the clock, or in the test mode from `seed` in the page's address
// where it is given, so that a test plays the same questions on every run.
std::unique_ptr<platform::RandomSource> random();

// The page's address is the program's command line (?practice&instrument=ammeter is --practice
// --instrument ammeter), and the page knows nothing of what it means: the program tells it.

// Tells the page that a practice has opened, by its window's title: the page takes the title as
// its own, and its end page offers the plain start.
void practising(const QString& title);

// Tells the page why the program does not follow its address, in the program's words, for the
// page to show in place of the program.
void refused(const QString& message);

// What ending the program leaves behind: the page says that the trainer has ended and offers to
// start it again.
void ended();

}  // namespace web
