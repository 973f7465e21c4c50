#pragma once

#include <QColor>
#include <algorithm>
#include <array>
#include <cmath>

// What a colour looks like, by the usual measures: the WCAG contrast ratio of two colours, the
// simulation of the three kinds of colour blindness (Machado, Oliveira and Fernandes, 2009, at
// full severity, in linear RGB), and the CIE76 colour difference in CIELAB under D65.
namespace colour_vision {

using Rgb = std::array<double, 3>;  // linear, 0 to 1

inline double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
inline Rgb linear(QColor c) { return {linear(c.redF()), linear(c.greenF()), linear(c.blueF())}; }

inline double luminance(const Rgb& c) { return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]; }
inline double contrast_ratio(QColor a, QColor b) {
    const double la = luminance(linear(a)), lb = luminance(linear(b));
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

enum class Vision { Normal, Protan, Deutan, Tritan };

inline Rgb seen(const Rgb& c, Vision vision) {
    using M = std::array<Rgb, 3>;
    static const M kProtan{{{0.152286, 1.052583, -0.204868},
                            {0.114503, 0.786281, 0.099216},
                            {-0.003882, -0.048116, 1.051998}}};
    static const M kDeutan{{{0.367322, 0.860646, -0.227968},
                            {0.280085, 0.672501, 0.047413},
                            {-0.011820, 0.042940, 0.968881}}};
    static const M kTritan{{{1.255528, -0.076749, -0.178779},
                            {-0.078411, 0.930809, 0.147602},
                            {0.004733, 0.691367, 0.303900}}};
    const M* m = nullptr;
    switch (vision) {
        case Vision::Normal:
            return c;
        case Vision::Protan:
            m = &kProtan;
            break;
        case Vision::Deutan:
            m = &kDeutan;
            break;
        case Vision::Tritan:
            m = &kTritan;
            break;
    }
    Rgb out{};
    for (std::size_t i = 0; i < 3; ++i) {
        const double v = (*m)[i][0] * c[0] + (*m)[i][1] * c[1] + (*m)[i][2] * c[2];
        out[i] = std::clamp(v, 0.0, 1.0);
    }
    return out;
}

inline Rgb lab(const Rgb& c) {
    const double x = (0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2]) / 0.95047;
    const double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
    const double z = (0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2]) / 1.08883;
    const auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// How far apart `a` and `b` look to `vision`.
inline double difference(QColor a, QColor b, Vision vision) {
    const Rgb la = lab(seen(linear(a), vision)), lb = lab(seen(linear(b), vision));
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

}  // namespace colour_vision
