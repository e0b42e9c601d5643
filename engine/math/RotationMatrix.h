#pragma once
#include <cmath>

#include "engine/math/Quaternion.h"

namespace engine::detail {

// A 3x3 rotation in double precision, m[row][col], acting on column vectors. The conversions from
// and to Quaternion live here once for Euler decomposition, look rotation and Matrix4x4.
struct RotationMatrix {
    double m[3][3];

    // The quaternion is normalised first; a zero quaternion gives the identity.
    static RotationMatrix FromQuaternion(Quaternion q) {
        double x = q.x, y = q.y, z = q.z, w = q.w;
        const double n = std::sqrt(x * x + y * y + z * z + w * w);
        if (n > 0.0)
            x /= n, y /= n, z /= n, w /= n;
        else
            w = 1.0;
        return {{{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
                 {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
                 {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}}};
    }

    // For an orthonormal matrix; takes the largest of w, x, y, z as the pivot for accuracy.
    Quaternion ToQuaternion() const {
        const double trace = m[0][0] + m[1][1] + m[2][2];
        double x, y, z, w;
        if (trace > 0.0) {
            const double s = std::sqrt(trace + 1.0) * 2.0;
            w = 0.25 * s;
            x = (m[2][1] - m[1][2]) / s;
            y = (m[0][2] - m[2][0]) / s;
            z = (m[1][0] - m[0][1]) / s;
        } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
            const double s = std::sqrt(1.0 + m[0][0] - m[1][1] - m[2][2]) * 2.0;
            w = (m[2][1] - m[1][2]) / s;
            x = 0.25 * s;
            y = (m[0][1] + m[1][0]) / s;
            z = (m[0][2] + m[2][0]) / s;
        } else if (m[1][1] > m[2][2]) {
            const double s = std::sqrt(1.0 + m[1][1] - m[0][0] - m[2][2]) * 2.0;
            w = (m[0][2] - m[2][0]) / s;
            x = (m[0][1] + m[1][0]) / s;
            y = 0.25 * s;
            z = (m[1][2] + m[2][1]) / s;
        } else {
            const double s = std::sqrt(1.0 + m[2][2] - m[0][0] - m[1][1]) * 2.0;
            w = (m[1][0] - m[0][1]) / s;
            x = (m[0][2] + m[2][0]) / s;
            y = (m[1][2] + m[2][1]) / s;
            z = 0.25 * s;
        }
        const double n = std::sqrt(x * x + y * y + z * z + w * w);
        return {float(x / n), float(y / n), float(z / n), float(w / n)};
    }
};

}  // namespace engine::detail
