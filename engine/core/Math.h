#pragma once
// Small value types for placement: vectors, colours, rotations, 4x4 matrices.

namespace engine {

struct Vec2 {
    float x = 0;  // horizontal
    float y = 0;  // vertical

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
    float Length() const;
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    float Length() const;
};

// Linear blend between a and b, t in [0, 1] (not clamped).
Vec3 Lerp(Vec3 a, Vec3 b, float t);

struct Color {
    float r = 1;  // red, 0..1
    float g = 1;  // green, 0..1
    float b = 1;  // blue, 0..1
    float a = 1;  // opacity, 0..1

    friend bool operator==(Color a, Color b) = default;
};

Color Lerp(Color a, Color b, float t);

// A rotation. Euler angles are degrees applied about Z, then X, then Y (the usual game
// engine order), so a single-axis angle reads back as itself.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static Quaternion FromEuler(Vec3 degrees);
    // Angles in [0, 360).
    Vec3 ToEuler() const;
    Vec3 Rotate(Vec3 v) const;
    Quaternion Inverse() const;
    friend Quaternion operator*(Quaternion a, Quaternion b);
};

// Column-major transform; m[column * 4 + row]. Placement matrices are affine.
struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 Identity() { return {}; }
    // Scale, then rotate, then translate.
    static Matrix4 TRS(Vec3 position, Quaternion rotation, Vec3 scale);
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    // Inverse of an affine matrix; the identity when it is singular.
    Matrix4 Inverse() const;
    // Splits an affine matrix into translation, rotation and scale (x negative when
    // the matrix mirrors).
    void Decompose(Vec3& position, Quaternion& rotation, Vec3& scale) const;
    friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);
};

}  // namespace engine
