#pragma once

#include <QLabel>
#include <QPushButton>
#include <array>

#include "controls/control_table.h"
#include "controls/furigana_layout.h"
#include "platform/form.h"
#include "quiz/quiz_model.h"

namespace quiz {

// The menu window's layout: title, photograph, the three range buttons and the quit button.
class MenuLayout : public platform::Form {
    Q_OBJECT

public:
    explicit MenuLayout(platform::Runtime& runtime);

    static constexpr QSize kClientSize{794, 575};

    // ふりがな over every text of the window, or the window exactly as it was without them.
    void setFurigana(bool on);
    bool furigana() const { return furigana_.on(); }

signals:
    // F2 has switched ふりがな on or off here.
    void furiganaSwitched(bool on);

protected:
    controls::ControlSet controls_;
    std::array<QPushButton*, kRangeCount> rangeButtons{};  // index = range_no - 1
    QPushButton* quitButton = nullptr;

private:
    controls::FuriganaLayout furigana_;
};

}  // namespace quiz
