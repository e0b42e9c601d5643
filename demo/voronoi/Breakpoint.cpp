#include "demo/voronoi/Breakpoint.h"

#include <cmath>

namespace {

// Height of the arc of site (sx, sy) at x for the sweep line at d.
float ArcHeight(float sx, float sy, float x, float d) {
    return ((x - sx) * (x - sx) + sy * sy - d * d) * (1.0f / ((sy - d) + (sy - d)));
}

}  // namespace

bool Breakpoint::ComputePosition(float d) {
    const float lx = lx_, ly = ly_, rx = rx_, ry = ry_;
    // A site on the sweep line has an arc of no width yet, a vertical ray at its x: the breakpoint
    // is there (the parabola formulas would divide by zero).
    if (ly == d || ry == d) {
        if (ly == d && ry == d) {
            x_ = (lx + rx) * 0.5f;
            y_ = d;
        } else if (ly == d) {
            x_ = lx;
            y_ = ArcHeight(rx, ry, x_, d);
        } else {
            x_ = rx;
            y_ = ArcHeight(lx, ly, x_, d);
        }
        return true;
    }
    const float aL = 0.5f / (ly - d);
    const float aR = 0.5f / (ry - d);
    const float B = (aL * lx - aR * rx) * -2.0f;
    const float C = aL * (ly * ly + lx * lx - d * d) - aR * (ry * ry + rx * rx - d * d);
    float x;
    if (ly == ry) {
        x = -C / B;
    } else {
        const float A = aL - aR;
        const float D = B * B + (A * -4.0f) * C;
        if (D < 0.0f) return false;
        x = (std::sqrt(D) - B) / (A + A);
    }
    x_ = x;
    y_ = ArcHeight(lx, ly, x, d);
    return true;
}
