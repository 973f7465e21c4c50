#include "quiz/menu.h"

namespace quiz {

Menu::Menu(platform::Runtime& runtime) : MenuLayout(runtime) {
    for (int i = 0; i < kRangeCount; ++i) {
        connect(rangeButtons[i], &QPushButton::clicked, this, [this, i] { rangeClicked(i); });
    }
    connect(quitButton, &QPushButton::clicked, this, &Menu::quitClicked);
}

void Menu::rangeClicked(int index) {
    hide();
    emit rangeChosen(index + 1);
}

void Menu::quitClicked() { emit endChosen(); }

// Closing the menu through its frame can only mean leaving the program.
void Menu::closedFromFrame() { quitClicked(); }

}  // namespace quiz
