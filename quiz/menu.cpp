#include "quiz/menu.h"

namespace quiz {

Menu::Menu(platform::Runtime& runtime) : MenuLayout(runtime) {
    for (int i = 0; i < meter::kRangeCount; ++i) {
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    connect(Command4, &QPushButton::clicked, this, &Menu::Command4_Click);
}

void Menu::Command1_Click(int Index) {
    hide();
    emit rangeChosen(Index + 1);
}

void Menu::Command4_Click() { emit endChosen(); }

// Closing the menu through its frame can only mean leaving the program.
void Menu::closedFromFrame() { Command4_Click(); }

}  // namespace quiz
