#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <optional>

#include "practice/sheet_dialog.h"

using practice::SheetDialog;

// The dialog as a teacher uses it, opened as the practice opens it: the choices clicked, the
// sheet they describe, and what each way of closing the dialog leaves behind.
class TestSheetDialog : public QObject {
    Q_OBJECT

private slots:
    void begins_on_the_instrument_under_way_data();
    void begins_on_the_instrument_under_way();
    void choices_reach_the_options_data();
    void choices_reach_the_options();
    void ways_to_close_data();
    void ways_to_close();
};

namespace {

using Instruments = worksheet::Instruments;

// The dialog opened, with every sheet it asks for recorded.
struct Opened {
    SheetDialog dialog;
    std::vector<worksheet::Options> chosen;

    explicit Opened(const meter::Instrument& instrument) : dialog(instrument) {
        QObject::connect(&dialog, &SheetDialog::chosen,
                         [this](const worksheet::Options& o) { chosen.push_back(o); });
        dialog.open();
        QCoreApplication::processEvents();
    }
    template <typename T = QPushButton>
    T* control(const QString& name) {
        T* widget = dialog.findChild<T*>(name);
        if (!widget) qFatal("no control %s", qPrintable(name));
        return widget;
    }
    void click(const QString& name) {
        QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
};

}  // namespace

void TestSheetDialog::begins_on_the_instrument_under_way_data() {
    QTest::addColumn<const meter::Instrument*>("instrument");
    QTest::addColumn<QString>("checked");
    QTest::newRow("voltmeter") << &meter::kVoltmeter << u"Instrument_voltmeter"_qs;
    QTest::newRow("ammeter") << &meter::kAmmeter << u"Instrument_ammeter"_qs;
}

// Made at once, it is the sheet a teacher gets from the command line by naming only the
// instrument: six meters, needles between ticks.
void TestSheetDialog::begins_on_the_instrument_under_way() {
    QFETCH(const meter::Instrument*, instrument);
    QFETCH(QString, checked);
    Opened opened(*instrument);
    QVERIFY(opened.dialog.isVisible());
    QVERIFY(opened.control<QRadioButton>(checked)->isChecked());
    opened.click(u"Make"_qs);
    QCOMPARE(opened.chosen.size(), std::size_t{1});
    const worksheet::Options& o = opened.chosen.front();
    QCOMPARE(o.meters, 6);
    QCOMPARE(o.instruments, Instruments{instrument});
    QCOMPARE(o.on_ticks, false);
}

void TestSheetDialog::choices_reach_the_options_data() {
    QTest::addColumn<const meter::Instrument*>("under_way");
    QTest::addColumn<int>("meters");
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<bool>("on_ticks");
    QTest::addColumn<Instruments>("instruments");

    QTest::newRow("twelve ammeters on ticks, from the voltmeter")
        << &meter::kVoltmeter << 12 << u"Instrument_ammeter"_qs << true
        << Instruments{&meter::kAmmeter};
    QTest::newRow("four of both, from the ammeter")
        << &meter::kAmmeter << 4 << u"Instrument_mixed"_qs << false
        << Instruments{&meter::kVoltmeter, &meter::kAmmeter};
    QTest::newRow("one voltmeter, from the ammeter")
        << &meter::kAmmeter << 1 << u"Instrument_voltmeter"_qs << false
        << Instruments{&meter::kVoltmeter};
    QTest::newRow("nine of both on ticks")
        << &meter::kVoltmeter << 9 << u"Instrument_mixed"_qs << true
        << Instruments{&meter::kVoltmeter, &meter::kAmmeter};
}

// What is chosen is what is made: mixed is both instruments in the order the command line's
// mixed takes them, so that the key's command makes the same sheet.
void TestSheetDialog::choices_reach_the_options() {
    QFETCH(const meter::Instrument*, under_way);
    QFETCH(int, meters);
    QFETCH(QString, instrument);
    QFETCH(bool, on_ticks);
    QFETCH(Instruments, instruments);
    Opened opened(*under_way);
    auto* box = opened.control<QComboBox>(u"Meters"_qs);
    const int index = box->findData(meters);
    QVERIFY(index >= 0);
    box->setCurrentIndex(index);
    opened.click(instrument);
    if (on_ticks) opened.click(u"OnTicks"_qs);
    opened.click(u"Make"_qs);

    QCOMPARE(opened.chosen.size(), std::size_t{1});
    const worksheet::Options& o = opened.chosen.front();
    QCOMPARE(o.meters, meters);
    QCOMPARE(o.instruments, instruments);
    QCOMPARE(o.instruments,
             *worksheet::parse_instruments(worksheet::instruments_name(instruments)));
    QCOMPARE(o.on_ticks, on_ticks);
    QVERIFY(!opened.dialog.isVisible());
}

void TestSheetDialog::ways_to_close_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("made");
    QTest::newRow("作る") << u"Make"_qs << true;
    QTest::newRow("Return, for the default 作る") << u"Return"_qs << true;
    QTest::newRow("やめる") << u"Cancel"_qs << false;
    QTest::newRow("Esc") << u"Escape"_qs << false;
    QTest::newRow("the frame's close") << u"close"_qs << false;
}

// Only 作る asks for a sheet, and once; every way closes the dialog.
void TestSheetDialog::ways_to_close() {
    QFETCH(QString, way);
    QFETCH(bool, made);
    Opened opened(meter::kVoltmeter);
    opened.click(u"OnTicks"_qs);  // a choice made, then given up
    if (way == u"Return"_qs) {
        QTest::keyClick(&opened.dialog, Qt::Key_Return);
    } else if (way == u"Escape"_qs) {
        QTest::keyClick(&opened.dialog, Qt::Key_Escape);
    } else if (way == u"close"_qs) {
        opened.dialog.close();
    } else {
        opened.click(way);
    }
    QCoreApplication::processEvents();
    QCOMPARE(opened.chosen.size(), made ? std::size_t{1} : std::size_t{0});
    QVERIFY(!opened.dialog.isVisible());
    QCOMPARE(opened.dialog.result(), made ? QDialog::Accepted : QDialog::Rejected);
}

QTEST_MAIN(TestSheetDialog)
#include "tst_sheet_dialog.moc"
