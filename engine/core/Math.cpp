/*
 * Rotations, colours and column-major 4x4 matrices for placing objects. Angles enter and leave in
 * degrees, while rotations are held as unit quaternions and expanded to a 3x3 matrix where single
 * entries are needed. TRS combines position, rotation and scale into a matrix, and Decompose takes
 * one apart again. Products of both quaternions and matrices apply the right-hand operand first.
 */
#include "engine/core/Math.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float RadToDeg = 180.0f / std::numbers::pi_v<float>;

// Brings an angle into 0 up to but not including 360. fmod keeps the sign, so -90 becomes 270. A
// tiny negative value plus 360 can round to exactly 360, which the last line turns into 0.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// The axis must have unit length, or the result is not a unit quaternion. A quaternion holds half
// the angle: 90 degrees about Y gives about (0, 0.707, 0, 0.707).
Quaternion AxisAngle(float x, float y, float z, float degrees) {
    float half = degrees * DegToRad * 0.5f;
    float s = std::sin(half);
    return {x * s, y * s, z * s, std::cos(half)};
}

// Rotation matrix element (row, column) of a unit quaternion.
struct RotationMatrix {
    float r[3][3];

    explicit RotationMatrix(Quaternion q) {
        float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        r[0][0] = 1 - 2 * (yy + zz);
        r[0][1] = 2 * (xy - wz);
        r[0][2] = 2 * (xz + wy);
        r[1][0] = 2 * (xy + wz);
        r[1][1] = 1 - 2 * (xx + zz);
        r[1][2] = 2 * (yz - wx);
        r[2][0] = 2 * (xz - wy);
        r[2][1] = 2 * (yz + wx);
        r[2][2] = 1 - 2 * (xx + yy);
    }
};

// Unit quaternion of an orthonormal rotation matrix given by rows.
Quaternion FromRotationMatrix(const float r[3][3]) {
    Quaternion q;
    float trace = r[0][0] + r[1][1] + r[2][2];
    // Each branch divides by s, four times the component it takes from the diagonal, and picks one
    // that is not close to zero. A half turn about X has the diagonal 1, -1, -1 and trace -1, so w
    // is 0 and unusable as divisor; the X branch gets s = 4 and x = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(r[2][1] - r[1][2]) / s, (r[0][2] - r[2][0]) / s, (r[1][0] - r[0][1]) / s, 0.25f * s};
    } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
        float s = std::sqrt(1.0f + r[0][0] - r[1][1] - r[2][2]) * 2;
        q = {0.25f * s, (r[0][1] + r[1][0]) / s, (r[0][2] + r[2][0]) / s, (r[2][1] - r[1][2]) / s};
    } else if (r[1][1] > r[2][2]) {
        float s = std::sqrt(1.0f + r[1][1] - r[0][0] - r[2][2]) * 2;
        q = {(r[0][1] + r[1][0]) / s, 0.25f * s, (r[1][2] + r[2][1]) / s, (r[0][2] - r[2][0]) / s};
    } else {
        float s = std::sqrt(1.0f + r[2][2] - r[0][0] - r[1][1]) * 2;
        q = {(r[0][2] + r[2][0]) / s, (r[1][2] + r[2][1]) / s, 0.25f * s, (r[1][0] - r[0][1]) / s};
    }
    // Removes the rounding errors of an input that is only nearly orthonormal.
    float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

}  // namespace

float Vec2::Length() const {
    return std::sqrt(x * x + y * y);
}
float Vec3::Length() const {
    return std::sqrt(x * x + y * y + z * z);
}

// t is not clamped: values outside 0 to 1 extrapolate beyond a or b.
Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Quaternion Quaternion::FromEuler(Vec3 degrees) {
    // Most objects are not turned at all: the product below would give exactly this.
    if (degrees.x == 0 && degrees.y == 0 && degrees.z == 0) return {};
    // Z first, then X, then Y.
    return AxisAngle(0, 1, 0, degrees.y) * AxisAngle(1, 0, 0, degrees.x) * AxisAngle(0, 0, 1, degrees.z);
}

Vec3 Quaternion::ToEuler() const {
    RotationMatrix m(*this);
    // cos x from the other two entries of the row keeps precision near +-90 degrees.
    const float cosX = std::hypot(m.r[1][0], m.r[1][1]);
    // cosX is not negative, so x lies within -90 to 90 before wrapping. The angles may therefore
    // differ from those given to FromEuler while the rotation is the same: (120, 0, 0) comes back
    // as (60, 180, 180).
    const float x = std::atan2(-m.r[1][2], cosX);
    float y, z;
    if (cosX > 1e-4f) {
        y = std::atan2(m.r[0][2], m.r[2][2]);
        z = std::atan2(m.r[1][0], m.r[1][1]);
    } else {
        // Looking straight up or down: Y and Z turn about the same axis; put it all in Y.
        y = std::atan2(-m.r[2][0], m.r[0][0]);
        z = 0;
    }
    return {WrapDegrees(x * RadToDeg), WrapDegrees(y * RadToDeg), WrapDegrees(z * RadToDeg)};
}

