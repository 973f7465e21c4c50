#pragma once

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "quiz/menu.h"
#include "quiz/quiz_program.h"
#include "quiz/quiz_window.h"
#include "test_runtime.h"

// A whole program with scripted needle positions and zero-length pauses, driven by clicks.
struct QuizFixture {
    TestRuntime rt;
    quiz::QuizProgram program{rt};

    explicit QuizFixture(std::vector<float> values = {value_for_position(15)})
        : rt(std::move(values)) {
        program.start();
    }

    quiz::QuizWindow& form() { return program.quizWindow(); }
    quiz::QuizModel& model() { return program.model(); }

    template <typename T = QPushButton>
    static T* control(const QWidget& window, const QString& name) {
        T* widget = window.findChild<T*>(name);
        if (!widget) qFatal("no control %s", qPrintable(name));
        return widget;
    }
    QPushButton* menuButton(const QString& name) { return control(program.menu(), name); }
    QPushButton* quizButton(const QString& name) { return control(form(), name); }
    QLineEdit* box(const QString& name) { return control<QLineEdit>(form(), name); }
    QLabel* label(const QString& name) { return control<QLabel>(form(), name); }

    // Clicks like a pupil and lets the event loop run what the click started.
    static void click(QPushButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    void startQuiz(int range_no) {
        click(menuButton(u"Command1_"_qs + QString::number(range_no - 1)));
    }
};
