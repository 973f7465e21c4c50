#pragma once

class QWidget;

namespace bench {

// Once `window` has been painted for the first time, writes the ready line with this process's
// memory on standard output and ends the application. The benchmark that started the process
// times it up to that line.
void report_first_paint(QWidget& window);

// Drops the warning the offscreen platform gives each time a window is raised: the trainer raises
// every window it shows, and hundreds of those lines would bury the figures.
void quiet_raise_warning();

}  // namespace bench