Vec3 Quaternion::Rotate(Vec3 v) const {
    // v + w t + q x t with t = 2 (q x v)
    Vec3 t{2 * (y * v.z - z * v.y), 2 * (z * v.x - x * v.z), 2 * (x * v.y - y * v.x)};
    return {v.x + w * t.x + (y * t.z - z * t.y), v.y + w * t.y + (z * t.x - x * t.z),
            v.z + w * t.z + (x * t.y - y * t.x)};
}

Quaternion Quaternion::Inverse() const {
    // The conjugate equals the inverse only for a unit quaternion; no division by the length is
    // made.
    return {-x, -y, -z, w};
}

Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Matrix4 Matrix4::TRS(Vec3 position, Quaternion rotation, Vec3 scale) {
    RotationMatrix r(rotation);
    Matrix4 out;
    const float s[3] = {scale.x, scale.y, scale.z};
    // Element (row, column) sits at column * 4 + row. Scaling whole columns makes the scale act
    // before the rotation, along the object's own axes.
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) out.m[column * 4 + row] = r.r[row][column] * s[column];
    out.m[12] = position.x;
    out.m[13] = position.y;
    out.m[14] = position.z;
    return out;
}

// The bottom row is taken as 0, 0, 0, 1, so there is no perspective divide.
Vec3 Matrix4::MultiplyPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation, as fits directions and offsets.
Vec3 Matrix4::MultiplyVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4 Matrix4::Inverse() const {
    // a = the 3x3 part by rows; inverse = adjugate / determinant.
    float a[3][3];
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) a[row][column] = m[column * 4 + row];
    float c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    float c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    float c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    float det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
    // A matrix flattened by a zero scale has no inverse, and identity stands in for it. The
    // threshold also catches very small scales: 0.00005 on all axes gives a determinant of
    // 1.25e-13.
    if (std::abs(det) < 1e-12f) return Identity();
    float inv[3][3] = {
        {c00 / det, (a[0][2] * a[2][1] - a[0][1] * a[2][2]) / det,
         (a[0][1] * a[1][2] - a[0][2] * a[1][1]) / det},
        {c01 / det, (a[0][0] * a[2][2] - a[0][2] * a[2][0]) / det,
         (a[0][2] * a[1][0] - a[0][0] * a[1][2]) / det},
        {c02 / det, (a[0][1] * a[2][0] - a[0][0] * a[2][1]) / det,
         (a[0][0] * a[1][1] - a[0][1] * a[1][0]) / det},
    };
    Matrix4 out;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) out.m[column * 4 + row] = inv[row][column];
    // Undoing p' = A p + t gives p = inv p' - inv t, hence the old translation is turned by the
    // inverse and negated.
    for (int row = 0; row < 3; ++row)
        out.m[12 + row] = -(inv[row][0] * m[12] + inv[row][1] * m[13] + inv[row][2] * m[14]);
    return out;
}

void Matrix4::Decompose(Vec3& position, Quaternion& rotation, Vec3& scale) const {
    position = {m[12], m[13], m[14]};
    Vec3 columns[3] = {{m[0], m[1], m[2]}, {m[4], m[5], m[6]}, {m[8], m[9], m[10]}};
    scale = {columns[0].Length(), columns[1].Length(), columns[2].Length()};
    const Vec3& c0 = columns[0];
    const Vec3& c1 = columns[1];
    const Vec3& c2 = columns[2];
    float det = c0.x * (c1.y * c2.z - c1.z * c2.y) - c1.x * (c0.y * c2.z - c0.z * c2.y) +
                c2.x * (c0.y * c1.z - c0.z * c1.y);
    // Lengths carry no sign, so a mirrored matrix shows only in the determinant and the flip is
    // put on X. Scale (1, -2, 1) without rotation comes out as (-1, 2, 1) with a half turn about
    // Z, which is the same matrix.
    if (det < 0) scale.x = -scale.x;
    // A zero axis leaves no direction to recover and would divide by zero below.
    if (scale.x == 0 || scale.y == 0 || scale.z == 0) {
        rotation = {};
        return;
    }
    const float s[3] = {scale.x, scale.y, scale.z};
    float r[3][3];
    for (int column = 0; column < 3; ++column) {
        r[0][column] = columns[column].x / s[column];
        r[1][column] = columns[column].y / s[column];
        r[2][column] = columns[column].z / s[column];
    }
    rotation = FromRotationMatrix(r);
}

// Entry (row, column) is row of a times column of b, so a parent's matrix belongs on the left and
// the child's on the right.
Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 out;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[column * 4 + k];
            out.m[column * 4 + row] = sum;
        }
    return out;
}

}  // namespace engine
