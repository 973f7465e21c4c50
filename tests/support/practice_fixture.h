#pragma once

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <utility>
#include <vector>

#include "marking/marking.h"
#include "meter/geometry.h"
#include "meter/range_table.h"
#include "platform/hot_spot.h"
#include "practice/practice_program.h"
#include "practice/practice_window.h"
#include "test_runtime.h"

// The random numbers that make the practice draw `voltages` on `instrument`, one question after
// another.
inline std::vector<float> values_for_voltages(
    std::initializer_list<reading::Quanta> voltages,
    const meter::Instrument& instrument = meter::kVoltmeter) {
    std::vector<float> values;
    for (const reading::Quanta v : voltages) {
        const std::array<float, 2> pair = reading::values_drawing(instrument, v);
        values.insert(values.end(), pair.begin(), pair.end());
    }
    return values;
}

// The practice opened on its own, as --practice opens it (on the voltmeter, or as
// --instrument chooses), with scripted voltages and pauses of no length, driven by clicks.
struct PracticeFixture {
    TestRuntime rt;
    practice::PracticeProgram program;

    explicit PracticeFixture(std::initializer_list<reading::Quanta> voltages,
                             const meter::Instrument& instrument = meter::kVoltmeter)
        : PracticeFixture(Scripted{values_for_voltages(voltages, instrument)}, instrument) {}
    // The random numbers themselves, two a question, from their start again when they run out.
    struct Scripted {
        std::vector<float> values;
    };
    explicit PracticeFixture(Scripted random,
                             const meter::Instrument& instrument = meter::kVoltmeter)
        : rt(std::move(random.values)), program(rt, instrument) {
        program.start();
        QCoreApplication::processEvents();
    }

    practice::PracticeWindow& window() { return program.window(); }
    practice::PracticeModel& model() { return program.model(); }

    template <typename T = QPushButton>
    T* control(const QString& name) {
        T* widget = window().findChild<T*>(name);
        if (!widget) qFatal("no control %s", qPrintable(name));
        return widget;
    }
    QString text(const QString& label) { return control<QLabel>(label)->text(); }
    QString mark(int question) {
        return control<QLineEdit>(u"Text4_"_qs + QString::number(question))->text();
    }

    static void click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    void click(const QString& name) { click(control<QAbstractButton>(name)); }
    // Connects the terminal of `range_no` of the instrument under way as a pupil does, with a
    // click on it.
    void connect(int range_no) {
        click(u"Terminal_"_qs + QString::number(model().instrument().range(range_no).slot));
    }
    // Keys `text` into the entry box on the keypad and enters it.
    void enter(const QString& text) {
        click(u"Command2_10"_qs);  // クリア
        for (const QChar c : text) {
            click(c == u'.' ? u"Command2_11"_qs : u"Command2_"_qs + c);
        }
        click(u"Command4"_qs);
    }
};
