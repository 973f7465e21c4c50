#include "controls/light_view.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <span>

#include "controls/layout_colours.h"
#include "meter/textbook.h"

namespace controls {
using namespace colours;

namespace {

// Each colour of a control on the dark window, and what it becomes on white. Each role has its
// own pairs, so that a colour already turned is never turned again.
struct ViewColour {
    QRgb dark, light;
};

// The light view's white ground under every control. It paints itself rather than fill its
// background, so the window counts it as see-through and is still painted beneath it: the
// browser's page waits for the window's own first painting.
class Backdrop : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
};

QColor in_view(QColor colour, QPalette::ColorRole role, bool light) {
    static const ViewColour kGrounds[] = {{kBlack, kWhite}};
    static const ViewColour kInks[] = {
        {kWhite, kBlack},
        {kYellow, 0x806000},
        {kPaleCyan, 0x005A70},
        {kLightGrey, 0x505050},
        {0xFF4040, 0xC00000},  // a warning
        {meter::kDarkMeter.lit.rgb() & 0xFFFFFF, meter::kLightMeter.lit.rgb() & 0xFFFFFF},
    };
    const QRgb rgb = colour.rgb() & 0xFFFFFF;
    const std::span<const ViewColour> pairs =
        role == QPalette::Window ? std::span<const ViewColour>(kGrounds) : kInks;
    for (const ViewColour& c : pairs) {
        if (rgb == (light ? c.dark : c.light)) return QColor::fromRgb(light ? c.light : c.dark);
    }
    return colour;
}

}  // namespace

LightView::LightView(QWidget* window, QSize size, std::vector<const QWidget*> keep)
    : QObject(window), window_(window), backdrop_(new Backdrop(window)), keep_(std::move(keep)) {
    backdrop_->setObjectName(u"Backdrop"_qs);
    backdrop_->setGeometry(QRect(QPoint(0, 0), size));
    backdrop_->hide();
    backdrop_->lower();
}

void LightView::resize(QSize size) { backdrop_->setGeometry(QRect(QPoint(0, 0), size)); }

// The window's own event filter would see its controls while they are made, before its members
// are: the labels are watched only once the view has first been switched.
void LightView::show(bool light) {
    if (light == light_) return;
    light_ = light;
    backdrop_->setVisible(light);
    for (QLabel* label : window_->findChildren<QLabel*>()) {
        if (std::find(keep_.begin(), keep_.end(), label) != keep_.end()) continue;
        recolour(label);
        if (!watching_) label->installEventFilter(this);
    }
    watching_ = true;
}

bool LightView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::PaletteChange && watched->isWidgetType() && light_ &&
        !recolouring_) {
        recolour(static_cast<QWidget*>(watched));
    }
    return false;
}

void LightView::recolour(QWidget* control) {
    recolouring_ = true;
    QPalette palette = control->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const auto role : {QPalette::WindowText, QPalette::Window}) {
            palette.setColor(group, role, in_view(palette.color(group, role), role, light_));
        }
    }
    control->setPalette(palette);
    recolouring_ = false;
}

}  // namespace controls
