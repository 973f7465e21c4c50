#pragma once

#include "windows/menu_layout.h"

namespace quiz {

// The menu: a range button asks for a quiz on its range, 終わり for the end of the program; the
// owner of the windows decides what follows. Nothing else happens on this window.
class Menu : public windows::MenuLayout {
    Q_OBJECT

public:
    explicit Menu(platform::Runtime& runtime);

    void Command1_Click(int Index);
    void Command4_Click();

signals:
    void rangeChosen(int range_no);
    void endChosen();

protected:
    void closedFromFrame() override;
};

}  // namespace quiz
