#include "worksheet/wiring_sheet.h"

#include <QLineF>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <functional>

#include "circuit/diagram.h"
#include "meter/range_table.h"
#include "platform/random_source.h"
#include "worksheet/page.h"

namespace worksheet {
namespace {

using namespace page;
using circuit::Circuit;
using circuit::ElementKind;
using circuit::Meter;
using circuit::Outcome;
using circuit::PartKind;
using circuit::Placement;
using circuit::Shape;

const QString kLetterNames[kLetters] = {u"ア"_qs, u"イ"_qs, u"ウ"_qs, u"エ"_qs};

// A question is drawn again when it cannot be asked (no right place among its letters) or the
// sheet asks it already; the bound only keeps a draw from going on for ever.
constexpr int kDraws = 200;

int pick(platform::RandomSource& random, int count) {
    return std::clamp(static_cast<int>(random.next() * static_cast<float>(count)), 0, count - 1);
}

// As wiring::meter_of, which the sheets stand beside rather than on.
Meter meter_of(const meter::Instrument& instrument) {
    return instrument.kind == meter::InstrumentKind::Voltmeter ? Meter::Voltmeter : Meter::Ammeter;
}

circuit::Quantity quantity_of(Meter meter) {
    return meter == Meter::Ammeter ? circuit::Quantity::Current : circuit::Quantity::Voltage;
}

QString part_name(PartKind kind, int i) {
    return (kind == PartKind::Bulb ? u"豆電球"_qs : u"抵抗器"_qs) + QChar(u'A' + i);
}

// A school's circuit: a cell or a power supply, bulbs or resistors. Their values only need to
// let the solver tell the connections apart.
Circuit drawn_circuit(Shape shape, platform::RandomSource& random) {
    circuit::Source source;
    if (pick(random, 2) == 1) {
        source.kind = circuit::SourceKind::PowerSupply;
        source.emf = 6;
        source.internal_resistance = 0.05;
    }
    std::vector<circuit::Part> parts;
    const int count = shape == Shape::Single ? 1 : 2;
    for (int i = 0; i < count; ++i) {
        const PartKind kind = pick(random, 2) == 0 ? PartKind::Bulb : PartKind::Resistor;
        parts.push_back({kind, part_name(kind, i), kind == PartKind::Bulb ? 10.0 : 20.0});
    }
    return circuit::make_circuit(shape, source, parts);
}

circuit::Question asked(const Circuit& c, Meter meter, platform::RandomSource& random) {
    const std::vector<int> parts = c.indices_of(ElementKind::Part);
    return {quantity_of(meter),
            parts[static_cast<std::size_t>(pick(random, static_cast<int>(parts.size())))]};
}

// `count` of `from`, drawn without repeats and kept in the circuit's own order, so that ア〜エ
// run round the loop.
std::vector<int> some_of(std::vector<int> from, int count, platform::RandomSource& random) {
    std::vector<int> taken;
    while (static_cast<int>(taken.size()) < count && !from.empty()) {
        const auto at = from.begin() + pick(random, static_cast<int>(from.size()));
        taken.push_back(*at);
        from.erase(at);
    }
    std::sort(taken.begin(), taken.end());
    return taken;
}

// The points a pupil lays a voltmeter across: the ends of the parts and of the source.
std::vector<int> ends_of_parts(const Circuit& c) {
    std::vector<int> nodes;
    for (const circuit::Element& e : c.elements) {
        if (e.kind != ElementKind::Part && e.kind != ElementKind::Source) continue;
        nodes.push_back(e.a);
        nodes.push_back(e.b);
    }
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    return nodes;
}

bool same_circuit(const Circuit& a, const Circuit& b) {
    if (a.shape != b.shape || a.elements.size() != b.elements.size()) return false;
    for (std::size_t i = 0; i < a.elements.size(); ++i) {
        const circuit::Element& x = a.elements[i];
        const circuit::Element& y = b.elements[i];
        if (x.kind != y.kind || x.part != y.part || x.source != y.source || x.name != y.name)
            return false;
    }
    return true;
}

bool same(const ChoiceQuestion& a, const ChoiceQuestion& b) {
    return a.meter == b.meter && a.question.part == b.question.part && a.marked == b.marked &&
           same_circuit(a.circuit, b.circuit);
}

bool same(const JudgedQuestion& a, const JudgedQuestion& b) {
    const Placement& p = a.placement;
    const Placement& q = b.placement;
    return p.meter == q.meter && p.wire == q.wire && p.plus == q.plus && p.minus == q.minus &&
           a.question.part == b.question.part && same_circuit(a.circuit, b.circuit);
}

// The letters stand this far from the wire or point they name, in the drawing's units.
constexpr double kLetterOut = 17;

// Away from the middle of the loop, where nothing else is drawn.
QPointF outward(QPointF at, QPointF along) {
    QPointF n(along.y(), -along.x());
    const double length = std::hypot(n.x(), n.y());
    n = length > 0 ? n / length : QPointF(0, -1);
    const QPointF centre = circuit::kDiagramArea.center();
    return QPointF::dotProduct(n, at - centre) >= 0 ? n : -n;
}

QPointF letter_point(const ChoiceQuestion& q, int marked) {
    const int at = q.marked[static_cast<std::size_t>(marked)];
    if (q.meter == Meter::Voltmeter) {
        const circuit::Element& source = q.circuit.elements.at(
            static_cast<std::size_t>(q.circuit.indices_of(ElementKind::Source).at(0)));
        const QPointF p = circuit::node_point(q.circuit, at);
        QPointF d = p - circuit::kDiagramArea.center();
        // Straight up, down or to the side of the point, as a textbook letters it.
        d = std::abs(d.x()) > std::abs(d.y()) * 1.6 ? QPointF(d.x() > 0 ? 1 : -1, 0)
                                                    : QPointF(0, d.y() > 0 ? 1 : -1);
        // Under the source stands its name: the points at its ends are lettered above the line,
        // a little out from the cell.
        if (at == source.a || at == source.b) {
            const QPointF middle = (circuit::node_point(q.circuit, source.a) +
                                    circuit::node_point(q.circuit, source.b)) /
                                   2;
            return p + QPointF(p.x() > middle.x() ? 8 : -8, -kLetterOut);
        }
        return p + d * kLetterOut;
    }
    const auto run = circuit::longest_run(circuit::wire_path(q.circuit, at));
    const QPointF mid = (run.first + run.second) / 2;
    return mid + outward(mid, run.second - run.first) * kLetterOut;
}

// ア〜エ as a page is read: row by row from the top, each from the left.
constexpr double kRow = 40;  // a row of the drawing's letters, in its units

void in_reading_order(ChoiceQuestion& q) {
    std::vector<std::pair<QPointF, int>> at;
    for (int n = 0; n < static_cast<int>(q.marked.size()); ++n)
        at.emplace_back(letter_point(q, n), q.marked[static_cast<std::size_t>(n)]);
    std::sort(at.begin(), at.end(), [](const auto& a, const auto& b) {
        const auto row_a = std::lround(a.first.y() / kRow);
        const auto row_b = std::lround(b.first.y() / kRow);
        return row_a != row_b ? row_a < row_b : a.first.x() < b.first.x();
    });
    for (std::size_t n = 0; n < at.size(); ++n) q.marked[n] = at[n].second;
}

ChoiceQuestion choice_question(Meter meter, Shape shape, platform::RandomSource& random,
                               const std::vector<ChoiceQuestion>& asked_already) {
    ChoiceQuestion q;
    for (int draw = 0; draw < kDraws; ++draw) {
        q.circuit = drawn_circuit(shape, random);
        q.question = asked(q.circuit, meter, random);
        q.meter = meter;
        q.marked = some_of(meter == Meter::Ammeter ? q.circuit.indices_of(ElementKind::Wire)
                                                   : ends_of_parts(q.circuit),
                           kLetters, random);
        in_reading_order(q);
        const auto right = right_choices(q);
        // Every wire of one loop is right, which is the point of a series circuit; a parallel
        // one is asked with a wrong place among its letters.
        const bool all_wires_right =
            meter == Meter::Ammeter && static_cast<int>(right.size()) == kLetters;
        const bool teaches = !right.empty() && (!all_wires_right || shape != Shape::Parallel);
        if (teaches && std::none_of(asked_already.begin(), asked_already.end(),
                                    [&q](const ChoiceQuestion& o) { return same(q, o); }))
            break;
    }
    return q;
}

// Every way a pupil might connect the meter: cut into each wire either way round, across each
// part either way round, and the ammeter across the source.
std::vector<Placement> connections(const Circuit& c, Meter meter) {
    std::vector<Placement> all;
    for (int w : c.indices_of(ElementKind::Wire)) {
        all.push_back(Placement::into_wire(c, meter, w, true));
        all.push_back(Placement::into_wire(c, meter, w, false));
    }
    std::vector<int> across = c.indices_of(ElementKind::Part);
    if (meter == Meter::Ammeter) {
        const std::vector<int> sources = c.indices_of(ElementKind::Source);
        across.insert(across.end(), sources.begin(), sources.end());
    }
    for (int i : across) {
        const circuit::Element& e = c.elements.at(static_cast<std::size_t>(i));
        all.push_back(Placement::across(meter, e.a, e.b));
        all.push_back(Placement::across(meter, e.b, e.a));
    }
    return all;
}

// The mistakes a sheet shows, besides the right connection.
constexpr Outcome kWrongKinds[] = {Outcome::Reversed, Outcome::AmmeterAcross,
                                   Outcome::VoltmeterInSeries, Outcome::OtherPart};

JudgedQuestion judged_question(Meter meter, bool right, platform::RandomSource& random,
                               const std::vector<JudgedQuestion>& asked_already,
                               std::vector<Outcome>& shown) {
    JudgedQuestion q;
    for (int draw = 0; draw < kDraws; ++draw) {
        // A kind of mistake not yet on the sheet is looked for in other circuits first, before
        // one is shown again.
        const bool only_fresh = draw < kDraws / 2;
        q.circuit = drawn_circuit(static_cast<Shape>(pick(random, 3)), random);
        q.question = asked(q.circuit, meter, random);
        std::vector<std::pair<Outcome, Placement>> found;
        const circuit::Element& part =
            q.circuit.elements.at(static_cast<std::size_t>(q.question.part));
        for (const Placement& p : connections(q.circuit, meter)) {
            const Outcome o = circuit::place(q.circuit, q.question, p).outcome;
            // A voltmeter across the other of two parts in parallel reads the asked one's
            // voltage too. True, but a pupil taught to lay it across the part itself would take
            // a ○ there for a slip of the key: the right ones shown are on the part or in its
            // line.
            const bool on_the_part =
                p.wire >= 0 || (std::min(p.plus, p.minus) == std::min(part.a, part.b) &&
                                std::max(p.plus, p.minus) == std::max(part.a, part.b));
            if (o != Outcome::Right || on_the_part) found.emplace_back(o, p);
        }
        // The kind of connection first, then one of that kind: a kind with many ways to make
        // it is not shown more for that. Kinds not yet on the sheet come before the others.
        std::vector<Outcome> kinds;
        const auto available = [&found](Outcome o) {
            return std::any_of(found.begin(), found.end(),
                               [o](const auto& f) { return f.first == o; });
        };
        if (right) {
            if (available(Outcome::Right)) kinds.push_back(Outcome::Right);
        } else {
            for (bool fresh : {true, false}) {
                for (Outcome o : kWrongKinds) {
                    const bool new_here = std::find(shown.begin(), shown.end(), o) == shown.end();
                    if (new_here == fresh && available(o)) kinds.push_back(o);
                }
                if (!kinds.empty() || only_fresh) break;
            }
        }
        if (kinds.empty()) continue;
        const Outcome kind =
            kinds[static_cast<std::size_t>(pick(random, static_cast<int>(kinds.size())))];
        std::vector<Placement> of_kind;
        for (const auto& [o, p] : found) {
            if (o == kind) of_kind.push_back(p);
        }
        q.placement =
            of_kind[static_cast<std::size_t>(pick(random, static_cast<int>(of_kind.size())))];
        if (std::none_of(asked_already.begin(), asked_already.end(),
                         [&q](const JudgedQuestion& o) { return same(q, o); })) {
            shown.push_back(kind);
            break;
        }
    }
    return q;
}

// --- The page ---

constexpr double kColumnWidth = kTextWidth / 2;
// What of the drawing's area a question shows: the loop with its names, and the letters; a meter
// laid across a part or the source stands out above or below it.
constexpr QRectF kLoopArea{30, 55, 430, 270};
constexpr QRectF kMeteredArea{30, 10, 430, 345};
constexpr double kCircuitWidth = 74;                          // mm
constexpr double kScale = kCircuitWidth / kLoopArea.width();  // mm per unit of the drawing
constexpr double kLoopHeight = kLoopArea.height() * kScale;
constexpr double kMeteredHeight = kMeteredArea.height() * kScale;
constexpr double kSectionTop = 29;
constexpr double kHeadingHeight = 7;
constexpr double kItemTextHeight = 10;
constexpr double kJudgedTextHeight = 8;
constexpr double kAnswerHeight = 8;
constexpr double kBoxSide = 9;
constexpr double kGap = 3;
constexpr int kLetterPixels = 20;

constexpr auto kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr auto kWrapped = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

QString number(int n) { return u"（%1）"_qs.arg(n); }

QString quantity_text(const QString& name, circuit::Quantity quantity) {
    return quantity == circuit::Quantity::Current ? u"%1に流れる電流"_qs.arg(name)
                                                  : u"%1に加わる電圧"_qs.arg(name);
}

QString quantity_text(const Circuit& c, const circuit::Question& q) {
    return quantity_text(c.elements.at(static_cast<std::size_t>(q.part)).name, q.quantity);
}

QString meter_name(Meter meter) { return meter == Meter::Ammeter ? u"電流計"_qs : u"電圧計"_qs; }

void draw_circuit(QPainter& painter, QPointF top_left, const QRectF& shown,
                  const circuit::DiagramScene& scene,
                  const std::function<void(QPainter&)>& more = {}) {
    painter.save();
    painter.translate(top_left);
    painter.scale(mm(kScale), mm(kScale));
    painter.translate(-shown.topLeft());
    // The drawing lays its paper over the whole of its area, which reaches past what is shown.
    painter.setClipRect(shown);
    circuit::paint_diagram(painter, scene, circuit::kLightDiagram);
    if (more) more(painter);
    painter.restore();
}

circuit::DiagramScene scene_of(const Circuit& c, const circuit::Question& q) {
    circuit::DiagramScene scene;
    scene.circuit = &c;
    scene.asked = q.part;
    scene.font = page::font(10);
    return scene;
}

void draw_heading(QPainter& painter, const Options& options) {
    painter.setPen(Qt::black);
    painter.setFont(page::font(17, true));
    painter.drawText(QRectF(mm(kMargin), mm(kTitleTop), mm(kTextWidth), mm(kTitleHeight)), kLeft,
                     wiring_title(options.instruments));
    draw_fields(painter);
}

double draw_section(QPainter& painter, double top, const QString& text) {
    painter.setPen(Qt::black);
    painter.setFont(page::font(11, true));
    painter.drawText(QRectF(mm(kMargin), mm(top), mm(kTextWidth), mm(kHeadingHeight)), kLeft, text);
    return top + kHeadingHeight;
}

QString choice_task(const ChoiceQuestion& q) {
    const QString what = quantity_text(q.circuit, q.question);
    return q.meter == Meter::Ammeter
               ? u"%1をはかります。電流計をア〜エのどこに入れればよいですか。"_qs.arg(what)
               : u"%1をはかります。電圧計をア〜エのどの２点の間につなげばよいですか。"_qs.arg(what);
}

double draw_choices(QPainter& painter, double top, const WiringSheet& sheet) {
    top = draw_section(painter, top,
                       u"問1　正しいものを、ア〜エからすべて選んで（　）に書きましょう。"_qs);
    for (std::size_t i = 0; i < sheet.choices.size(); ++i) {
        const ChoiceQuestion& q = sheet.choices[i];
        const double left = kMargin + static_cast<double>(i % 2) * kColumnWidth;
        painter.setPen(Qt::black);
        painter.setFont(page::font(10));
        painter.drawText(QRectF(mm(left), mm(top), mm(kColumnWidth - 3), mm(kItemTextHeight)),
                         kWrapped, number(static_cast<int>(i) + 1) + choice_task(q));
        circuit::DiagramScene scene = scene_of(q.circuit, q.question);
        const QPointF at(mm(left + (kColumnWidth - kCircuitWidth) / 2), mm(top + kItemTextHeight));
        draw_circuit(painter, at, kLoopArea, scene, [&q](QPainter& p) {
            QFont font = page::font(10, true);
            font.setPixelSize(kLetterPixels);
            p.setFont(font);
            p.setPen(Qt::black);
            for (int n = 0; n < static_cast<int>(q.marked.size()); ++n) {
                if (q.meter == Meter::Voltmeter) {
                    p.setBrush(Qt::black);
                    p.setPen(Qt::NoPen);
                    p.drawEllipse(
                        circuit::node_point(q.circuit, q.marked[static_cast<std::size_t>(n)]), 4.5,
                        4.5);
                    p.setBrush(Qt::NoBrush);
                    p.setPen(Qt::black);
                }
                const QPointF c = letter_point(q, n);
                p.drawText(QRectF(c - QPointF(15, 15), QSizeF(30, 30)), Qt::AlignCenter,
                           kLetterNames[n]);
            }
        });
        painter.setFont(page::font(12));
        painter.drawText(
            QRectF(mm(left + (kColumnWidth - kCircuitWidth) / 2),
                   mm(top + kItemTextHeight + kLoopHeight), mm(kCircuitWidth), mm(kAnswerHeight)),
            Qt::AlignCenter, u"（　　　　　　　　　　　　）"_qs);
    }
    return top + kItemTextHeight + kLoopHeight + kAnswerHeight + kGap;
}

double draw_judged(QPainter& painter, double top, const WiringSheet& sheet) {
    top = draw_section(painter, top,
                       u"問2　つなぎ方が正しければ○、まちがっていれば×を□に書きましょう。"_qs);
    const double row = kJudgedTextHeight + kMeteredHeight + 1;
    for (std::size_t i = 0; i < sheet.judged.size(); ++i) {
        const JudgedQuestion& q = sheet.judged[i];
        const double left = kMargin + static_cast<double>(i % 2) * kColumnWidth;
        const double y = top + static_cast<double>(i / 2) * row;
        const double circuit_left = left + (kColumnWidth - kCircuitWidth) / 2;
        // The drawing first: its paper would cover the foot of the box.
        circuit::DiagramScene scene = scene_of(q.circuit, q.question);
        scene.meter = circuit::Placed{q.placement, true};
        draw_circuit(painter, QPointF(mm(circuit_left), mm(y + kJudgedTextHeight)), kMeteredArea,
                     scene);
        painter.setPen(QPen(Qt::black, mm(0.35)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(
            QRectF(mm(circuit_left + kCircuitWidth - kBoxSide), mm(y), mm(kBoxSide), mm(kBoxSide)));
        painter.setFont(page::font(10));
        painter.drawText(
            QRectF(mm(left), mm(y), mm(kColumnWidth - kBoxSide - 6), mm(kJudgedTextHeight)), kLeft,
            number(static_cast<int>(i) + 1) +
                u"%1をはかる"_qs.arg(quantity_text(q.circuit, q.question)));
    }
    return top + 2 * row + kGap;
}

void draw_rule(QPainter& painter, double top) {
    top = draw_section(painter, top, u"問3　（　）にあてはまることばや記号を書きましょう。"_qs);
    painter.setFont(page::font(12));
    painter.drawText(QRectF(mm(kMargin + 4), mm(top + 1), mm(kTextWidth - 4), mm(24)), kWrapped,
                     u"電流計は、はかる部分に（①　　　　　）につなぐ。\n"
                     u"電圧計は、はかる部分に（②　　　　　）につなぐ。\n"
                     u"どちらも、＋端子は電源の（③　　　）極側につなぐ。"_qs);
}

const QString kWords[3] = {u"①"_qs, u"②"_qs, u"③"_qs};

void draw_key(QPainter& painter, const Options& options, const WiringSheet& sheet) {
    painter.setPen(Qt::black);
    painter.setFont(page::font(17, true));
    painter.drawText(QRectF(mm(kMargin), mm(kTitleTop), mm(kTextWidth), mm(kTitleHeight)), kLeft,
                     u"答え"_qs);
    double top = kTitleTop + kTitleHeight + 4;
    const auto line = [&](double indent, double height, double points, bool bold,
                          const QString& text) {
        painter.setFont(page::font(points, bold));
        painter.drawText(QRectF(mm(kMargin + indent), mm(top), mm(kTextWidth - indent), mm(height)),
                         kLeft, text);
        top += height;
    };
    line(0, 8, 12, true, u"問1"_qs);
    if (std::any_of(sheet.choices.begin(), sheet.choices.end(),
                    [](const ChoiceQuestion& q) { return q.meter == Meter::Voltmeter; }))
        line(4, 6, 9, false, u"（＋）は、電圧計の＋端子をつなぐ点です。"_qs);
    for (std::size_t i = 0; i < sheet.choices.size(); ++i) {
        const ChoiceQuestion& q = sheet.choices[i];
        QStringList right;
        for (const RightChoice& c : right_choices(q)) right << choice_text(c);
        line(4, 8, 13, true, number(static_cast<int>(i) + 1) + right.join(u"、"_qs));
        // What each wrong wire would do, for the teacher going through it with the class.
        if (q.meter == Meter::Ammeter) {
            QStringList wrong;
            for (int n = 0; n < static_cast<int>(q.marked.size()); ++n) {
                const JudgedQuestion there{
                    q.circuit, q.question,
                    Placement::into_wire(q.circuit, q.meter, q.marked[static_cast<std::size_t>(n)],
                                         true)};
                if (judged_outcome(there) != Outcome::Right)
                    wrong << kLetterNames[n] + u"："_qs + reason(there);
            }
            line(14, 6, 9, false,
                 wrong.isEmpty() && q.circuit.shape == Shape::Series
                     ? u"直列の回路では、どこに入れても同じ電流をはかれます。"_qs
                     : wrong.join(u"　"_qs));
        }
    }
    top += 3;
    line(0, 8, 12, true, u"問2"_qs);
    for (std::size_t i = 0; i < sheet.judged.size(); ++i) {
        const JudgedQuestion& q = sheet.judged[i];
        const bool right = judged_outcome(q) == Outcome::Right;
        line(4, 8, 13, true,
             number(static_cast<int>(i) + 1) + (right ? u"○"_qs : u"×"_qs) + u"　"_qs + reason(q));
    }
    top += 3;
    line(0, 8, 12, true, u"問3"_qs);
    const auto words = rule_words();
    QStringList blanks;
    for (std::size_t i = 0; i < words.size(); ++i) blanks << kWords[i] + words[i];
    line(4, 8, 13, true, blanks.join(u"　"_qs));

    draw_footer(painter,
                u"シード %1　同じプリントを作るには：voltmeter-trainer --worksheet ファイル名 "
                u"--connect --instrument %2 --seed %1"_qs.arg(options.seed)
                    .arg(instruments_name(options.instruments)));
}

}  // namespace

std::vector<RightChoice> right_choices(const ChoiceQuestion& q) {
    std::vector<RightChoice> right;
    const auto is_right = [&q](const Placement& p) {
        return circuit::place(q.circuit, q.question, p).outcome == Outcome::Right;
    };
    const int count = static_cast<int>(q.marked.size());
    for (int i = 0; i < count; ++i) {
        const int at = q.marked[static_cast<std::size_t>(i)];
        if (q.meter == Meter::Ammeter) {
            if (is_right(Placement::into_wire(q.circuit, q.meter, at, true))) right.push_back({i});
            continue;
        }
        for (int j = i + 1; j < count; ++j) {
            const int other = q.marked[static_cast<std::size_t>(j)];
            if (is_right(Placement::across(q.meter, at, other))) {
                right.push_back({i, j});
            } else if (is_right(Placement::across(q.meter, other, at))) {
                right.push_back({j, i});
            }
        }
    }
    return right;
}

QString choice_text(const RightChoice& choice) {
    if (choice.second < 0) return kLetterNames[choice.first];
    // The two letters in their order, with the + terminal's marked: four pairs fit on a line.
    const int low = std::min(choice.first, choice.second);
    const int high = std::max(choice.first, choice.second);
    const auto letter = [&choice](int n) {
        return kLetterNames[n] + (n == choice.first ? u"（＋）"_qs : QString());
    };
    return letter(low) + u"と"_qs + letter(high);
}

circuit::Outcome judged_outcome(const JudgedQuestion& q) {
    return circuit::place(q.circuit, q.question, q.placement).outcome;
}

QString reason(const JudgedQuestion& q) {
    const circuit::Result r = circuit::place(q.circuit, q.question, q.placement);
    const QString text = QString::fromUtf8(circuit::texts_of(r.outcome).reason);
    // What the meter reads instead: the other part's quantity, or both parts' together.
    if (r.outcome == Outcome::OtherPart)
        return text.arg(quantity_text(q.circuit, {q.question.quantity, r.reads_part}));
    if (r.outcome == Outcome::BothParts)
        return text.arg(quantity_text(u"２つの部品"_qs, q.question.quantity));
    return text;
}

std::array<QString, 3> rule_words() {
    const Circuit c = circuit::make_circuit(Shape::Single, {}, {{PartKind::Bulb, u"豆電球A"_qs}});
    const int part = c.indices_of(ElementKind::Part).at(0);
    const circuit::Element& e = c.elements.at(static_cast<std::size_t>(part));
    const int wire = c.indices_of(ElementKind::Wire).at(0);
    const auto right = [&](Meter meter, const Placement& p) {
        return circuit::place(c, {quantity_of(meter), part}, p).outcome == Outcome::Right;
    };
    // 直列 is cut into the line, 並列 laid across the part: whichever place() finds right.
    const auto word = [&](Meter meter) {
        if (right(meter, Placement::into_wire(c, meter, wire, true))) return u"直列"_qs;
        if (right(meter, Placement::across(meter, e.a, e.b))) return u"並列"_qs;
        return QString();
    };
    const bool plus_to_plus =
        right(Meter::Ammeter, Placement::into_wire(c, Meter::Ammeter, wire, true));
    return {word(Meter::Ammeter), word(Meter::Voltmeter), plus_to_plus ? u"＋"_qs : u"－"_qs};
}

WiringSheet wiring_sheet(const Options& options) {
    platform::SeededRandom random(options.seed);
    WiringSheet sheet;
    const Instruments& instruments = options.instruments;
    const std::size_t first =
        static_cast<std::size_t>(pick(random, static_cast<int>(instruments.size())));
    const auto meter_at = [&](int i) {
        return meter_of(*instruments[(first + static_cast<std::size_t>(i)) % instruments.size()]);
    };
    // For the ammeter one circuit in series and one in parallel, in the order the seed gives.
    const bool series_first = pick(random, 2) == 0;
    for (int i = 0; i < kChoiceQuestions; ++i) {
        const Meter meter = meter_at(i);
        // In parallel both parts, and nearly the source, have one voltage: which points a
        // voltmeter may go across is asked of a series circuit, where they differ.
        const Shape shape =
            meter == Meter::Voltmeter || (i == 0) == series_first ? Shape::Series : Shape::Parallel;
        sheet.choices.push_back(choice_question(meter, shape, random, sheet.choices));
    }
    // One or two of the four are right, anywhere among them.
    const int rights = 1 + pick(random, 2);
    std::vector<int> order{0, 1, 2, 3};
    const std::vector<int> right_ones = some_of(order, rights, random);
    std::vector<Outcome> shown;
    for (int i = 0; i < kJudgedQuestions; ++i) {
        const bool right = std::find(right_ones.begin(), right_ones.end(), i) != right_ones.end();
        sheet.judged.push_back(judged_question(meter_at(i), right, random, sheet.judged, shown));
    }
    return sheet;
}

QString wiring_title(const Instruments& instruments) {
    const auto has = [&instruments](Meter meter) {
        return std::any_of(instruments.begin(), instruments.end(),
                           [meter](const meter::Instrument* i) { return meter_of(*i) == meter; });
    };
    // The ammeter first, as the textbook teaches it first.
    QStringList names;
    if (has(Meter::Ammeter)) names << meter_name(Meter::Ammeter);
    if (has(Meter::Voltmeter)) names << meter_name(Meter::Voltmeter);
    return u"%1のつなぎ方　プリント"_qs.arg(names.join(u'・'));
}

QByteArray wiring_pdf(const Options& options) {
    page::Writer writer(wiring_title(options.instruments));
    {
        QPainter painter(&writer.pdf());
        const WiringSheet sheet = wiring_sheet(options);
        draw_heading(painter, options);
        double top = draw_choices(painter, kSectionTop, sheet);
        top = draw_judged(painter, top, sheet);
        draw_rule(painter, top);
        writer.pdf().newPage();
        draw_key(painter, options, sheet);
    }
    return writer.bytes();
}

}  // namespace worksheet
