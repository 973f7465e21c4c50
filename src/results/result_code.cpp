#include "results/result_code.h"

#include <cstdint>

namespace results {
namespace {

// Crockford's base 32: the digits and the letters but I, L, O and U, which a pupil could take for
// 1, 1, 0 and V.
constexpr char kAlphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr std::uint64_t kBase = 32;
constexpr int kBits = 5;

// The states a question takes in the code. The practice: ○, △, or × with one of its nine
// kinds. The connection practice: ○, △, × for a reading with one of its ten kinds, or × for a
// first closing with one of the seven wrong kinds.
constexpr std::uint64_t kPracticeStates = 2 + kPracticeReadingKinds;
constexpr std::uint64_t kConnectionStates = 2 + kReadingKinds + (kConnectionKinds - 1);

constexpr std::uint64_t power(std::uint64_t base, int n) {
    std::uint64_t p = 1;
    for (int i = 0; i < n; ++i) p *= base;
    return p;
}
// The questions of both activities as one range, the practice's first.
constexpr std::uint64_t kPracticeRounds = power(kPracticeStates, lesson::kQuestions);
constexpr std::uint64_t kConnectionRounds = power(kConnectionStates, lesson::kQuestions);
constexpr std::uint64_t kInstruments = 2;
constexpr std::uint64_t kValues =
    (kPracticeRounds + kConnectionRounds) * std::uint64_t{kDays} * kInstruments;
static_assert(kValues <= std::uint64_t{1} << (kBits * kPayloadCharacters),
              "every result fits in the payload's characters");

// The check character is the code read as a polynomial over GF(32) (x^5 + x^2 + 1, in which x
// is primitive) at x: every weight differs from every other, so one character changed and any
// two swapped both change it.
constexpr unsigned kField = 0b100101;
unsigned times_x(unsigned a) {
    a <<= 1;
    return a & kBase ? a ^ kField : a;
}
unsigned horner(const std::array<unsigned, kCodeCharacters>& digits, int count) {
    unsigned h = 0;
    for (int i = 0; i < count; ++i) h = times_x(h) ^ digits[static_cast<std::size_t>(i)];
    return h;
}

int digit_of(QChar c) {
    const char16_t u = c.toUpper().unicode();
    if (u == u'O') return 0;
    if (u == u'I' || u == u'L') return 1;
    for (int d = 0; d < static_cast<int>(kBase); ++d) {
        if (kAlphabet[d] == u) return d;
    }
    return -1;
}

// Hyphens and spaces set the groups apart, as a Japanese keyboard types them too: the
// dashes, the minus and the long vowel mark.
bool separator(QChar c) {
    const char16_t u = c.unicode();
    return u == u'-' || (u >= 0x2010 && u <= 0x2015) || u == 0x2212 || u == 0x30FC || c.isSpace();
}

std::uint64_t state_of(Activity activity, const Question& q) {
    if (q.mark == Mark::Right) return 0;
    if (q.mark == Mark::Fair) return 1;
    if (activity == Activity::Wiring && q.connection != 0)
        return 2 + kReadingKinds + static_cast<std::uint64_t>(q.connection - 1);
    return 2 + static_cast<std::uint64_t>(q.reading);
}

Question question_of(Activity activity, std::uint64_t state) {
    if (state == 0) return {Mark::Right};
    if (state == 1) return {Mark::Fair};
    const int kind = static_cast<int>(state - 2);
    if (activity == Activity::Wiring && kind >= kReadingKinds)
        return {Mark::Wrong, -1, kind - kReadingKinds + 1};
    return {Mark::Wrong, kind};
}

QString refused(const QString& typed, const QString& why) {
    return u"コード「%1」は読めません：%2"_qs.arg(typed.trimmed(), why);
}

}  // namespace

QDate epoch() { return {2026, 1, 1}; }

std::optional<int> day_of(QDate date) {
    if (!date.isValid()) return std::nullopt;
    const qint64 day = epoch().daysTo(date);
    if (day < 0 || day >= kDays) return std::nullopt;
    return static_cast<int>(day);
}

QDate date_of(int day) { return epoch().addDays(day); }

bool carried(const Result& r) {
    if (r.day < 0 || r.day >= kDays) return false;
    const int kinds = r.activity == Activity::Practice ? kPracticeReadingKinds : kReadingKinds;
    for (const Question& q : r.questions) {
        if (q.connection < 0 || q.connection >= kConnectionKinds) return false;
        if (r.activity == Activity::Practice && q.connection != 0) return false;
        if (q.connection != 0) {
            if (q.mark != Mark::Wrong || q.reading != -1) return false;
            continue;
        }
        const bool kind = q.reading >= 0 && q.reading < kinds;
        if ((q.mark == Mark::Wrong) != kind) return false;
        if (q.mark != Mark::Wrong && q.reading != -1) return false;
    }
    return true;
}

std::optional<QString> encode(const Result& r) {
    if (!carried(r)) return std::nullopt;
    const bool practice = r.activity == Activity::Practice;
    const std::uint64_t states = practice ? kPracticeStates : kConnectionStates;
    std::uint64_t round = 0;
    for (auto q = r.questions.rbegin(); q != r.questions.rend(); ++q)
        round = round * states + state_of(r.activity, *q);
    if (!practice) round += kPracticeRounds;
    std::uint64_t value = (round * kDays + static_cast<std::uint64_t>(r.day)) * kInstruments +
                          (r.instrument == Instrument::Ammeter ? 1 : 0);
    std::array<unsigned, kCodeCharacters> digits{};
    for (int i = kPayloadCharacters - 1; i >= 0; --i) {
        digits[static_cast<std::size_t>(i)] = static_cast<unsigned>(value % kBase);
        value /= kBase;
    }
    digits[kPayloadCharacters] = times_x(horner(digits, kPayloadCharacters));
    QString code;
    for (int i = 0; i < kCodeCharacters; ++i) {
        if (i > 0 && i % 4 == 0) code += u'-';
        code += QLatin1Char(kAlphabet[digits[static_cast<std::size_t>(i)]]);
    }
    return code;
}

QString normalised(const QString& typed) {
    QString code;
    // Full-width letters and digits, as an input method types them, are the code's own.
    for (const QChar c : typed.normalized(QString::NormalizationForm_KC)) {
        if (separator(c)) continue;
        const int d = digit_of(c);
        code += d < 0 ? c : QLatin1Char(kAlphabet[d]);
    }
    return code;
}

Decoded decode(const QString& typed) {
    std::array<unsigned, kCodeCharacters> digits{};
    int count = 0;
    // Full-width letters and digits, as an input method types them, are the code's own.
    for (const QChar c : typed.normalized(QString::NormalizationForm_KC)) {
        if (separator(c)) continue;
        const int d = digit_of(c);
        if (d < 0) {
            return {std::nullopt, refused(typed, u"「%1」はコードに使わない文字です。"_qs.arg(c))};
        }
        if (count < kCodeCharacters) digits[static_cast<std::size_t>(count)] = unsigned(d);
        ++count;
    }
    if (count != kCodeCharacters) {
        return {
            std::nullopt,
            refused(typed,
                    u"コードは%1文字ですが、%2文字あります。"_qs.arg(kCodeCharacters).arg(count))};
    }
    if (horner(digits, kCodeCharacters) != 0) {
        return {std::nullopt,
                refused(typed, u"打ちまちがいがあります（確かめの文字が合いません）。"_qs)};
    }
    std::uint64_t value = 0;
    for (int i = 0; i < kPayloadCharacters; ++i)
        value = value * kBase + digits[static_cast<std::size_t>(i)];
    if (value >= kValues) {
        return {std::nullopt, refused(typed, u"この練習ソフトが作るコードではありません。"_qs)};
    }
    Result r;
    r.instrument = value % kInstruments ? Instrument::Ammeter : Instrument::Voltmeter;
    value /= kInstruments;
    r.day = static_cast<int>(value % kDays);
    std::uint64_t round = value / kDays;
    r.activity = round < kPracticeRounds ? Activity::Practice : Activity::Wiring;
    if (r.activity == Activity::Wiring) round -= kPracticeRounds;
    const std::uint64_t states =
        r.activity == Activity::Practice ? kPracticeStates : kConnectionStates;
    for (Question& q : r.questions) {
        q = question_of(r.activity, round % states);
        round /= states;
    }
    return {r, {}};
}

QString instrument_name(Instrument instrument) {
    return instrument == Instrument::Voltmeter ? u"電圧計"_qs : u"電流計"_qs;
}

QString activity_name(Activity activity) {
    return activity == Activity::Practice ? u"読み方の練習"_qs : u"つなぎ方の練習"_qs;
}

QString mark_symbol(Mark mark) {
    switch (mark) {
        case Mark::Right:
            return u"○"_qs;
        case Mark::Fair:
            return u"△"_qs;
        case Mark::Wrong:
        case Mark::None:
            break;
    }
    return u"×"_qs;
}

Counts counts(const Result& r) {
    Counts c;
    for (const Question& q : r.questions) {
        c.right += q.mark == Mark::Right;
        c.fair += q.mark == Mark::Fair;
        c.wrong += q.mark == Mark::Wrong;
        // A result the code could not carry still counts what it can.
        if (q.reading >= 0 && q.reading < kReadingKinds)
            ++c.reading[static_cast<std::size_t>(q.reading)];
        if (q.connection > 0 && q.connection < kConnectionKinds)
            ++c.connection[static_cast<std::size_t>(q.connection)];
    }
    return c;
}

QString copy_line(const Result& r) {
    const Counts c = counts(r);
    const QString activity =
        r.activity == Activity::Practice ? u"の読み方 練習"_qs : u"のつなぎ方 練習"_qs;
    const std::optional<QString> code = encode(r);
    return u"%1%2 ○%3 △%4 ×%5"_qs.arg(instrument_name(r.instrument), activity)
               .arg(c.right)
               .arg(c.fair)
               .arg(c.wrong) +
           (code ? u" コード "_qs + *code : QString());
}

QString code_caption(const Result& r) {
    const std::optional<QString> code = encode(r);
    return code ? u"結果{けっか}のコード　"_qs + *code
                : u"この日付{ひづけ}ではコードを作{つく}れません"_qs;
}

}  // namespace results
