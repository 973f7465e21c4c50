#pragma once

#include <QImage>
#include <array>
#include <cstring>

#include "meter/dial.h"
#include "meter/free_needle.h"
#include "meter/geometry.h"
#include "meter/palette.h"
#include "platform/form.h"
#include "quiz/quiz_layout.h"
#include "test_runtime.h"

// Tells which needle stands on a quiz window's surface: it compares the surface with a clean
// dial, drawn apart, and with that dial under the line of each needle position.
class NeedleProbe {
public:
    static constexpr int kNone = 0;
    static constexpr int kUnknown = -1;

    NeedleProbe() {
        TestRuntime rt;
        const QSize size = quiz::QuizLayout::kClientSize;
        const QPointF pivot(meter::kPivotX, meter::kPivotY);
        platform::Form dial(rt, QString(), size, platform::Frame::Fixed);
        meter::draw_scale(dial, meter::kVoltmeter, pivot, meter::kNeedleLength);
        meter::draw_body(dial);
        clean_ = dial.surface().copy();

        // Each position's line, drawn apart from any needle class, to the tips the tables give.
        platform::Form black(rt, QString(), size, platform::Frame::Fixed);
        black.setDrawMode(platform::DrawMode::Xor);
        QRect reach;
        std::array<QImage, meter::kPositions + 1> lines;
        for (int p = 1; p <= meter::kPositions; ++p) {
            const QPoint tip = meter::needle_tip(pivot, meter::kNeedleLength, p);
            black.line(pivot, QPointF(tip), meter::kWhite);
            lines[p] = opaque(black.surface());
            black.line(pivot, QPointF(tip), meter::kWhite);
            reach |= QRect(QPoint(meter::kPivotX, meter::kPivotY), tip).normalized();
        }
        // Every needle lies in this box, in the surface's own pixels.
        const qreal ratio = clean_.devicePixelRatio();
        box_ = QRect(reach.topLeft() * ratio, reach.size() * ratio).adjusted(-4, -4, 4, 4);
        // What the box holds with each needle on the clean dial: the dial XOR its line, as the
        // needle is drawn. Kept whole, so that a look at a surface is Qt's own comparison of
        // images, which leaves the unused alpha byte of RGB32 out.
        const QImage clean_box = opaque(clean_.copy(box_));
        clean_box_ = clean_box;
        for (int p = 1; p <= meter::kPositions; ++p) {
            QImage shown = lines[p].copy(box_);
            for (int y = 0; y < shown.height(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(shown.scanLine(y));
                const auto* clean_row = reinterpret_cast<const QRgb*>(clean_box.constScanLine(y));
                for (int x = 0; x < shown.width(); ++x) {
                    row[x] = (row[x] ^ clean_row[x]) | 0xFF000000;
                }
            }
            with_needle_[p] = shown;
        }
    }

    // The one needle position on `surface`, kNone for a clean dial, kUnknown for anything else:
    // two needles, remains of one, a dial drawn wrong.
    int needle(const QImage& surface) const {
        if (surface.size() != clean_.size() || surface.format() != clean_.format()) return kUnknown;
        const auto row_bytes = static_cast<std::size_t>(clean_.bytesPerLine());
        for (int y = 0; y < clean_.height(); ++y) {
            if (y >= box_.top() && y <= box_.bottom()) continue;
            const uchar* row = surface.constScanLine(y);
            const uchar* clean_row = clean_.constScanLine(y);
            // Rows no XOR touched are the same bytes; only the others need their alpha left out.
            if (std::memcmp(row, clean_row, row_bytes) != 0 &&
                !same_row(row, clean_row, row_bytes / 4)) {
                return kUnknown;
            }
        }
        const QImage box = surface.copy(box_);
        if (box == clean_box_) return kNone;
        for (int p = 1; p <= meter::kPositions; ++p) {
            if (box == with_needle_[p]) return p;
        }
        return kUnknown;
    }

private:
    // XOR leaves the unused alpha byte of a pixel as it pleases; only the colour counts.
    static QImage opaque(const QImage& image) {
        QImage copy = image.copy();
        for (int y = 0; y < copy.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(copy.scanLine(y));
            for (int x = 0; x < copy.width(); ++x) row[x] |= 0xFF000000;
        }
        return copy;
    }
    static bool same_row(const uchar* a, const uchar* b, std::size_t pixels) {
        const auto* pa = reinterpret_cast<const QRgb*>(a);
        const auto* pb = reinterpret_cast<const QRgb*>(b);
        for (std::size_t i = 0; i < pixels; ++i) {
            if ((pa[i] ^ pb[i]) & 0x00FFFFFF) return false;
        }
        return true;
    }

    QImage clean_;
    QRect box_;
    QImage clean_box_;
    std::array<QImage, meter::kPositions + 1> with_needle_;
};
