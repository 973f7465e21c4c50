#pragma once

#include <functional>

namespace meter {

// Where a drawn needle stands, and how it sweeps, whatever draws it: a meter that paints itself
// afresh with the needle on top, or the quiz's XOR line (FreeNeedle). Each change is reported to
// `moved`, which draws it.
class SweptNeedle {
public:
    using Moved = std::function<void()>;
    using Step = std::function<bool()>;  // a pause; false: stop where you are

    // `zero` is the position of the scale's zero.
    SweptNeedle(double zero, Moved moved);

    // Positions beyond the back stop or the stop are taken as the one or the other.
    void place(double position);
    void remove();
    bool shown() const { return shown_; }
    // For another scale: the needle taken away, to stand next at its zero.
    void rezero(double zero);
    // How far past zero, the other way from full scale, a needle may stand: none on a meter
    // that is only ever driven forwards, some on one whose needle can swing backwards against
    // its stop or rest off zero.
    void setBackStop(double positions);
    // Where it stands, or last stood; zero before it is first placed.
    double position() const { return position_; }
    // Where it stands when placed at `position`: there, or against its back stop or its stop.
    double on_dial(double position) const;

    // Moves toward target(), asked again before every step, one position a step, the last step
    // shorter, with `pause` after every step that did not reach the target. True when it stands
    // at the target; false when a pause said stop: it then stays shown where it is.
    bool sweepTo(const std::function<double()>& target, const Step& pause);

private:
    double zero_;
    double back_ = 0;
    double position_;
    bool shown_ = false;
    Moved moved_;
};

}  // namespace meter
