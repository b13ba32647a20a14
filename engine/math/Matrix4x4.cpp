/*
 * Composes a transform from position, rotation and scale, and reads scale and rotation back from
 * its first three columns.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // A quaternion that is not unit length would distort the rotated axes and so corrupt the scale
    // held in the column lengths.
    const Quaternion q = Quaternion::Normalize(rotation);
    const Vector3 columns[3] = {q * Vector3::right * scale.x, q * Vector3::up * scale.y,
                                q * Vector3::forward * scale.z};
    Matrix4x4 r;
    for (int c = 0; c < 3; ++c) {
        r.m[0][c] = columns[c].x;
        r.m[1][c] = columns[c].y;
        r.m[2][c] = columns[c].z;
    }
    // The matrix starts as identity, so the bottom row stays 0, 0, 0, 1.
    r.m[0][3] = position.x;
    r.m[1][3] = position.y;
    r.m[2][3] = position.z;
    return r;
}

Vector3 Matrix4x4::lossyScale() const {
    // A length has no sign: a scale of -2 reads back as 2.
    auto length = [this](int c) { return std::sqrt(m[0][c] * m[0][c] + m[1][c] * m[1][c] + m[2][c] * m[2][c]); };
    return {length(0), length(1), length(2)};
}

Quaternion Matrix4x4::rotation() const {
    // LookRotation normalises its basis, so positive scale need not be divided out first.
    const Vector3 forward{m[0][2], m[1][2], m[2][2]};
    const Vector3 up{m[0][1], m[1][1], m[2][1]};
    return Quaternion::LookRotation(forward, up);
}

}  // namespace engine
