#pragma once

#include "quiz/menu_layout.h"

namespace quiz {

// The menu: a range button asks for a quiz on its range, 終わり for the end of the program; the
// owner of the windows decides what follows. Nothing else happens on this window.
class Menu : public MenuLayout {
    Q_OBJECT

public:
    explicit Menu(platform::Runtime& runtime);

    void rangeClicked(int index);
    void quitClicked();

signals:
    void rangeChosen(int range_no);
    void endChosen();

protected:
    void closedFromFrame() override;
};

}  // namespace quiz
