// The drawing work of a quiz, timed by Google Benchmark on a shown quiz window.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "benchmarks/bench_quiz.h"
#include "benchmarks/paint_counter.h"
#include "meter/dial.h"
#include "meter/geometry.h"

namespace bench {
namespace {

// The first question of every quiz here: half way, so the sweep takes 16 steps.
constexpr int kQuestionPosition = 15;

// Every position in turn, one a step, as a sweep moves the needle: each step takes the line of
// the position before away and draws the next.
constexpr int kCycle = meter::kPositions;
int position_in_cycle(long n) { return 1 + static_cast<int>(n % kCycle); }

// The area the window marks for repainting after each of the first `steps`: the boxes of the
// line taken away and the line drawn, each with one pixel of margin on the top and left and two
// on the bottom and right.
double needle_box_pixels(long steps) {
    const auto box = [](int position) {
        const QPointF tip(meter::needle_tip(BenchQuiz::pivot(), meter::kNeedleLength, position));
        const QRect line =
            QRectF(BenchQuiz::pivot(), tip).normalized().toAlignedRect().adjusted(-1, -1, 2, 2);
        return static_cast<long>(line.width()) * line.height();
    };
    long pixels = 0;
    for (long n = 0; n < steps; ++n) {
        pixels += box(position_in_cycle(n));
        if (n > 0) pixels += box(position_in_cycle(n - 1));
    }
    return steps > 0 ? static_cast<double>(pixels) / static_cast<double>(steps) : 0;
}

// A quiz standing at its first question, ready for drawing over.
std::unique_ptr<BenchQuiz> started_quiz(benchmark::State& state) {
    auto quiz = std::make_unique<BenchQuiz>(std::make_unique<platform::ImmediatePause>(),
                                            kQuestionPosition);
    quiz->startQuiz();
    if (!quiz->awaitingEntry()) state.SkipWithError("the quiz did not reach its first question");
    return quiz;
}

void report_paints(benchmark::State& state, const PaintCounter& paints) {
    using benchmark::Counter;
    const auto per_iteration = [&](long count) {
        return Counter(static_cast<double>(count), Counter::kAvgIterations);
    };
    state.counters["window_paints"] = per_iteration(paints.windowPaints());
    state.counters["control_paints"] = per_iteration(paints.controlPaints());
    state.counters["painted_px"] = per_iteration(paints.windowPixels());
}

void BM_NeedleStep(benchmark::State& state) {
    const auto quiz = started_quiz(state);
    meter::FreeNeedle needle = quiz->needle();
    const PaintCounter paints(quiz->form());
    long n = 0;
    for (auto _ : state) {
        needle.place(position_in_cycle(n++));
        QCoreApplication::processEvents();
    }
    report_paints(state, paints);
    state.counters["needle_box_px"] = needle_box_pixels(n);
}

void BM_NeedleXorDraw(benchmark::State& state) {
    const auto quiz = started_quiz(state);
    meter::FreeNeedle needle = quiz->needle();
    long n = 0;
    for (auto _ : state) {
        needle.place(position_in_cycle(n++));
        // Left pending, the marked rectangles would pile up into one ever larger repaint.
        if (n % kCycle == 0) {
            state.PauseTiming();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
}

void BM_DialDraw(benchmark::State& state) {
    const auto quiz = started_quiz(state);
    quiz::QuizWindow& form = quiz->form();
    for (auto _ : state) {
        form.setDrawMode(platform::DrawMode::Copy);
        meter::draw_scale(form, meter::kVoltmeter, BenchQuiz::pivot(), meter::kNeedleLength);
        meter::draw_body(form);
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
}

void BM_QuizStart(benchmark::State& state) {
    // The first start also builds the quiz window, which a pupil pays for once; left out here.
    const auto quiz = started_quiz(state);
    quiz->backToMenu();
    const PaintCounter paints(quiz->form());
    for (auto _ : state) {
        quiz->startQuiz();
        state.PauseTiming();
        const bool started = quiz->awaitingEntry();
        quiz->backToMenu();
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError("the quiz did not reach its first question");
            break;
        }
    }
    report_paints(state, paints);
}

// Wall time decides the iteration counts: on a real display part of a repaint's cost may be
// spent outside this process.
BENCHMARK(BM_NeedleStep)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_NeedleXorDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_DialDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_QuizStart)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace bench
