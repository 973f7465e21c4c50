#pragma once

#include "windows/menu_layout.h"

namespace quiz {

class Program;

// The menu: a range button starts a quiz on its range, 終わり ends the program. Nothing else
// happens on this window.
class Menu : public windows::MenuLayout {
    Q_OBJECT

public:
    explicit Menu(Program& program);

    void Command1_Click(int Index);
    void Command4_Click();

protected:
    void closedFromFrame() override;

private:
    Program& program_;
};

}  // namespace quiz
