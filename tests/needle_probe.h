#pragma once

#include <QImage>
#include <array>
#include <vector>

#include "meter/dial.h"
#include "meter/geometry.h"
#include "meter/needle.h"
#include "platform/form.h"
#include "test_runtime.h"
#include "windows/quiz_layout.h"

// Tells which needles stand on a quiz window's surface: it compares the surface with a clean
// dial, drawn apart, and the difference with the line of each needle position.
class NeedleProbe {
public:
    static constexpr int kNone = 0;
    static constexpr int kUnknown = -1;

    NeedleProbe() {
        TestRuntime rt;
        const QSize size = windows::QuizLayout::kClientSize;
        const QPointF pivot(meter::kPivotX, meter::kPivotY);
        platform::Form dial(rt, QString(), size, platform::Frame::Fixed);
        meter::draw_scale(dial, pivot, meter::kNeedleLength);
        meter::draw_body(dial);
        clean_ = dial.surface().copy();

        meter::TipTable tips;
        tips.build(meter::kPivotX, meter::kPivotY, meter::kNeedleLength);
        for (int p = 1; p <= meter::kPositions; ++p) {
            platform::Form black(rt, QString(), size, platform::Frame::Fixed);
            meter::Needle(black, pivot, tips).draw(p);
            lines_[p] = black.surface().copy();
        }
    }

    const QImage& clean() const { return clean_; }

    // The one needle position on `surface`, kNone for a clean dial, kUnknown for anything else:
    // two needles, remains of one, a dial drawn wrong.
    int needle(const QImage& surface) const {
        QImage diff = surface.copy();
        for (int y = 0; y < diff.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(diff.scanLine(y));
            const auto* clean_row = reinterpret_cast<const QRgb*>(clean_.constScanLine(y));
            for (int x = 0; x < diff.width(); ++x) row[x] = (row[x] ^ clean_row[x]) | 0xFF000000;
        }
        QImage black(diff.size(), diff.format());
        black.fill(Qt::black);
        if (diff == black) return kNone;
        for (int p = 1; p <= meter::kPositions; ++p) {
            if (diff == lines_[p]) return p;
        }
        return kUnknown;
    }

private:
    QImage clean_;
    std::array<QImage, meter::kPositions + 1> lines_;
};
