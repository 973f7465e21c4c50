#include "practice/practice_window.h"

#include <QtWidgets/qtwidgets-config.h>
#if QT_CONFIG(filedialog)
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>
#endif

#include "controls/ruby_label.h"
#include "platform/download.h"
#include "practice/practice_result.h"
#include "practice/sheet_dialog.h"
#include "worksheet/worksheet.h"

namespace practice {

namespace {

constexpr int kCountsPixels = 20;  // the line of ○, △ and × counts in the round's summary
constexpr int kLinesPixels = 14;   // its lines under them

// What the question has the pupil measure: a voltmeter stands across the battery, an ammeter in
// the circuit, where the current flows.
QString what_is_measured(const Instrument& instrument) {
    return instrument.kind == meter::InstrumentKind::Voltmeter
               ? u"電池{でんち}の電圧{でんあつ}をはかります。"_qs
               : u"回路{かいろ}に流{なが}れる電流{でんりゅう}をはかります。"_qs;
}

// Saved where the teacher says, or in the browser, which has no folders to save into, handed
// to it as a download.
void save_sheet(QWidget* window, const worksheet::Options& options) {
    QStringList names;
    for (const Instrument* instrument : options.instruments)
        names << QString::fromUtf8(instrument->name);
    // The seed in the name keeps one sheet from being saved over another.
    const QString name = u"練習プリント_%1_%2.pdf"_qs.arg(names.join(u'・')).arg(options.seed);
#if !QT_CONFIG(filedialog)
    // The browser build leaves Qt's file dialog out.
    Q_UNUSED(window);
    platform::download(name, worksheet::pdf(options), "application/pdf");
#else
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(
        window, u"練習プリントの保存"_qs, QDir(folder).filePath(name), u"PDF (*.pdf)"_qs);
    if (!path.isEmpty()) {
        if (const QString error = worksheet::save(options, path); !error.isEmpty()) {
            QMessageBox::warning(window, u"練習プリント"_qs, error);
        }
    }
#endif
}

}  // namespace

PracticeWindow::PracticeWindow(platform::Runtime& runtime, PracticeModel& model)
    : PracticeLayout(runtime, model), model_(model) {
    connect(printButton, &QPushButton::clicked, this, &PracticeWindow::printClicked);
    connect(wiringButton, &QPushButton::clicked, this,
            [this] { emit wiringAsked(model_.instrument()); });
    showIdle();
}

void PracticeWindow::showQuestion() {
    verdict->clear();
    for (QLabel* line : worked) line->clear();
    ruby::set_marked(terminalLabel, terminalLine());
    if (model_.connected() == 0) {
        ruby::set_marked(question,
                         questionPrefix() + what_is_measured(model_.instrument()) +
                             u"まず、いちばん大{おお}きい－端子{たんし}につなぎましょう。"_qs);
        explanation->clear();
        return;
    }
    showNeedleAtRest(QString());
}

std::optional<results::Result> PracticeWindow::result(int day) const {
    return result_of(model_, day);
}

// The kinds of mistake two to a row, the unnamed ones last.
PracticeWindow::SummaryText PracticeWindow::summaryText() const {
    const PracticeModel::Summary s = model_.summary();
    const QStringList kinds = mistake_kinds(s);
    return {kCountsPixels,
            kLinesPixels,
            {{u"振{ふ}り切{き}れた問題{もんだい}（端子{たんし}の選{えら}びまちがい）：%1問{もん}\n"
              "いちばん大{おお}きい－端子{たんし}から始{はじ}めなかった問題{もんだい}：%2問{もん}\n"
              "まちがいの種類{しゅるい}：%3"_qs.arg(s.overflowed)
                  .arg(s.not_largest_first)
                  .arg(kinds.isEmpty() ? u"なし"_qs : QString()),
              kinds}}};
}

// The sheet has a seed of its own, so the round's questions, drawn from the program's random
// source, are the same whether or not a sheet was made meanwhile. The dialog answers by a
// signal, as the browser needs; cancelled, it makes nothing.
void PracticeWindow::printClicked() {
    auto* dialog = new SheetDialog(model_.instrument(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &SheetDialog::chosen, this, [this](worksheet::Options options) {
        options.seed = worksheet::chosen_seed();
        save_sheet(this, options);
        // The pupil's next keys belong in the entry box, as after every other button.
        entryBox->setFocus();
    });
    connect(dialog, &QDialog::rejected, this, [this] { entryBox->setFocus(); });
    dialog->open();
}

}  // namespace practice
