// Preloaded beside the first-paint probe (LD_PRELOAD), it stands in front of the few library
// calls that turn captions into pixels, fontconfig's, FreeType's and HarfBuzz's, times each and
// hands it on to the library's own. The first-paint probe asks it for its tallies once the first
// window is painted. What it measures is what Qt asks of those libraries for the window: the
// program can only change it by showing other texts, in other sizes.
//
// The functions are declared here as the ABI passes them, their handles as plain pointers, so
// that the bench needs none of the three libraries' headers; each is found with
// dlsym(RTLD_NEXT), the definition the library itself exports.
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <utility>

#include "benchmarks/text_costs.h"

namespace {

using bench::TextWork;

long now_ns() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    constexpr long kNsPerSecond = 1'000'000'000;
    return t.tv_sec * kNsPerSecond + t.tv_nsec;
}

struct Tally {
    std::atomic<long> calls{0};
    std::atomic<long> ns{0};
};
Tally tallies[bench::kTextWorks];

// FreeType's auto-hinter loads a glyph through FT_Load_Glyph again from inside FT_Load_Glyph, and
// HarfBuzz asks Qt for advances that Qt loads glyphs for: a call counts once, in its own work,
// and the counted calls it makes count in theirs, not twice.
thread_local long nested_ns = 0;
thread_local int depth[bench::kTextWorks] = {};

template <typename Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Times one call, from its construction to the end of the statement that returns the call's value.
class Timed {
public:
    explicit Timed(TextWork work)
        : work_(static_cast<std::size_t>(work)),
          outer_nested_(std::exchange(nested_ns, 0)),
          start_(now_ns()) {
        ++depth[work_];
    }
    ~Timed() {
        --depth[work_];
        const long spent = now_ns() - start_;
        if (depth[work_] == 0) tallies[work_].calls.fetch_add(1, std::memory_order_relaxed);
        tallies[work_].ns.fetch_add(spent - nested_ns, std::memory_order_relaxed);
        nested_ns = outer_nested_ + spent;
    }
    Timed(const Timed&) = delete;
    Timed& operator=(const Timed&) = delete;

private:
    std::size_t work_;
    long outer_nested_;
    long start_;
};

}  // namespace

#define PASS_ON(work, result, name, parameters, arguments)          \
    extern "C" result name parameters {                             \
        static const auto next = real<result(*) parameters>(#name); \
        const Timed timed(TextWork::work);                          \
        return next arguments;                                      \
    }

PASS_ON(FontStart, int, FcInit, (), ())
PASS_ON(FontStart, void*, FcFontList, (void* config, void* pattern, void* objects),
        (config, pattern, objects))
PASS_ON(FaceMatch, int, FcConfigSubstitute, (void* config, void* pattern, int kind),
        (config, pattern, kind))
PASS_ON(FaceMatch, void*, FcFontMatch, (void* config, void* pattern, int* result),
        (config, pattern, result))
PASS_ON(FaceMatch, void*, FcFontSort,
        (void* config, void* pattern, int trim, void** coverage, int* result),
        (config, pattern, trim, coverage, result))
PASS_ON(FaceMatch, void*, FcFontRenderPrepare, (void* config, void* pattern, void* font),
        (config, pattern, font))
PASS_ON(GlyphLoad, int, FT_Load_Glyph, (void* face, unsigned glyph, int flags),
        (face, glyph, flags))
PASS_ON(GlyphRender, int, FT_Render_Glyph, (void* slot, int mode), (slot, mode))
PASS_ON(GlyphRender, void, FT_GlyphSlot_Embolden, (void* slot), (slot))
PASS_ON(Shaping, int, hb_shape_full,
        (void* font, void* buffer, const void* features, unsigned count,
         const char* const* shapers),
        (font, buffer, features, count, shapers))

// Called by the first-paint probe after its ready line, where there is this probe.
extern "C" void bench_report_text_costs() {
    bench::TextCosts costs;
    constexpr long kNsPerUs = 1000;
    for (std::size_t i = 0; i < bench::kTextWorks; ++i) {
        costs[i] = {tallies[i].calls.load(), tallies[i].ns.load() / kNsPerUs};
    }
    std::puts(bench::format_text_line(costs).c_str());
    std::fflush(stdout);
}
