/*
 * Builds the form that asks for a practice sheet and turns its controls into worksheet options.
 * The constructor fills the controls and wires the buttons, so that accepting the dialog reads
 * them through options() and emits chosen(). Rejecting it emits no choice.
 */
#include "practice/sheet_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/control_table.h"

namespace practice {

namespace {

// The grids a page is laid out in, each one full; six leave the divisions largest that fill a
// page, twelve make them small.
constexpr int kMeterChoices[] = {1, 2, 4, 6, 9, 12};
constexpr double kPoints = 10.5;

}  // namespace

SheetDialog::SheetDialog(const meter::Instrument& instrument, QWidget* parent) : QDialog(parent) {
    setObjectName(u"SheetDialog"_qs);
    setWindowTitle(u"練習プリントを作る"_qs);
    setFont(controls::font({kPoints, false}));

    metersBox = new QComboBox;
    metersBox->setObjectName(u"Meters"_qs);
    for (const int n : kMeterChoices) {
        metersBox->addItem(u"%1台"_qs.arg(n), n);
        // Selected as soon as its own item exists: count() - 1 is the item just added, so a
        // default of 6, the fourth choice, gives index 3.
        if (n == worksheet::kDefaultMeters) metersBox->setCurrentIndex(metersBox->count() - 1);
    }
    auto* metersNote = new QLabel(u"12台にすると、目盛りが小さくなります。"_qs);

    auto* instruments = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    for (std::size_t i = 0; i < instrumentButtons.size(); ++i) {
        // The array has one slot more than kInstruments, and the last index means both.
        // kInstruments[i] would be out of range there, so this is tested before each use of it.
        const bool both = i == meter::kInstruments.size();
        auto* button =
            new QRadioButton(both ? u"両方"_qs : QString::fromUtf8(meter::kInstruments[i]->name));
        button->setObjectName(
            u"Instrument_"_qs +
            (both ? u"mixed"_qs : QString::fromLatin1(meter::kInstruments[i]->option_name)));
        // Compared by address: the instrument passed in must be the very object kInstruments
        // points to, as an equal copy would leave no button checked.
        button->setChecked(!both && meter::kInstruments[i] == &instrument);
        group->addButton(button);
        instruments->addWidget(button);
        instrumentButtons[i] = button;
    }

    onTicksBox = new QCheckBox(u"針は目盛りの上だけ"_qs);
    onTicksBox->setObjectName(u"OnTicks"_qs);

    auto* buttons = new QDialogButtonBox;
    QPushButton* make = buttons->addButton(u"作る"_qs, QDialogButtonBox::AcceptRole);
    make->setObjectName(u"Make"_qs);
    make->setDefault(true);
    buttons->addButton(u"やめる"_qs, QDialogButtonBox::RejectRole)->setObjectName(u"Cancel"_qs);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(this, &QDialog::accepted, this, [this] { emit chosen(options()); });

    auto* form = new QFormLayout;
    form->addRow(u"1ページの計器の数"_qs, metersBox);
    form->addRow(QString(), metersNote);
    form->addRow(u"計器"_qs, instruments);
    form->addRow(u"針"_qs, onTicksBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

worksheet::Options SheetDialog::options() const {
    worksheet::Options o;
    o.meters = metersBox->currentData().toInt();
    // Drops any instruments a default Options starts with, so that the checked ones alone are
    // listed.
    o.instruments.clear();
    for (std::size_t i = 0; i < meter::kInstruments.size(); ++i) {
        // The last button counts as a check on each instrument, so it adds them all, in the order
        // of kInstruments.
        if (instrumentButtons[i]->isChecked() || instrumentButtons.back()->isChecked()) {
            o.instruments.push_back(meter::kInstruments[i]);
        }
    }
    o.on_ticks = onTicksBox->isChecked();
    return o;
}

}  // namespace practice
