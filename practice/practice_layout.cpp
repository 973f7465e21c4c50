#include "practice/practice_layout.h"

#include <vector>

#include "controls/layout_colours.h"
#include "controls/shared_rows.h"
#include "meter/face.h"

namespace practice {
using namespace controls;
using namespace controls::colours;

namespace {

// The worked reading, a line under another; the third names the ticks highlighted on the dial and
// shares their colour.
constexpr int kWorkedTop = 3480;
constexpr int kWorkedPitch = 330;
constexpr int kTicksLine = 2;

// The instruments to choose from, under the worked reading, beside the keypad's upper rows.
constexpr int kInstrumentTop = 5520;
constexpr int kInstrumentPitch = 480;

// clang-format off
const Control kPractice[] = {
    {.kind = Kind::Label, .name = "Title", .text = "電圧計の読み方　練習", .at = {5880, 120, 4320, 615},
     .font = {20.25, true}, .fore = kYellow, .back = kDarkBlue, .flags = kCentred},
    {.kind = Kind::Button, .name = "Command1", .text = "終　了", .at = {10320, 120, 1455, 495},
     .font = {15.75, true}, .tab = 0},
    {.kind = Kind::Label, .name = "Question", .at = {5880, 840, 5895, 720}, .font = {12},
     .fore = kDarkBlue, .back = kYellow, .flags = kWordWrap},
    {.kind = Kind::Label, .name = "Connection", .at = {5880, 1650, 5895, 390},
     .font = {15.75, true}, .fore = kPaleCyan, .back = kBlack},
    {.kind = Kind::Label, .name = "Verdict", .at = {5880, 2130, 5895, 450}, .font = {18, true},
     .fore = kYellow, .back = kBlack},
    {.kind = Kind::Label, .name = "Explanation", .at = {5880, 2640, 5895, 780}, .font = {12},
     .fore = kYellow, .back = kBlack, .flags = kWordWrap},
    {.kind = Kind::Label, .name = "Summary", .at = {5880, 2640, 5895, 2190}, .font = {12},
     .fore = kWhite, .back = kBlack, .flags = kWordWrap | kHidden},
    {.kind = Kind::Button, .name = "Again", .text = "もう一度", .at = {9600, 2115, 2175, 495},
     .font = {14.25, true}, .tab = 60, .flags = kHidden},
    {.kind = Kind::Label, .name = "Unit", .text = "Ｖ", .at = {10380, 4950, 1200, 615},
     .font = {20.25}, .fore = kWhite, .flags = kTransparent},
    {.kind = Kind::Label, .name = "KeyHint",
     .text = "端子をクリックしてつなぎます。↑↓キーでも選べます。",
     .at = {150, 6540, 5700, 330}, .font = {11.25}, .fore = kLightGrey, .back = kBlack},
};
// clang-format on

Control worked_line(int i) {
    return {.kind = Kind::Label,
            .name = "Worked",
            .index = i,
            .at = {5880, kWorkedTop + kWorkedPitch * i, 5895, kWorkedPitch},
            .font = {12},
            .fore = i == kTicksLine ? kLightCyan : kWhite,
            .back = kBlack};
}

// The meter's captions as the window is created, with the face of `instrument`; showInstrument
// puts another face in their place. The numbers are the meter's print as the quiz window shows
// them, boxes on the black dial, but nothing to type into, nor to reach by Tab. There are as many
// as the face with the most has; a face with fewer leaves the rest hidden.
std::vector<Control> face_rows(const meter::Instrument& instrument) {
    constexpr int kDown = PracticeLayout::kMeterDown;
    constexpr int kNoTab = -1;
    const meter::Face& face = *instrument.face;
    std::vector<Control> rows;
    for (int t = 0; t < meter::kTerminalCount; ++t) {
        rows.push_back(
            face_label("Label4", t, face.captions[static_cast<std::size_t>(t)], kDown, kNoTab));
    }
    rows.push_back(face_label("Label4", meter::kTerminalCount, face.polarity, kDown, kNoTab));
    for (int i = 0; i < PracticeLayout::kFaceNumbers; ++i) {
        const bool shown = i < static_cast<int>(face.numbers.size());
        rows.push_back(face_box(
            "Number", i, shown ? face.numbers[static_cast<std::size_t>(i)] : face.numbers.front(),
            kDown, kNoTab, kDisabled | (shown ? 0u : kHidden)));
    }
    rows.push_back(face_box("Text1", -1, face.unit, kDown, kNoTab, kDisabled));
    rows.push_back(unit_underline(face, kDown));
    rows.push_back(face_label("Label3", -1, face.name, kDown, kNoTab));
    return rows;
}

// Under the instruments: a sheet for the class, of the instrument in the window.
constexpr Twips kPrintAt{5880, kInstrumentTop + kInstrumentPitch * 2, 2175, 495};

Control instrument_button(int i) {
    return {.kind = Kind::Button,
            .name = "Instrument",
            .index = i,
            .text = PracticeLayout::kInstruments[static_cast<std::size_t>(i)]->name,
            .at = {5880, kInstrumentTop + kInstrumentPitch * i, 2175, 495},
            .font = {14.25, true},
            .tab = 61 + i};
}

std::vector<Control> practice_table() {
    std::vector<Control> table(std::begin(kPractice), std::end(kPractice));
    for (int i = 0; i < PracticeLayout::kWorkedLines; ++i) table.push_back(worked_line(i));
    const auto keypad = entry_and_keypad_rows();
    table.insert(table.end(), keypad.begin(), keypad.end());
    const auto captions = record_caption_rows();
    table.insert(table.end(), captions.begin(), captions.end());
    const auto face = face_rows(meter::kVoltmeter);
    table.insert(table.end(), face.begin(), face.end());
    for (int i = 0; i < static_cast<int>(PracticeLayout::kInstruments.size()); ++i) {
        table.push_back(instrument_button(i));
    }
    table.push_back({.kind = Kind::Button,
                     .name = "Print",
                     .text = "プリントを作る",
                     .at = kPrintAt,
                     .font = {12, true},
                     .tab = 63});
    const auto credit = credit_rows();
    table.insert(table.end(), credit.begin(), credit.end());
    const std::vector<Control> records = record_rows();
    table.insert(table.end(), records.begin(), records.end());
    return table;
}

}  // namespace

PracticeLayout::PracticeLayout(platform::Runtime& runtime)
    : Form(runtime, QString::fromUtf8(kPractice[0].text), kClientSize, platform::Frame::Resizable),
      controls_(build(this, practice_table())) {
    quitButton = controls_.get<QPushButton>(u"Command1"_qs);
    // As in the quiz: 終　了 ends the round, so only a click aimed at it may give it the focus.
    quitButton->setFocusPolicy(Qt::ClickFocus);
    nextButton = controls_.get<QPushButton>(u"Command3"_qs);
    enterButton = controls_.get<QPushButton>(u"Command4"_qs);
    againButton = controls_.get<QPushButton>(u"Again"_qs);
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
    meterName = controls_.get<QLabel>(u"Label3"_qs);
    title = controls_.get<QLabel>(u"Title"_qs);
    unit = controls_.get<QLabel>(u"Unit"_qs);
    for (int t = 0; t <= meter::kTerminalCount; ++t)
        faceCaptions[t] = controls_.get<QLabel>(u"Label4"_qs, t);
    for (int i = 0; i < kFaceNumbers; ++i) numbers[i] = controls_.get<QLineEdit>(u"Number"_qs, i);
    unitBox = controls_.get<QLineEdit>(u"Text1"_qs);
    unitUnderline = controls_.get<platform::LineControl>(u"Line1"_qs);
    for (std::size_t i = 0; i < kInstruments.size(); ++i) {
        instrumentButtons[i] = controls_.get<QPushButton>(u"Instrument"_qs, static_cast<int>(i));
        instrumentButtons[i]->setCheckable(true);
        instrumentButtons[i]->setAutoExclusive(true);
    }
    instrumentButtons[0]->setChecked(true);
    printButton = controls_.get<QPushButton>(u"Print"_qs);
}

void PracticeLayout::showInstrument(const meter::Instrument& instrument) {
    const QString name = QString::fromUtf8(instrument.name) + u"の読み方　練習"_qs;
    setWindowTitle(name);
    title->setText(name);
    for (std::size_t i = 0; i < kInstruments.size(); ++i) {
        if (kInstruments[i] == &instrument) instrumentButtons[i]->setChecked(true);
    }
    const meter::Face& face = *instrument.face;
    const auto show = [](QWidget* control, const meter::FaceText& t) {
        control->setGeometry(t.at.translated(0, kMeterDown));
        control->setFont(controls::font({t.points}));
        control->setProperty("text", QString::fromUtf8(t.text));
#if QT_CONFIG(accessibility)
        control->setAccessibleName(QString::fromUtf8(t.text));
#endif
        control->show();
    };
    for (std::size_t t = 0; t < face.captions.size(); ++t) show(faceCaptions[t], face.captions[t]);
    show(faceCaptions[meter::kTerminalCount], face.polarity);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i < face.numbers.size()) {
            show(numbers[i], face.numbers[i]);
        } else {
            numbers[i]->hide();
        }
    }
    show(unitBox, face.unit);
    unitUnderline->setLine(face.underline.translated(0, kMeterDown), face.underline_width);
    show(meterName, face.name);
}

void PracticeLayout::setMark(int question, const QString& mark) {
    show_mark(markBoxes[question], question, mark);
}

}  // namespace practice
