#pragma once

namespace bench {

// Drops the warning the offscreen platform gives each time a window is raised: the trainer raises
// every window it shows, and hundreds of those lines would bury the figures.
void quiet_raise_warning();

}  // namespace bench
