#include "quiz/menu.h"

#include "platform/runtime.h"
#include "quiz/form2.h"
#include "quiz/program.h"

namespace quiz {

Menu::Menu(Program& program) : MenuLayout(program.runtime()), program_(program) {
    for (int i = 0; i < meter::kRangeCount; ++i) {
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    connect(Command4, &QPushButton::clicked, this, &Menu::Command4_Click);
}

void Menu::Command1_Click(int Index) {
    program_.model().choose(Index + 1);
    Hide();
    program_.form2().Show();
}

void Menu::Command4_Click() { runtime().end(); }

// Closing the menu through its frame can only mean leaving the program.
void Menu::closedFromFrame() { Command4_Click(); }

}  // namespace quiz
