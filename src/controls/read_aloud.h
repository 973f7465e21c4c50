#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <vector>

namespace lesson {
class Voice;
}

namespace controls {

class FuriganaLayout;

// 読み上げ: says the window's texts with the program's voice, or stops it if it is speaking.
// The button shows only while there is a voice that can speak Japanese, so a window without one
// looks as it always has. It gives way to `yields` (a control that stands where it stands at
// times) and, while shown, covers `covers` (a line it stands over), which `layout` hides and
// shows, as it does the line's stand-in with ふりがな on. A click leaves the focus in the entry
// box, as every click of these windows does.
class ReadAloud : public QObject {
    Q_OBJECT

public:
    ReadAloud(QPushButton* button, std::vector<const QLabel*> texts, QWidget* yields = nullptr,
              FuriganaLayout* layout = nullptr, QWidget* covers = nullptr);

    // What the button would say: the shown texts, one line each, as a voice says them.
    QString said() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clicked();
    void place();
    void hear(const lesson::Voice* voice);

    QPushButton* button_;
    std::vector<const QLabel*> texts_;
    QWidget* yields_;
    FuriganaLayout* layout_;
    QWidget* covers_;
};

}  // namespace controls
