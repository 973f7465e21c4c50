#pragma once

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <cmath>
#include <deque>

#include "meter/geometry.h"
#include "test_runtime.h"
#include "wiring/wiring_program.h"
#include "wiring/wiring_window.h"

// The connection practice on its window with the circuits a test chooses, played by clicks as
// a pupil plays it, with pauses of no length.
namespace wiring_fixture {

using circuit::Shape;
using wiring::Task;

// Element numbers as make_circuit lays its circuits out.
constexpr int kSingleBulb = 4, kSingleBefore = 3, kSingleAfter = 5;
constexpr int kParallelA = 5, kParallelWireB = 7, kParallelMain = 10;
constexpr int kSwitchBefore = 2, kSwitchAfter = 3;

inline Task task(Shape shape, bool ammeter, int part, int rest = 0) {
    circuit::Source cell;
    if (shape == Shape::Parallel) cell = {circuit::SourceKind::PowerSupply, 6, 0.05};
    Task t;
    t.circuit = circuit::make_circuit(shape, cell,
                                      {{circuit::PartKind::Bulb, u"豆電球A"_qs, 10},
                                       {circuit::PartKind::Resistor, u"抵抗器B"_qs, 20}});
    t.question = {ammeter ? circuit::Quantity::Current : circuit::Quantity::Voltage, part};
    t.rest_tenths = rest;
    return t;
}

struct Fixture {
    TestRuntime rt;
    std::deque<Task> tasks;
    wiring::WiringProgram program;

    Fixture(const meter::Instrument& instrument, std::deque<Task> questions)
        : tasks(std::move(questions)),
          program(rt, instrument, wiring::WiringProgram::Leaving::EndsProgram,
                  [this](const meter::Instrument&, platform::RandomSource&) {
                      Task t = tasks.front();
                      if (tasks.size() > 1) tasks.pop_front();
                      return t;
                  }) {
        program.start();
        QCoreApplication::processEvents();
    }

    wiring::WiringWindow& window() { return program.window(); }
    wiring::WiringModel& model() { return program.model(); }
    const circuit::Circuit& shown() { return *program.window().circuitView().scene().circuit; }

    template <typename T = QWidget>
    T* control(const QString& name) {
        T* widget = window().findChild<T*>(name);
        if (!widget) qFatal("no control %s", qPrintable(name));
        return widget;
    }
    QString text(const QString& name) { return control<QLabel>(name)->text(); }
    void click(const QString& name) {
        QTest::mouseClick(control(name), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // A click on the circuit at a point of its drawing.
    void at(QPointF point) {
        wiring::DiagramView& view = window().circuitView();
        QTest::mouseClick(&view, Qt::LeftButton, {}, view.toWidget().map(point).toPoint());
        QCoreApplication::processEvents();
    }
    void wire(int element) {
        const auto path = circuit::wire_path(shown(), element);
        // Halfway along its first run: clear of the points at its ends.
        at((path[0] + path[1]) / 2);
    }
    void across(circuit::Node first, circuit::Node second) {
        at(circuit::node_point(shown(), first));
        at(circuit::node_point(shown(), second));
    }
    // Which end of the meter the pupil makes its +: 0 the first end offered, 1 the other.
    void plus_at(int end) { at(circuit::meter_ends(shown(), model().pending()->placement)[end]); }
    void terminal(int range_no) {
        click(u"Terminal_"_qs + QString::number(model().instrument().range(range_no).slot));
    }
    void screw(int tenths) {
        QWidget* s = control(u"Screw"_qs);
        for (int i = 0; i < std::abs(tenths); ++i) {
            QTest::mouseClick(s, Qt::LeftButton, {},
                              QPoint(tenths < 0 ? 4 : s->width() - 4, s->height() / 2));
        }
    }
    void flip() { click(u"Switch"_qs); }
    void enter(const QString& text) {
        control<QLineEdit>(u"Text8"_qs)->setText(text);
        click(u"Command4"_qs);
    }
    // The reading of the needle as it stands, written to a tenth.
    QString reading() {
        const auto& instrument = model().instrument();
        const int r = model().connected();
        const double zero = instrument.zero_position;
        const double divisions =
            (zero - window().needle()->position()) / instrument.positions_per_division;
        const auto quanta = std::llround(divisions * reading::division_quanta(instrument, r));
        return reading::format_reading(instrument,
                                       reading::work_reading(instrument, quanta, r).reading, r);
    }
    QString mark(int q) { return control<QLineEdit>(u"Text4_"_qs + QString::number(q))->text(); }
};

}  // namespace wiring_fixture
