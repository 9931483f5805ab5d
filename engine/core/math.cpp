/*
 * Converts colours to and from hex text, and builds, combines, inverts and splits affine matrices.
 * TRS starts from Rotate and folds scale and translation into its result; Decompose goes the other
 * way and reads the angles back from the same element layout, so the two must change together.
 * Inverse uses Determinant3x3 to tell a usable matrix from a flat one.
 */
#include "engine/core/math.h"

#include <cstdio>

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Color> Color::FromHtml(std::string_view text) {
  if (text.empty() || text.front() != '#') return std::nullopt;
  text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Alpha starts at 1 so the six-digit form comes out opaque. In "#FF8000" green has hi 8 and lo
  // 0, so it becomes 128 / 255, about 0.502.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < text.size() / 2; ++i) {
    int hi = HexDigit(text[2 * i]);
    int lo = HexDigit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHtml() const {
  // Clamping first keeps the value within two hex digits. A channel of 0.5 becomes 127.5, which
  // lround takes to 128, printed as 80.
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(Clamp01(v) * 255.0f)); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
  return buf;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
  Matrix4x4 r;
  r.m[0][3] = t.x;
  r.m[1][3] = t.y;
  r.m[2][3] = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
  Matrix4x4 r;
  r.m[0][0] = s.x;
  r.m[1][1] = s.y;
  r.m[2][2] = s.z;
  return r;
}

Matrix4x4 Matrix4x4::Rotate(Vector3 e) {
  // R = Ry * Rx * Rz, written out.
  const float x = e.x * kDeg2Rad, y = e.y * kDeg2Rad, z = e.z * kDeg2Rad;
  const float cx = std::cos(x), sx = std::sin(x);
  const float cy = std::cos(y), sy = std::sin(y);
  const float cz = std::cos(z), sz = std::sin(z);
  Matrix4x4 r;
  r.m[0][0] = cy * cz + sy * sx * sz;
  r.m[0][1] = -cy * sz + sy * sx * cz;
  r.m[0][2] = sy * cx;
  r.m[1][0] = cx * sz;
  r.m[1][1] = cx * cz;
  r.m[1][2] = -sx;
  r.m[2][0] = -sy * cz + cy * sx * sz;
  r.m[2][1] = sy * sz + cy * sx * cz;
  r.m[2][2] = cy * cx;
  return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Vector3 e, Vector3 s) {
  Matrix4x4 r = Rotate(e);
  // Scaling the columns of R equals R * S without a full product. The translation is written
  // afterwards, so it stays unscaled.
  for (int row = 0; row < 3; ++row) {
    r.m[row][0] *= s.x;
    r.m[row][1] *= s.y;
    r.m[row][2] *= s.z;
  }
  r.m[0][3] = t.x;
  r.m[1][3] = t.y;
  r.m[2][3] = t.z;
  return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += m[i][k] * o.m[k][j];
      r.m[i][j] = sum;
    }
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

float Matrix4x4::Determinant3x3() const {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

Matrix4x4 Matrix4x4::Inverse() const {
  Matrix4x4 r;
  const float det = Determinant3x3();
  if (std::fabs(det) < 1e-12f) {
    for (auto& row : r.m)
      for (float& v : row) v = 0;
    r.m[3][3] = 1;
    // Flat along z only (a window popping open from a zero z scale): the
    // plane still maps back, so x and y invert and every point lands at z 0.
    const float det2 = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    const bool zApart = std::fabs(m[0][2]) < 1e-6f && std::fabs(m[1][2]) < 1e-6f && std::fabs(m[2][2]) < 1e-6f &&
                        std::fabs(m[2][0]) < 1e-6f && std::fabs(m[2][1]) < 1e-6f;
    if (zApart && std::fabs(det2) >= 1e-12f) {
      // Scale (2, 4, 0) at (10, 20, 5) has det2 8, giving factors 0.5 and 0.25 and offsets -5 and
      // -5, so (12, 24) maps back to (1, 1).
      const float inv = 1.0f / det2;
      r.m[0][0] = m[1][1] * inv;
      r.m[0][1] = -m[0][1] * inv;
      r.m[1][0] = -m[1][0] * inv;
      r.m[1][1] = m[0][0] * inv;
      for (int row = 0; row < 2; ++row) r.m[row][3] = -(r.m[row][0] * m[0][3] + r.m[row][1] * m[1][3]);
    }
    return r;
  }
  const float inv = 1.0f / det;
  r.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * inv;
  r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv;
  r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
  r.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * inv;
  r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
  r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv;
  r.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * inv;
  r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv;
  r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
  const Vector3 t = GetTranslation();
  // The inverse of p' = A * p + t is A^-1 * p' - A^-1 * t, so the new 3x3 part must be complete
  // before this line.
  for (int row = 0; row < 3; ++row) r.m[row][3] = -(r.m[row][0] * t.x + r.m[row][1] * t.y + r.m[row][2] * t.z);
  return r;
}

float NormalizeAngle(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  // Adding 360 to a tiny negative remainder can round to exactly 360, which is outside the range.
  if (a >= 360.0f) a -= 360.0f;
  // Snap values a rounding error away from a whole turn.
  if (a > 359.9999f) a = 0;
  return a;
}

void Matrix4x4::Decompose(Vector3& translation, Vector3& euler, Vector3& scale) const {
  translation = GetTranslation();
  Vector3 col[3];
  for (int c = 0; c < 3; ++c) col[c] = {m[0][c], m[1][c], m[2][c]};
  scale = {col[0].magnitude(), col[1].magnitude(), col[2].magnitude()};
  // A negative determinant shows a mirror but not which axis was flipped, so x takes the sign.
  // Scale (1, -1, 1) comes back as (-1, 1, 1) with z at 180 degrees.
  if (Determinant3x3() < 0) scale.x = -scale.x;
  float r[3][3] = {};
  for (int c = 0; c < 3; ++c) {
    const float s = c == 0 ? scale.x : (c == 1 ? scale.y : scale.z);
    // A zero scale leaves no direction to read, so the column falls back to identity instead of
    // dividing by zero.
    for (int row = 0; row < 3; ++row) r[row][c] = s != 0 ? m[row][c] / s : (row == c ? 1.0f : 0.0f);
  }
  // Inverse of the Rotate() layout: m12 = -sin x.
  const float sx = Clamp(-r[1][2], -1.0f, 1.0f);
  const float x = std::asin(sx);
  float y, z;
  // The four elements read here carry cos x as a factor, so near 90 or -90 degrees they vanish and
  // y and z turn about the same axis. The else branch puts the whole turn in y: x 90, y 50, z 20
  // comes back as y 30, z 0.
  if (std::fabs(std::cos(x)) > 1e-6f) {
    y = std::atan2(r[0][2], r[2][2]);
    z = std::atan2(r[1][0], r[1][1]);
  } else {
    z = 0;
    y = std::atan2(-r[2][0], r[0][0]);
  }
  euler = {NormalizeAngle(x * kRad2Deg), NormalizeAngle(y * kRad2Deg), NormalizeAngle(z * kRad2Deg)};
}

}  // namespace engine
