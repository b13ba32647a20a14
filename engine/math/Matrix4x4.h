#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// A 4x4 transform matrix, m(row, column); points are columns, so (a * b) applies b first. Equality is exact.
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static const Matrix4x4 identity;

    constexpr float operator()(int row, int column) const { return m[row][column]; }
    constexpr float& operator()(int row, int column) { return m[row][column]; }

    // Translation, then rotation, then scale applied to a point: position + rotation * (scale * point).
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

    // The translation column.
    constexpr Vector3 GetPosition() const { return {m[0][3], m[1][3], m[2][3]}; }
    // The length of each of the first three columns (the scale of a TRS matrix).
    Vector3 lossyScale() const;
    // The rotation of a TRS matrix with a positive scale.
    Quaternion rotation() const;
    // The point transformed by the upper 3x4 part (no projection).
    constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    constexpr Vector3 MultiplyVector(const Vector3& v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }

    constexpr Matrix4x4 operator*(const Matrix4x4& o) const {
        Matrix4x4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) sum += m[i][k] * o.m[k][j];
                r.m[i][j] = sum;
            }
        return r;
    }
    constexpr bool operator==(const Matrix4x4& o) const {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (m[i][j] != o.m[i][j]) return false;
        return true;
    }
    constexpr bool operator!=(const Matrix4x4& o) const { return !(*this == o); }
};

inline constexpr Matrix4x4 Matrix4x4::identity{};

}  // namespace engine
