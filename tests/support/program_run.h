#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A program run from a test as a teacher runs it from a terminal, and what it did.
struct ProgramRun {
    int code = -1;  // also for a crash, such as Qt's abort without a display, or no end in time
    bool finished = false;
    QString out;
    QString err;
};

inline QProcessEnvironment offscreen_environment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
    return env;
}

// `input` is what the program reads on its standard input, which is then closed; `folder` its
// working folder, the test's own when empty.
inline ProgramRun run_program(const QString& program, const QStringList& args,
                              const QProcessEnvironment& env = offscreen_environment(),
                              const QString& folder = {}, int wait_ms = 60000,
                              const QByteArray& input = {}) {
    QProcess p;
    p.setProcessEnvironment(env);
    if (!folder.isEmpty()) p.setWorkingDirectory(folder);
    p.start(program, args);
    if (p.waitForStarted()) {
        p.write(input);
        p.closeWriteChannel();
    }
    ProgramRun r;
    r.finished = p.waitForFinished(wait_ms);
    if (!r.finished) {
        p.kill();
        p.waitForFinished();
    }
    r.code = r.finished && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

#ifdef VOLTMETER_TRAINER
// The program this test was built beside.
inline ProgramRun run_trainer(const QStringList& args,
                              const QProcessEnvironment& env = offscreen_environment(),
                              const QString& folder = {}, int wait_ms = 60000,
                              const QByteArray& input = {}) {
    return run_program(QStringLiteral(VOLTMETER_TRAINER), args, env, folder, wait_ms, input);
}
#endif

// One page of a PDF as poppler's pdftotext lays it out (poppler-utils).
inline QString pdf_page_text(const QString& pdf, int page) {
    const QString n = QString::number(page);
    return run_program(u"pdftotext"_qs, {u"-layout"_qs, u"-f"_qs, n, u"-l"_qs, n, pdf, u"-"_qs})
        .out;
}
