#pragma once

#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "meter/dial.h"
#include "meter/free_needle.h"
#include "meter/geometry.h"
#include "meter/palette.h"
#include "meter/range_table.h"
#include "platform/form.h"
#include "practice/practice_layout.h"
#include "test_runtime.h"

// Tells whether the practice window's dial shows exactly one needle, and where. It looks at the
// disc around the pivot, where nothing is drawn but the needle except for the frames' lower
// edges, which cross it below the pivot where no needle goes: the disc must show a clean meter,
// drawn apart, with the one needle line on it, drawn by the rule the surface draws lines with.
class DiscProbe {
public:
    DiscProbe() {
        const QImage& plain = clean(meter::kVoltmeter, {});
        const qreal ratio = plain.devicePixelRatio();
        const QPointF centre = (kPivot + QPointF(0, kDown)) * ratio;
        const double r = kRadius * ratio;
        box_ = QRectF(centre - QPointF(r, r), centre + QPointF(r, r)).toAlignedRect();
        for (int y = box_.top(); y <= box_.bottom(); ++y) {
            int first = box_.right() + 1, last = box_.left() - 1;
            for (int x = box_.left(); x <= box_.right(); ++x) {
                if (std::hypot(x - centre.x(), y - centre.y()) < r) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
            spans_.emplace_back(first, last);
        }
    }

    // Empty when the disc of `surface` shows the clean meter of `instrument`, with the ticks `lit`
    // (divisions from zero) as a worked reading lights them, and one needle at `position`;
    // otherwise what differs.
    QString compare(const QImage& surface, const meter::Instrument& instrument, double position,
                    std::span<const int> lit = {}) {
        const QImage& reference = clean(instrument, lit);
        if (surface.size() != reference.size())
            return QStringLiteral("the surface changed its size");
        const std::vector<bool>& needle =
            line(meter::needle_tip(kPivot, meter::kNeedleLength, position));
        int wrong = 0;
        QPoint first;
        for (int y = box_.top(); y <= box_.bottom(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(surface.constScanLine(y));
            const auto* clean_row = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
            const auto [from, to] = spans_[static_cast<std::size_t>(y - box_.top())];
            for (int x = from; x <= to; ++x) {
                // XOR leaves the unused alpha byte as it pleases; only the colour counts.
                const QRgb expected =
                    (clean_row[x] ^ (needle[index(x, y)] ? 0xFFFFFFu : 0u)) & kRgb;
                if ((row[x] & kRgb) == expected) continue;
                if (wrong++ == 0) first = {x, y};
            }
        }
        if (wrong == 0) return {};
        return QStringLiteral(
                   "not one needle at %1 on the dial: %2 pixels differ, the first at "
                   "(%3, %4)")
            .arg(position)
            .arg(wrong)
            .arg(first.x())
            .arg(first.y());
    }

private:
    static constexpr int kDown = practice::PracticeLayout::kMeterDown;
    static constexpr QPointF kPivot{meter::kPivotX, meter::kPivotY};  // in the meter's pixels
    // Inside the black disc that covers the scale lines (radius 133), away from its rim.
    static constexpr int kRadius = 130;
    static constexpr QRgb kRgb = 0xFFFFFF;

    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>((y - box_.top()) * box_.width() + x - box_.left());
    }

    // The meter drawn apart, with `lit` ticks lit; a lit tick runs a little into the disc.
    const QImage& clean(const meter::Instrument& instrument, std::span<const int> lit) {
        const Key key{&instrument, std::vector<int>(lit.begin(), lit.end())};
        if (const auto found = cleans_.find(key); found != cleans_.end()) return found->second;
        TestRuntime rt;
        platform::Form meter(rt, QString(), practice::PracticeLayout::kClientSize,
                             platform::Frame::Fixed);
        meter.setDrawOrigin({0, kDown});
        meter::draw_scale(meter, instrument, kPivot, meter::kNeedleLength, lit);
        meter::draw_body(meter);
        return cleans_.emplace(key, meter.surface().copy()).first->second;
    }

    // Which pixels of the disc's box the needle from the pivot to `tip` covers.
    const std::vector<bool>& line(QPoint tip) {
        const auto key = std::make_pair(tip.x(), tip.y());
        if (const auto found = lines_.find(key); found != lines_.end()) return found->second;

        // As the surface draws every line: in XOR over black, antialiasing off, a 1-px pen with
        // the square cap that QPen has unless told otherwise.
        const QImage& plain = clean(meter::kVoltmeter, {});
        QImage drawn(plain.size(), QImage::Format_RGB32);
        drawn.setDevicePixelRatio(plain.devicePixelRatio());
        drawn.fill(Qt::black);
        {
            QPainter painter(&drawn);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            painter.setPen(QPen(meter::kWhite, 1));
            painter.translate(0, kDown);
            painter.drawLine(kPivot, QPointF(tip));
        }
        std::vector<bool> covered(static_cast<std::size_t>(box_.width() * box_.height()));
        for (int y = box_.top(); y <= box_.bottom(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
            for (int x = box_.left(); x <= box_.right(); ++x) {
                covered[index(x, y)] = (row[x] & kRgb) != 0;
            }
        }
        return lines_.emplace(key, std::move(covered)).first->second;
    }

    using Key = std::pair<const meter::Instrument*, std::vector<int>>;
    std::map<Key, QImage> cleans_;
    QRect box_;                               // around the disc, in the surface's pixels
    std::vector<std::pair<int, int>> spans_;  // per row of the box, the disc's first and last x
    std::map<std::pair<int, int>, std::vector<bool>> lines_;
};
