#include "controls/read_aloud.h"

#include <QEvent>

#include "controls/furigana_layout.h"
#include "controls/ruby_label.h"
#include "lesson/speech.h"

namespace controls {

ReadAloud::ReadAloud(QPushButton* button, std::vector<const QLabel*> texts, QWidget* yields,
                     FuriganaLayout* layout, QWidget* covers)
    : QObject(button),
      button_(button),
      texts_(std::move(texts)),
      yields_(yields),
      layout_(layout),
      covers_(covers) {
    connect(button_, &QPushButton::clicked, this, &ReadAloud::clicked);
    if (yields_) yields_->installEventFilter(this);
    // The desktop's voice comes after the window is on the screen.
    connect(&lesson::VoiceAnnouncer::instance(), &lesson::VoiceAnnouncer::installed, this,
            &ReadAloud::hear);
    hear(lesson::Voice::installed());
}

void ReadAloud::hear(const lesson::Voice* voice) {
    if (voice) connect(voice, &lesson::Voice::readyChanged, this, &ReadAloud::place);
    place();
}

QString ReadAloud::said() const {
    const lesson::Voice* voice = lesson::Voice::installed();
    // A voice that knows only kana is given the kana the texts carry. They go through the
    // words for units and signs still marked, so that a part's letter after its kanji's kana
    // (豆電球{まめでんきゅう}A) is still known for a name.
    const bool kana = voice && !voice->readsKanji();
    QStringList lines;
    for (const QLabel* label : texts_) {
        // A line the window has put away is not one the pupil reads now.
        if (label->isHidden() || label->text().isEmpty()) continue;
        const auto* marked = dynamic_cast<const ruby::RubyLabel*>(label);
        lines.append(kana && marked && marked->showsMarked() ? marked->markedText()
                                                             : label->text());
    }
    const QString said = lesson::spoken(lines.join(u'\n'));
    return kana ? ruby::as_read(said) : said;
}

bool ReadAloud::eventFilter(QObject* watched, QEvent* event) {
    if (watched == yields_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        place();
    }
    return false;
}

void ReadAloud::clicked() {
    lesson::Voice* voice = lesson::Voice::installed();
    if (!voice || !voice->ready()) return;
    if (voice->speaking()) {
        voice->stop();
    } else {
        voice->say(said());
    }
}

void ReadAloud::place() {
    const lesson::Voice* voice = lesson::Voice::installed();
    const bool shown = voice && voice->ready() && !(yields_ && !yields_->isHidden());
    button_->setVisible(shown);
    if (layout_ && covers_) layout_->cover(covers_, shown);
}

}  // namespace controls
