/*
 * Builds, combines and inverts the 4 × 4 matrices that place objects and project them. The static
 * builders each return a new matrix by value, the products chain them, and the point and vector
 * helpers apply the result without a full four-component multiply. No method keeps state outside
 * the matrix, and SetRow is the one method that changes an existing one. Row and column indices
 * are not range-checked.
 */
#pragma once

// A 4 × 4 matrix of the engine's transforms and projections: m[row][column], applied to
// column vectors (M × v), so A × B applies B first.

#include <cmath>

#include "platform/math/Math.h"

namespace Engine {

struct Matrix4x4 {
    // Row-major in memory, which inverse() relies on when it walks the 16 floats in a row. A
    // default matrix is all zeros, not the identity; TRS, Perspective and inverse set only the
    // entries they need and count on the rest being zero.
    float m[4][4] = {};

    static constexpr Matrix4x4 identity() {
        Matrix4x4 r;
        for (int i = 0; i < 4; ++i)
            r.m[i][i] = 1.0f;
        return r;
    }
    static Matrix4x4 Scale(float3 s) {
        Matrix4x4 r = identity();
        r.m[0][0] = s.x;
        r.m[1][1] = s.y;
        r.m[2][2] = s.z;
        return r;
    }
    // Translation, rotation and scale: a point is scaled, then turned, then moved.
    static Matrix4x4 TRS(float3 t, quaternion q, float3 s) {
        // Each of the first three columns is where a unit axis lands after scaling and turning, so
        // no separate rotation and scale matrices are multiplied. With no rotation, s = (2, 2, 2)
        // and t = (5, 0, 0), the point (1, 0, 0) goes to (7, 0, 0).
        const float3 cx = rotate(q, float3{1.0f, 0.0f, 0.0f}) * s.x;
        const float3 cy = rotate(q, float3{0.0f, 1.0f, 0.0f}) * s.y;
        const float3 cz = rotate(q, float3{0.0f, 0.0f, 1.0f}) * s.z;
        Matrix4x4 r;
        const float3 cols[4] = {cx, cy, cz, t};
        for (int c = 0; c < 4; ++c) {
            r.m[0][c] = cols[c].x;
            r.m[1][c] = cols[c].y;
            r.m[2][c] = cols[c].z;
        }
        // Completes the bottom row 0, 0, 0, 1, which keeps w at 1 so that products of such
        // matrices stay affine.
        r.m[3][3] = 1.0f;
        return r;
    }
    // The engine's perspective projection (vertical field of view in degrees; depth -1..1).
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
        // Degrees times pi / 360 is half the angle in radians; 90 degrees gives tan(45°) = 1 and
        // so f = 1. The angle and aspect must not be zero, and zNear must differ from zFar.
        const float f = 1.0f / static_cast<float>(std::tan(static_cast<double>(fovDegrees) * 3.14159265358979 / 360.0));
        Matrix4x4 r;
        r.m[0][0] = f / aspect;
        r.m[1][1] = f;
        // With zNear 1 and zFar 3 this entry is -2 and the next -3: z = -1 gives depth -1 with w
        // 1, and z = -3 gives 3 with w 3, so 1 after the division by w.
        r.m[2][2] = (zFar + zNear) / (zNear - zFar);
        r.m[2][3] = 2.0f * zFar * zNear / (zNear - zFar);
        // Puts -z into w, so the view looks down negative z. m[3][3] has to stay 0, which is why
        // this starts from a zero matrix and not from identity().
        r.m[3][2] = -1.0f;
        return r;
    }
    // Maps the box to -1..1 on each axis, with w left at 1. For left 0 and right 10 the x scale is
    // 0.2 and the offset -1, so 0 goes to -1 and 10 to 1. Opposite bounds must differ, as their
    // differences are divisors.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
        Matrix4x4 r = identity();
        r.m[0][0] = 2.0f / (right - left);
        r.m[1][1] = 2.0f / (top - bottom);
        r.m[2][2] = -2.0f / (zFar - zNear);
        r.m[0][3] = -(right + left) / (right - left);
        r.m[1][3] = -(top + bottom) / (top - bottom);
        r.m[2][3] = -(zFar + zNear) / (zFar - zNear);
        return r;
    }

    float4 GetRow(int r) const { return {m[r][0], m[r][1], m[r][2], m[r][3]}; }
    void SetRow(int r, float4 v) {
        m[r][0] = v.x;
        m[r][1] = v.y;
        m[r][2] = v.z;
        m[r][3] = v.w;
    }

    // Fills a separate result, so a matrix can be assigned its own product.
    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
        Matrix4x4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                r.m[i][j] =
                    a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
        return r;
    }
    // Does not divide by w; after a perspective projection the caller has to do that to get the
    // -1..1 coordinates.
    friend float4 operator*(const Matrix4x4& a, float4 v) {
        return {dot(a.GetRow(0), v), dot(a.GetRow(1), v), dot(a.GetRow(2), v), dot(a.GetRow(3), v)};
    }
    // Affine point and direction transforms (the bottom row is not used).
    float3 MultiplyPoint3x4(float3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    // Leaves out the translation column, so moving an object doesn't change its directions; scale
    // still applies, and a unit vector may come back with another length.
    float3 MultiplyVector(float3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }

    // The inverse by cofactors; a singular matrix gives the zero matrix.
    Matrix4x4 inverse() const {
        // Flat view of the matrix: a[row * 4 + column], so a[6] is m[1][2].
        const float* a = &m[0][0];
        float inv[16];
        // inv receives the cofactors already transposed, one column of the result after another;
        // each entry still lacks the division by the determinant.
        inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
                 a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
        inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
                 a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
        inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
                 a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
        inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
                  a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
        inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
                 a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
        inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
                 a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
        inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
                 a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
        inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
                  a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
        inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
                 a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
        inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
                 a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
        inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
                  a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
        inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
                  a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
        inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
                 a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
        inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
                 a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
        inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
                  a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
        inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
                  a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
        // Expands along the first row, reusing the four cofactors in the result's first column.
        // For Scale(2, 4, 5), inv[0] is 20 and the determinant 40, giving 0.5 at [0][0].
        const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
        Matrix4x4 r;
        // An exact comparison, made before the division: a determinant that is merely close to
        // zero still goes on and yields very large entries.
        if (det == 0.0f)
            return r;
        const float s = 1.0f / det;
        for (int i = 0; i < 16; ++i)
            (&r.m[0][0])[i] = inv[i] * s;
        return r;
    }
};

} // namespace Engine
