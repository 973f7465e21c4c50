#include "quiz/quiz_layout.h"

#include <QShortcut>
#include <map>
#include <string>
#include <vector>

#include "controls/layout_colours.h"
#include "controls/ruby.h"
#include "controls/shared_rows.h"
#include "meter/face.h"

namespace quiz {
using namespace controls;
using namespace controls::colours;

namespace {

// The kana a science teacher gives the words that come from the shared tables; the meter's
// name takes those its instrument's row gives it.
constexpr ruby::Word kWords[] = {
    {u"接続", u"せつぞく"},
    {u"正解", u"せいかい"},
};

}  // namespace

QString with_furigana(const QString& plain) {
    static const std::vector<ruby::Run> kName =
        ruby::parse(QString::fromUtf8(kInstrument.marked_name));
    return ruby::mark_words(ruby::mark_words(plain, kWords), kName);
}

namespace {

// clang-format off
const Control kHeader[] = {
    // Header and question
    {.kind = Kind::Label, .name = "Label11", .text = "電圧計{でんあつけい}の読{よ}み方{かた}", .at = {6480, 120, 3615, 615},
     .font = {24, true}, .fore = kYellow, .back = kDarkBlue, .tab = 47, .flags = kCentred},
    {.kind = Kind::Button, .name = "Command1", .text = "終{しゅう}　了{りょう}", .at = {10320, 120, 1455, 495},
     .font = {15.75, true}, .tab = 0},
    // A current flows through the meter; a voltage is measured, so the question says so.
    {.kind = Kind::TextBox, .name = "Text5", .text = "測っている電圧は、どれだけですか？",
     .at = {5880, 840, 5895, 495}, .font = {18}, .fore = kDarkBlue, .back = kYellow, .tab = 3,
     .flags = kDisabled},
};
// The range labels come next, one for each range of the range table.
const Control kScoreAndAnswer[] = {
    // Score
    {.kind = Kind::Label, .name = "Label7", .text = "得点{とくてん}　　　　　　点{てん}", .at = {9000, 1440, 2775, 495},
     .font = {18, true}, .fore = kPaleCyan, .back = kBlack, .tab = 26},
    {.kind = Kind::TextBox, .name = "Text7", .at = {9960, 1320, 1215, 615}, .font = {18}, .tab = 1,
     .flags = kDisabled | kCentred, .accessible = "得点"},

    // Answer
    {.kind = Kind::TextBox, .name = "Text6", .at = {6840, 3045, 1695, 690}, .font = {27.75},
     .tab = 2, .flags = kCentred, .accessible = "答え"},
    {.kind = Kind::Label, .name = "Label1", .index = 1, .text = "　Ｖ", .at = {8280, 3120, 1095, 615},
     .font = {27.75}, .fore = kWhite, .tab = 23, .flags = kTransparent},
    {.kind = Kind::Label, .name = "Label5", .at = {8040, 3840, 3735, 495}, .font = {15.75},
     .fore = kYellow, .back = kBlack, .tab = 27, .accessible = "正解"},
};
// clang-format on

// A text of a table the quiz shares, with the ふりがな of the quiz's words; kept as long as the
// program runs, as the tables' own texts are.
const char* with_furigana_kept(const char* plain) {
    static std::map<std::string, QByteArray> kept;
    auto [found, fresh] = kept.try_emplace(plain);
    if (fresh) found->second = with_furigana(QString::fromUtf8(plain)).toUtf8();
    return found->second.constData();
}

// Where each range's label stands: the first lower down and in a smaller face; every further
// range at the place the second and the third share, where only one label shows at a time.
Control range_label(int i) {
    Control label{.kind = Kind::Label,
                  .name = "Label10",
                  .index = i,
                  .text = with_furigana_kept(kInstrument.ranges[static_cast<std::size_t>(i)].label),
                  .at = {5880, 1530, 3495, 615},
                  .font = {15.75, true},
                  .fore = kPaleCyan,
                  .back = kBlack,
                  .tab = 22 - i,
                  .flags = kHidden};
    if (i == 0) {
        label.at = {6240, 2280, 2295, 375};
        label.font = {18};
    }
    return label;
}

// A text of the meter's face as a caption, white where the face prints it: a label that paints
// only its characters, or a frameless box on the black dial, such as the scale's numbers.
Control face_label(const char* name, int index, const meter::FaceText& text, int tab) {
    return {.kind = Kind::Label,
            .name = name,
            .index = index,
            .text = text.text,
            .at = Twips::of(text.at),
            .font = {text.points},
            .fore = kWhite,
            .tab = tab,
            .flags = kTransparent};
}

Control face_box(const char* name, int index, const meter::FaceText& text, int tab,
                 unsigned flags) {
    return {.kind = Kind::TextBox,
            .name = name,
            .index = index,
            .text = text.text,
            .at = Twips::of(text.at),
            .font = {text.points},
            .fore = kWhite,
            .back = kBlack,
            .tab = tab,
            .flags = kFrameless | flags};
}

// The line under the unit on the dial.
Control unit_underline(const meter::Face& face) {
    return {.kind = Kind::Line,
            .name = "Line1",
            .fore = kWhite,
            .from = TwipsPoint::of(face.underline.p1()),
            .to = TwipsPoint::of(face.underline.p2()),
            .thickness = face.underline_width,
            .accessible = "単位の下線"};
}

// The meter's captions where the voltmeter's face prints them: first those of the range terminals
// from the left, with the range table's captions, then ＤＣ＋, the scale's numbers from the right,
// the unit and its underline, and the meter's name. The numbers are text boxes, as they have
// always been in this window.
std::vector<Control> meter_caption_rows() {
    const meter::Face& face = *kInstrument.face;
    std::vector<Control> rows;
    for (int t = 0; t < meter::kTerminalCount; ++t) {
        rows.push_back(face_label("Label4", t, face.captions[static_cast<std::size_t>(t)], 31 - t));
    }
    rows.push_back(face_label("Label4", meter::kTerminalCount, face.polarity, 28));
    // The numbers are Text2 2 to 6 from the right, as this window has always named them.
    constexpr int kFirstNumber = 2;
    constexpr int kLeftmostTab = 14;
    const int last = static_cast<int>(face.numbers.size()) - 1;
    for (int i = last; i >= 0; --i) {
        rows.push_back(face_box("Text2", kFirstNumber + last - i,
                                face.numbers[static_cast<std::size_t>(i)], kLeftmostTab + i, 0));
    }
    rows.push_back(face_box("Text1", -1, face.unit, 19, 0));
    rows.push_back(unit_underline(face));
    Control name = face_label("Label3", -1, face.name, 32);
    name.text = with_furigana_kept(name.text);
    rows.push_back(name);
    return rows;
}

std::vector<Control> quiz_table() {
    std::vector<Control> table(std::begin(kHeader), std::end(kHeader));
    for (int i = 0; i < kRangeCount; ++i) table.push_back(range_label(i));
    table.insert(table.end(), std::begin(kScoreAndAnswer), std::end(kScoreAndAnswer));
    const std::span<const Control> entry = entry_and_keypad_rows();
    table.insert(table.end(), entry.begin(), entry.end());
    const std::span<const Control> captions = record_caption_rows();
    table.insert(table.end(), captions.begin(), captions.end());
    const std::vector<Control> meter_captions = meter_caption_rows();
    table.insert(table.end(), meter_captions.begin(), meter_captions.end());
    const std::span<const Control> credit = credit_rows();
    table.insert(table.end(), credit.begin(), credit.end());
    const std::vector<Control> records = record_rows();
    table.insert(table.end(), records.begin(), records.end());
    return table;
}

// With ふりがな on, the bands of the right-hand column and of the record's captions grow by a
// line of ふりがな, into the room between them, and the meter's name grows up into the body of
// the meter; everything else keeps its place. The question and the credit are text boxes, which
// paint no ruby; 得点…点 and 正…誤 stand a word each where their spaced captions put it.
FuriganaRows furigana_rows() {
    // clang-format off
    return {
        .places = {
            {"Label11", -1, {432, 1, 241, 52}},
            {"Command1", -1, {688, 1, 97, 48}},
            {"Text7", -1, {664, 98, 81, 41}},
            {"Label10", 0, {416, 144, 153, 40}},
            {"Label5", -1, {536, 252, 249, 38}},
            {"Command4", -1, {544, 496, 145, 40}},
            {"Command3", -1, {696, 496, 49, 40}},
            {"Label8", -1, {8, 494, 89, 34}},
            {"Label3", -1, {144, 309, 113, 60}},
        },
        .standIns = {
            {.replaces = "Text5",
             .text = "測{はか}っている電圧{でんあつ}は、どれだけですか？",
             .at = {392, 56, 393, 40}},
            {.replaces = "Label7", .text = "得点{とくてん}", .at = {600, 96, 64, 40}},
            {.replaces = "Label7", .text = "点{てん}", .at = {756, 96, 29, 40}},
            {.replaces = "Label9", .text = "正{せい}", .at = {8, 528, 30, 34}},
            {.replaces = "Label9", .text = "誤{ご}", .at = {74, 528, 22, 34}},
            {.replaces = "Text9",
             .text = "電圧計{でんあつけい}の読{よ}み方{かた}　練習{れんしゅう}ソフト",
             .at = {600, 552, 185, 18},
             .fore = kBlack,
             .back = kWhite},
            {.text = "F2キーで、ふりがなを消{け}せます",
             .at = {16, 440, 376, 28},
             .font = Font{12},
             .fore = kLightGrey},
        },
    };
    // clang-format on
}

}  // namespace

void QuizLayout::setFurigana(bool on) { furigana_.set(on); }

void QuizLayout::setMark(int question, const QString& mark) {
    show_mark(markBoxes[question], question, mark);
}

QuizLayout::QuizLayout(platform::Runtime& runtime)
    : Form(runtime, u"電圧計の読み方"_qs, kClientSize, platform::Frame::Resizable),
      controls_(build(this, quiz_table())),
      furigana_(*this, kClientSize, furigana_rows()) {
    quitButton = controls_.get<QPushButton>(u"Command1"_qs);
    // 終　了 loses the quiz's marks: it never takes the focus, neither by Tab nor from the focus
    // passing on from a button that has just been disabled, so that a Space meant for the quiz
    // cannot press it.
    quitButton->setFocusPolicy(Qt::NoFocus);
    nextButton = controls_.get<QPushButton>(u"Command3"_qs);
    enterButton = controls_.get<QPushButton>(u"Command4"_qs);
    for (int k = 0; k < controls::kKeys; ++k)
        keys[k] = controls_.get<QPushButton>(u"Command2"_qs, k);
    answerBox = controls_.get<QLineEdit>(u"Text6"_qs);
    scoreBox = controls_.get<QLineEdit>(u"Text7"_qs);
    entryBox = controls_.get<QLineEdit>(u"Text8"_qs);
    for (int i = 0; i < lesson::kQuestions; ++i)
        markBoxes[i] = controls_.get<QLineEdit>(u"Text4"_qs, i);
    feedback = controls_.get<QLabel>(u"Label5"_qs);
    for (int i = 0; i < kRangeCount; ++i) {
        rangeLabels[i] = controls_.get<QLabel>(u"Label10"_qs, i);
    }
    meterName = controls_.get<QLabel>(u"Label3"_qs);
    unitUnderline = controls_.get<platform::LineControl>(u"Line1"_qs);
    leave_focus_to_typing(this);
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this, [this] {
        setFurigana(!furigana());
        emit furiganaSwitched(furigana());
    });
}

}  // namespace quiz
