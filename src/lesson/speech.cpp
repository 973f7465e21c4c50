#include "lesson/speech.h"

#include <QHash>

namespace lesson {
namespace {

Voice* installed_ = nullptr;

bool digit(QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'０' && c <= u'９'); }
bool latin(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
// A letter after these is a part's name, not a unit.
bool names(QChar c) {
    return c.script() == QChar::Script_Han || c.script() == QChar::Script_Katakana;
}

// The character a letter at `at` follows, looking past the reading a kanji carries in braces
// (豆電球{まめでんきゅう}A), which a voice that reads kana is given in the kanji's place.
QChar before(const QString& text, qsizetype at) {
    if (at == 0) return {};
    if (text[at - 1] == u'}') {
        const qsizetype open = text.lastIndexOf(u'{', at - 2);
        if (open > 0 && text[open - 1].script() == QChar::Script_Han) return text[open - 1];
    }
    return text[at - 1];
}

// The unit that starts at `at`, if a unit does: a word of its own, not the end of a name.
QString unit_at(const QString& text, qsizetype at, qsizetype& length) {
    static const std::pair<QStringView, QStringView> kUnits[] = {
        {u"mA", u"ミリアンペア"}, {u"mV", u"ミリボルト"}, {u"A", u"アンペア"}, {u"V", u"ボルト"}};
    if (const QChar c = before(text, at); latin(c) || names(c)) return {};
    for (const auto& [letters, word] : kUnits) {
        if (!QStringView(text).sliced(at).startsWith(letters)) continue;
        const qsizetype end = at + letters.size();
        if (end < text.size() && latin(text[end])) return {};
        length = letters.size();
        return word.toString();
    }
    return {};
}

}  // namespace

QString spoken(const QString& shown) {
    static const QHash<QChar, QString> kSigns{
        {u'○', u"まる"_qs},      {u'△', u"さんかく"_qs}, {u'×', u"ばつ"_qs},
        {u'－', u"マイナス"_qs}, {u'−', u"マイナス"_qs}, {u'＋', u"プラス"_qs},
        {u'+', u"プラス"_qs},    {u'＝', u"は"_qs},      {u'=', u"は"_qs},
        {u'÷', u"わる"_qs},      {u'〜', u"から"_qs},    {u'～', u"から"_qs},
        {u'→', u"、"_qs},        {u'：', u"、"_qs}};
    QString said;
    said.reserve(shown.size() * 2);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QChar c = shown[i];
        qsizetype length = 0;
        if (c == u'\n') {
            // A line is a sentence; one that ends as one is not ended twice.
            if (!said.isEmpty() && !said.endsWith(u'。')) said += u'。';
        } else if (const QString unit = unit_at(shown, i, length); !unit.isEmpty()) {
            said += unit;
            i += length - 1;
        } else if (c >= u'０' && c <= u'９') {
            said += QChar(u'0' + (c.unicode() - u'０'));
        } else if (c == u'．' && i > 0 && digit(shown[i - 1]) && i + 1 < shown.size() &&
                   digit(shown[i + 1])) {
            said += u'.';
        } else if (const auto sign = kSigns.constFind(c); sign != kSigns.constEnd()) {
            said += *sign;
        } else {
            said += c;
        }
    }
    return said;
}

Voice* Voice::installed() { return installed_; }

void Voice::install(Voice* voice) {
    if (voice == installed_) return;
    installed_ = voice;
    emit VoiceAnnouncer::instance().installed(voice);
}

VoiceAnnouncer& VoiceAnnouncer::instance() {
    static VoiceAnnouncer announcer;
    return announcer;
}

}  // namespace lesson
