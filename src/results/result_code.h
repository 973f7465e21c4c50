#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <optional>

#include "lesson/round.h"

// A round's result as a short code that a pupil copies into a form and a teacher decodes: the
// activity, the instrument, each question's mark with the kind of its ×, and the day, in eleven
// characters of Crockford's base 32 and one that checks them. Nothing else, no name and no time.
namespace results {

enum class Activity { Practice, Wiring };
enum class Instrument { Voltmeter, Ammeter };
using lesson::Mark;

// The kinds a reading marked × is counted under: the practice's kinds of mistake in their own
// order (the first is an unnamed ×), and in the connection practice one more, a reading off a
// needle that was never set to zero.
inline constexpr int kPracticeReadingKinds = 9;
inline constexpr int kZeroNotSet = kPracticeReadingKinds;
inline constexpr int kReadingKinds = kPracticeReadingKinds + 1;
// How the first closing of the switch had the meter connected, in the circuit's order of
// outcomes: 0 is right, each other one makes the question ×.
inline constexpr int kConnectionKinds = 8;

struct Question {
    Mark mark = Mark::Right;
    int reading = -1;    // the kind of a reading marked ×; -1 for none
    int connection = 0;  // the connection practice: the first closing's kind, 0 when right
    friend bool operator==(const Question&, const Question&) = default;
};

struct Result {
    Activity activity = Activity::Practice;
    Instrument instrument = Instrument::Voltmeter;
    std::array<Question, lesson::kQuestions> questions{};
    int day = 0;  // from epoch()
    friend bool operator==(const Result&, const Result&) = default;
};

// The days a code can carry: eight years from the first day of 2026. The marks and the kinds of
// the connection practice fill the rest of the code.
QDate epoch();
inline constexpr int kDays = 2922;
std::optional<int> day_of(QDate date);
QDate date_of(int day);

// Whether the code can carry `result` as it is: a question of the connection practice miswired
// at its first closing keeps only that kind (its reading is not carried), a × has a kind, and
// ○ and △ have none.
bool carried(const Result& result);

inline constexpr int kPayloadCharacters = 11;
inline constexpr int kCodeCharacters = kPayloadCharacters + 1;

// The code in three groups of four, XXXX-XXXX-XXXX; none for a result the code cannot carry.
std::optional<QString> encode(const Result& result);

// What a typed code says, or why it says nothing: in Japanese, naming the code as it was typed.
// Lower case, hyphens and spaces are taken, and O for 0, I and L for 1, as Crockford has it.
struct Decoded {
    std::optional<Result> result;
    QString refusal;
};
Decoded decode(const QString& typed);

// The code as a pupil reads it back: upper case, confusable letters as digits, no separators.
QString normalised(const QString& typed);

// 電圧計, 電流計; 読み方の練習, つなぎ方の練習; ○, △, ×.
QString instrument_name(Instrument instrument);
QString activity_name(Activity activity);
QString mark_symbol(Mark mark);

struct Counts {
    int right = 0, fair = 0, wrong = 0;
    std::array<int, kReadingKinds> reading{};
    std::array<int, kConnectionKinds> connection{};
};
Counts counts(const Result& result);

// The one line a pupil pastes into a form:
// 「電圧計の読み方 練習 ○7 △1 ×2 コード XXXX-XXXX-XXXX」, without the code where the result has
// none.
QString copy_line(const Result& result);
// What the round's summary says of its code, marked with its readings: 「結果のコード　
// XXXX-XXXX-XXXX」.
QString code_caption(const Result& result);

}  // namespace results
