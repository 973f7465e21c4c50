#pragma once

#include "platform/pause.h"

namespace bench {

// A pause that never sleeps: it handles events in a tight loop until the clock says the time is
// up. It is what the trainer's own pause is measured against, not something to ship.
class BusyPause : public platform::Pause {
public:
    void wait(std::chrono::milliseconds at_least, const std::function<bool()>& stop) override;
};

}  // namespace bench
