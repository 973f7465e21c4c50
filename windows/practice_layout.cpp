#include "windows/practice_layout.h"

#include <vector>

#include "meter/face.h"
#include "windows/layout_colours.h"
#include "windows/shared_rows.h"

namespace windows {
namespace {

using namespace colours;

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

// The meter's places, moved down with it.
Twips twips(const QRect& pixels) { return Twips::of(pixels, PracticeLayout::kMeterDown); }
TwipsPoint twips(QPoint pixels) { return TwipsPoint::of(pixels, PracticeLayout::kMeterDown); }

Control face_label(const char* name, int index, const meter::FaceText& t) {
    return {.kind = Kind::Label,
            .name = name,
            .index = index,
            .text = t.text,
            .at = twips(t.at),
            .font = {t.points},
            .fore = kWhite,
            .flags = kTransparent};
}

// The numbers are the meter's print as the quiz window shows them, boxes on the black dial, but
// nothing to type into, nor to reach by Tab. There are as many as the face with the most has; a
// face with fewer leaves the rest hidden.
Control face_number(int index, const meter::FaceText& t, bool shown) {
    return {.kind = Kind::TextBox,
            .name = "Number",
            .index = index,
            .text = t.text,
            .at = twips(t.at),
            .font = {t.points},
            .fore = kWhite,
            .back = kBlack,
            .flags = kFrameless | kDisabled | (shown ? 0u : kHidden)};
}

// The meter's captions as the window is created, with the face of `instrument`; showFace puts
// another face in their place.
std::vector<Control> face_rows(const meter::Instrument& instrument) {
    const meter::Face& face = meter::face(instrument);
    std::vector<Control> rows;
    for (int t = 0; t < meter::kTerminalCount; ++t) {
        rows.push_back(face_label("Label4", t, face.captions[static_cast<std::size_t>(t)]));
    }
    rows.push_back(face_label("Label4", meter::kTerminalCount, face.polarity));
    for (int i = 0; i < PracticeLayout::kFaceNumbers; ++i) {
        const bool shown = i < static_cast<int>(face.numbers.size());
        rows.push_back(face_number(
            i, shown ? face.numbers[static_cast<std::size_t>(i)] : face.numbers.front(), shown));
    }
    rows.push_back({.kind = Kind::TextBox,
                    .name = "Text1",
                    .text = face.unit.text,
                    .at = twips(face.unit.at),
                    .font = {face.unit.points},
                    .fore = kWhite,
                    .back = kBlack,
                    .flags = kFrameless | kDisabled});
    rows.push_back({.kind = Kind::Line,
                    .name = "Line1",
                    .fore = kWhite,
                    .from = twips(face.underline.p1()),
                    .to = twips(face.underline.p2()),
                    .thickness = face.underline_width,
                    .accessible = "単位の下線"});
    rows.push_back(face_label("Label3", -1, face.name));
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
    Command1 = controls_.get<QPushButton>(u"Command1"_qs);
    // As in the quiz: 終　了 ends the round, so only a click aimed at it may give it the focus.
    Command1->setFocusPolicy(Qt::ClickFocus);
    Command3 = controls_.get<QPushButton>(u"Command3"_qs);
    Command4 = controls_.get<QPushButton>(u"Command4"_qs);
    again = controls_.get<QPushButton>(u"Again"_qs);
    for (int k = 0; k < kKeys; ++k) Command2[k] = controls_.get<QPushButton>(u"Command2"_qs, k);
    Text8 = controls_.get<QLineEdit>(u"Text8"_qs);
    for (int i = 0; i < quiz::kQuestions; ++i) Text4[i] = controls_.get<QLineEdit>(u"Text4"_qs, i);
    question = controls_.get<QLabel>(u"Question"_qs);
    connection = controls_.get<QLabel>(u"Connection"_qs);
    verdict = controls_.get<QLabel>(u"Verdict"_qs);
    explanation = controls_.get<QLabel>(u"Explanation"_qs);
    for (int i = 0; i < kWorkedLines; ++i) worked[i] = controls_.get<QLabel>(u"Worked"_qs, i);
    summary = controls_.get<QLabel>(u"Summary"_qs);
    Label3 = controls_.get<QLabel>(u"Label3"_qs);
    title = controls_.get<QLabel>(u"Title"_qs);
    unit = controls_.get<QLabel>(u"Unit"_qs);
    for (int t = 0; t <= meter::kTerminalCount; ++t)
        Label4[t] = controls_.get<QLabel>(u"Label4"_qs, t);
    for (int i = 0; i < kFaceNumbers; ++i) numbers[i] = controls_.get<QLineEdit>(u"Number"_qs, i);
    Text1 = controls_.get<QLineEdit>(u"Text1"_qs);
    Line1 = controls_.get<platform::LineControl>(u"Line1"_qs);
    for (std::size_t i = 0; i < kInstruments.size(); ++i) {
        instruments[i] = controls_.get<QPushButton>(u"Instrument"_qs, static_cast<int>(i));
        instruments[i]->setCheckable(true);
        instruments[i]->setAutoExclusive(true);
    }
    instruments[0]->setChecked(true);
    print = controls_.get<QPushButton>(u"Print"_qs);
}

void PracticeLayout::showInstrument(const meter::Instrument& instrument) {
    const QString name = QString::fromUtf8(instrument.name) + u"の読み方　練習"_qs;
    setWindowTitle(name);
    title->setText(name);
    for (std::size_t i = 0; i < kInstruments.size(); ++i) {
        if (kInstruments[i] == &instrument) instruments[i]->setChecked(true);
    }
    const meter::Face& face = meter::face(instrument);
    const auto show = [](QWidget* control, const meter::FaceText& t) {
        control->setGeometry(t.at.translated(0, kMeterDown));
        control->setFont(windows::font({t.points}));
        control->setProperty("text", QString::fromUtf8(t.text));
#if QT_CONFIG(accessibility)
        control->setAccessibleName(QString::fromUtf8(t.text));
#endif
        control->show();
    };
    for (std::size_t t = 0; t < face.captions.size(); ++t) show(Label4[t], face.captions[t]);
    show(Label4[meter::kTerminalCount], face.polarity);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i < face.numbers.size()) {
            show(numbers[i], face.numbers[i]);
        } else {
            numbers[i]->hide();
        }
    }
    show(Text1, face.unit);
    Line1->setLine(face.underline.translated(0, kMeterDown), face.underline_width);
    show(Label3, face.name);
}

void PracticeLayout::setMark(int question_no, const QString& mark) {
    show_mark(Text4[question_no], question_no, mark);
}

}  // namespace windows
