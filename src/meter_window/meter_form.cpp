/*
 * Turns a layout's control table into a working window: the constructor looks up the controls by
 * name, puts the meter beneath them and connects the buttons to handlers that a subclass supplies.
 * The other methods change what is shown and leave the round's rules to that subclass. The needle,
 * the light view and the ふりがな layout do not exist yet when the constructor ends; they have to be
 * made before the methods that use them are called.
 */
#include "meter_window/meter_form.h"

#include <QClipboard>
#include <QGuiApplication>

#include "controls/layout_colours.h"
#include "lesson/keypad.h"
#include "meter/textbook.h"

namespace meter_window {
using namespace controls;

Control worked_line(int i, QRect first, double points) {
    // Counted from 0, so this is the third line. With `first` at top 300 and 20 high, it stands at
    // 300 + 20 * 2 = 340.
    constexpr int kTicksLine = 2;
    // The mask on the lit colour drops the alpha byte that rgb() carries at the top, leaving plain
    // red, green and blue.
    return {
        .kind = Kind::Label,
        .name = "Worked",
        .index = i,
        .at = at_px(first.left(), first.top() + first.height() * i, first.width(), first.height()),
        .font = {points},
        .fore = i == kTicksLine ? meter::kDarkMeter.lit.rgb() & 0xFFFFFF : colours::kWhite,
        .back = colours::kBlack};
}

// The controls are built in the initializer list, so the lookups in the body find them already
// there.
MeterForm::MeterForm(platform::Runtime& runtime, const QString& caption, QSize size,
                     const std::vector<Control>& table)
    : Form(runtime, caption, size, platform::Frame::Resizable), controls_(build(this, table)) {
    quitButton = controls_.get<QPushButton>(u"Command1"_qs);
    // As in the quiz: 終　了 ends the round, so it never takes the focus.
    quitButton->setFocusPolicy(Qt::NoFocus);
    nextButton = controls_.get<QPushButton>(u"Command3"_qs);
    enterButton = controls_.get<QPushButton>(u"Command4"_qs);
    againButton = controls_.get<QPushButton>(u"Again"_qs);
    copyButton = controls_.get<QPushButton>(u"Copy"_qs);
    for (int k = 0; k < controls::kKeys; ++k)
        keys[k] = controls_.get<QPushButton>(u"Command2"_qs, k);
    entryBox = controls_.get<QLineEdit>(u"Text8"_qs);
    for (int i = 0; i < lesson::kQuestions; ++i)
        markBoxes[i] = controls_.get<QLineEdit>(u"Text4"_qs, i);
    question = controls_.get<QLabel>(u"Question"_qs);
    connection = controls_.get<QLabel>(u"Connection"_qs);
    verdict = controls_.get<QLabel>(u"Verdict"_qs);
    explanation = controls_.get<QLabel>(u"Explanation"_qs);
    for (int i = 0; i < kWorkedLines; ++i) worked[i] = controls_.get<QLabel>(u"Worked"_qs, i);
    summary = controls_.get<QLabel>(u"Summary"_qs);
    title = controls_.get<QLabel>(u"Title"_qs);
    unit = controls_.get<QLabel>(u"Unit"_qs);
    for (std::size_t i = 0; i < kInstruments.size(); ++i) {
        instrumentButtons[i] = controls_.get<QPushButton>(u"Instrument"_qs, static_cast<int>(i));
        instrumentButtons[i]->setCheckable(true);
        // Checking one instrument unchecks the one before. The light and ふりがな buttons are
        // checkable too but stay out of this group, so they switch on their own.
        instrumentButtons[i]->setAutoExclusive(true);
    }
    instrumentButtons[0]->setChecked(true);
    lightButton = controls_.get<QPushButton>(u"Light"_qs);
    lightButton->setCheckable(true);
    speakButton = controls_.get<QPushButton>(u"Speak"_qs);
    furiganaButton = controls_.get<QPushButton>(u"Furigana"_qs);
    furiganaButton->setCheckable(true);

    meterView = new meter::MeterView(this);
    meterView->setObjectName(u"Meter"_qs);
    meterView->setGeometry(kMeterAt);
    // Created after the table's controls, the meter would otherwise cover those that overlap it
    // and take their clicks.
    meterView->lower();
    // The handlers are pure virtual here. The lambdas call them when a click comes, by which time
    // the subclass is complete; a direct call from this constructor would not reach it.
    connect(quitButton, &QPushButton::clicked, this, [this] { quitClicked(); });
    for (int k = 0; k < controls::kKeys; ++k) {
        connect(keys[k], &QPushButton::clicked, this, [this, k] { keyClicked(k); });
    }
    connect(nextButton, &QPushButton::clicked, this, [this] { nextClicked(); });
    connect(enterButton, &QPushButton::clicked, this, [this] { enterClicked(); });
    connect(againButton, &QPushButton::clicked, this, [this] { againClicked(); });
    connect(copyButton, &QPushButton::clicked, this, [this] { copyClicked(); });
    // The pupil's next keys belong in the entry box, as after every other button.
    connect(lightButton, &QPushButton::clicked, this, [this](bool light) {
        setLightView(light);
        entryBox->setFocus();
    });
    connect(furiganaButton, &QPushButton::clicked, this, [this](bool on) {
        setFurigana(on);
        entryBox->setFocus();
    });
    for (int i = 0; i < static_cast<int>(instrumentButtons.size()); ++i) {
        // Connected to clicked and not to toggled: showMeter() checks a button by code, which must
        // not start a round.
        connect(instrumentButtons[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { instrumentClicked(i); });
    }
    connect(entryBox, &QLineEdit::returnPressed, this, [this] { enterClicked(); });
    summary->setTextFormat(Qt::RichText);
}

void MeterForm::makeNeedle(double zero) {
    needle_ = std::make_unique<meter::SweptNeedle>(zero, [this] {
        // This reads needle_, which is assigned only after the SweptNeedle has been constructed,
        // so the callback relies on not being called during that construction.
        meterView->setNeedle(needle_->shown() ? std::optional(needle_->position()) : std::nullopt);
    });
}

void MeterForm::keyClicked(int key) {
    // Replacing the whole text also puts the cursor at the end and drops a selection.
    entryBox->setText(lesson::keypad::press(entryBox->text(), key));
}

void MeterForm::clearMarking() {
    entryBox->clear();
    verdict->clear();
    explanation->clear();
    for (QLabel* line : worked) line->clear();
}

void MeterForm::askForNumber() {
    // The label is also used for warnings, so the colour is set along with the text.
    set_colour(explanation, QPalette::WindowText, kAdvice);
    ruby::set_marked(explanation, u"読{よ}みを数字{すうじ}で入力{にゅうりょく}してください。"_qs);
}

void MeterForm::copyResult() {
    // The round's stage is not checked here; the caller has to know that the result line is ready.
    QGuiApplication::clipboard()->setText(resultLine_);
    ruby::set_marked(question,
                     u"練習{れんしゅう}が終{お}わりました。結果{けっか}をコピーしました。"_qs);
}

void MeterForm::showMeter(const meter::Instrument& instrument) {
    for (std::size_t i = 0; i < kInstruments.size(); ++i) {
        // Compared by address: a copy of an instrument would appear on the dial but leave the
        // buttons as they were.
        if (kInstruments[i] == &instrument) instrumentButtons[i]->setChecked(true);
    }
    meterView->setInstrument(instrument);
#if QT_CONFIG(accessibility)
    meterView->setAccessibleName(QString::fromUtf8(instrument.name));
#endif
}

bool MeterForm::lightMeter(bool light) {
    // The false return lets a caller skip recolouring controls of its own when nothing changed.
    if (light == lightView_->on()) return false;
    lightView_->show(light);
    meterView->setMeterPalette(light ? meter::kLightMeter : meter::kDarkMeter);
    lightButton->setChecked(light);
    return true;
}

void MeterForm::showFurigana(bool on) {
    furiganaLayout_->set(on);
    furiganaButton->setChecked(on);
    // Read after set(), because the size depends on whether the readings are shown. When it
    // differs, the light view is resized with the window so that it still covers it.
    const QSize size = furiganaLayout_->size();
    if (size == designSize()) return;
    lightView_->resize(size);
    setDesignSize(size);
}

void MeterForm::setMark(int question, const QString& mark) {
    // `question` counts from 0 and is not checked, so it must be below lesson::kQuestions.
    show_mark(markBoxes[question], question, mark);
}

}  // namespace meter_window
