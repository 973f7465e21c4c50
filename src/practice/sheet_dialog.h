#pragma once

#include <QDialog>
#include <array>

#include "meter/range_table.h"
#include "worksheet/worksheet.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace practice {

// What プリントを作る asks the teacher before it makes a sheet: how many meters a page, which
// instrument (or both, taking turns) and whether the needles stand only on ticks. It is opened
// with open(), never exec(): the browser has no event loop to nest, so the answer comes back as
// a signal. 作る emits chosen() and closes; やめる, Esc and the frame's close only close.
class SheetDialog : public QDialog {
    Q_OBJECT

public:
    // Begins on the instrument under way in the practice, six meters, needles between ticks.
    explicit SheetDialog(const meter::Instrument& instrument, QWidget* parent = nullptr);

    // The sheet the controls describe; the seed is left for the caller to choose.
    worksheet::Options options() const;

    QComboBox* metersBox = nullptr;
    // One button a sheet's choice of instruments: each instrument of kInstruments, then both.
    std::array<QRadioButton*, meter::kInstruments.size() + 1> instrumentButtons{};
    QCheckBox* onTicksBox = nullptr;

signals:
    void chosen(const worksheet::Options& options);
};

}  // namespace practice
