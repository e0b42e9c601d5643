// bench-libs: ui engine
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "BenchMedians.h"
#include "engine/math/RectInt.h"
#include "ui/atlas/AtlasRectPacker.h"

using engine::RectInt;

namespace {

constexpr int kPage = 2048;
constexpr int kPadding = 1;
constexpr int kItems = 2000;

struct Size {
    int w, h;
};

// 2,000 sprite sizes as a UI's icons, buttons and frames come: sides from 8 to 128 pixels, more
// small than large. Their area with padding is about one and a half pages, so the page fills.
const std::vector<Size>& Sizes() {
    static const std::vector<Size> sizes = [] {
        std::mt19937 rng(8130);
        std::gamma_distribution<double> side(2.0, 22.0);
        std::vector<Size> out;
        for (int i = 0; i < kItems; ++i) {
            auto pick = [&] { return std::clamp(int(side(rng)) + 8, 8, 128); };
            out.push_back({pick(), pick()});
        }
        return out;
    }();
    return sizes;
}

// The published maximal-rectangles method with the best-short-side-fit choice: every free
// rectangle is scored, the placed one splits all it overlaps, and the pieces it split off are
// pruned of those contained in another free rectangle. (Pruning the whole list gives the same
// placements: a rectangle left whole was in no other before, nor is it in a piece of one.)
// Padding is added to each item's size.
class MaxRectsBssf {
  public:
    MaxRectsBssf(int w, int h) { free_.push_back({0, 0, w, h}); }
    bool Insert(int w, int h, RectInt& out) {
        int bestShort = INT32_MAX, bestLong = INT32_MAX;
        int best = -1;
        for (size_t i = 0; i < free_.size(); ++i) {
            const RectInt& f = free_[i];
            if (f.width < w || f.height < h) continue;
            const int dx = f.width - w, dy = f.height - h;
            const int s = std::min(dx, dy), l = std::max(dx, dy);
            if (s < bestShort || (s == bestShort && l < bestLong)) {
                bestShort = s, bestLong = l, best = int(i);
            }
        }
        if (best < 0) return false;
        out = {free_[size_t(best)].x, free_[size_t(best)].y, w, h};
        Place(out);
        return true;
    }

  private:
    void Place(const RectInt& u) {
        std::vector<RectInt> next;
        std::vector<bool> isPiece;
        next.reserve(free_.size() + 8);
        auto piece = [&](RectInt r) {
            next.push_back(r);
            isPiece.push_back(true);
        };
        for (const RectInt& f : free_) {
            if (u.x >= f.xMax() || u.xMax() <= f.x || u.y >= f.yMax() || u.yMax() <= f.y) {
                next.push_back(f);
                isPiece.push_back(false);
                continue;
            }
            if (u.x > f.x) piece({f.x, f.y, u.x - f.x, f.height});
            if (u.xMax() < f.xMax()) piece({u.xMax(), f.y, f.xMax() - u.xMax(), f.height});
            if (u.y > f.y) piece({f.x, f.y, f.width, u.y - f.y});
            if (u.yMax() < f.yMax()) piece({f.x, u.yMax(), f.width, f.yMax() - u.yMax()});
        }
        free_.clear();
        for (size_t i = 0; i < next.size(); ++i) {
            bool contained = false;
            for (size_t j = 0; isPiece[i] && j < next.size() && !contained; ++j) {
                if (i == j) continue;
                const RectInt &a = next[i], &b = next[j];
                const bool inside = b.x <= a.x && b.y <= a.y && b.xMax() >= a.xMax() && b.yMax() >= a.yMax();
                // Of two equal rectangles the later stays.
                contained = inside && (a != b || i < j);
            }
            if (!contained) free_.push_back(next[i]);
        }
    }
    std::vector<RectInt> free_;
};

struct Fill {
    int placed = 0;
    long long area = 0;
};
Fill ours, reference;

void BM_PackerPageFill(benchmark::State& state) {
    for (auto _ : state) {
        AtlasRectPacker p(kPage, kPage, kPadding);
        const auto& sizes = Sizes();
        for (size_t i = 0; i < sizes.size(); ++i)
            p.AddItem(sizes[i].w, sizes[i].h, int(i));
        p.Pack(true);
        benchmark::DoNotOptimize(p.PlacedCount());
        ours = {};
        for (int i = 0; i < p.PlacedCount(); ++i) {
            ++ours.placed;
            ours.area += (long long)(p.PlacedRect(i).width) * p.PlacedRect(i).height;
        }
    }
    state.counters["placed"] = ours.placed;
    state.counters["fill_pct"] = 100.0 * double(ours.area) / (double(kPage) * kPage);
}
BENCHMARK(BM_PackerPageFill)->Unit(benchmark::kMillisecond);

void BM_MaxRectsBssfPageFill(benchmark::State& state) {
    // The same order as the page packs in: widest first.
    std::vector<Size> sizes = Sizes();
    std::stable_sort(sizes.begin(), sizes.end(), [](const Size& a, const Size& b) { return a.w > b.w; });
    for (auto _ : state) {
        MaxRectsBssf m(kPage, kPage);
        reference = {};
        for (const Size& s : sizes) {
            RectInt r;
            if (m.Insert(s.w + kPadding, s.h + kPadding, r)) {
                ++reference.placed;
                reference.area += (long long)(s.w) * s.h;
            }
        }
        benchmark::DoNotOptimize(reference.placed);
    }
    state.counters["placed"] = reference.placed;
    state.counters["fill_pct"] = 100.0 * double(reference.area) / (double(kPage) * kPage);
}
BENCHMARK(BM_MaxRectsBssfPageFill)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_report::Main<MedianTimes>(argc, argv, [&](MedianTimes& reporter, std::FILE* out) {
        long long wanted = 0;
        for (const Size& s : Sizes())
            wanted += (long long)(s.w) * s.h;
        const double page = double(kPage) * kPage;
        std::fprintf(out, "\n%d sprites (%.2f pages of pixels) on one %d x %d page, padding %d:\n", kItems,
                     wanted / page, kPage, kPage, kPadding);
        std::fprintf(out, "  page packer:      %4d placed, fill %.1f%%, %.3f ms\n", ours.placed,
                     100.0 * ours.area / page, reporter.seconds["BM_PackerPageFill"] * 1e3);
        std::fprintf(out, "  MaxRects (BSSF):  %4d placed, fill %.1f%%, %.3f ms\n", reference.placed,
                     100.0 * reference.area / page, reporter.seconds["BM_MaxRectsBssfPageFill"] * 1e3);
    });
}
