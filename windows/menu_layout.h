#pragma once

#include <QLabel>
#include <QPushButton>
#include <array>

#include "meter/range_table.h"
#include "platform/form.h"
#include "windows/control_table.h"

namespace windows {

// The menu window's layout: title, photograph, the three range buttons and the quit button.
class MenuLayout : public platform::Form {
    Q_OBJECT

public:
    explicit MenuLayout(platform::Runtime& runtime);

    static constexpr QSize kClientSize{794, 575};

protected:
    ControlSet controls_;
    std::array<QPushButton*, meter::kRangeCount> Command1{};  // index = range_no - 1
    QPushButton* Command4 = nullptr;
};

}  // namespace windows
