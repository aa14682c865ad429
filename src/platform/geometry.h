// Points, boxes and transforms. y grows downwards and angles are degrees, clockwise on screen.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace sortie {

constexpr double to_radians(double degrees) { return degrees * std::numbers::pi / 180; }
constexpr double to_degrees(double radians) { return radians * 180 / std::numbers::pi; }

// The same direction within -180..180. Both ends are left as they are.
inline double reduced_angle(double degrees) {
  if (degrees >= -180 && degrees <= 180) return degrees;
  const double turn = std::fmod(degrees, 360);
  if (turn > 180) return turn - 360;
  return turn < -180 ? turn + 360 : turn;
}

struct Point {
  double x = 0;
  double y = 0;

  friend bool operator==(Point, Point) = default;
};

inline double distance(Point a, Point b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

// An axis-aligned box that includes its edges. A default one is empty: it touches nothing.
struct Rect {
  static constexpr double far = std::numeric_limits<double>::infinity();

  double left = far;
  double top = far;
  double right = -far;
  double bottom = -far;

  static constexpr Rect sized(double x, double y, double width, double height) {
    return {x, y, x + width, y + height};
  }

  bool empty() const { return left > right || top > bottom; }
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  Point center() const { return {(left + right) / 2, (top + bottom) / 2}; }

  bool contains(Point p) const {
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
  }
  bool touches(const Rect& other) const {
    return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
  }
  Rect joined(const Rect& other) const {
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }
  Rect clipped(const Rect& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }
  Rect grown(double by) const { return {left - by, top - by, right + by, bottom + by}; }
  // The square of how far its farthest corner lies from the origin.
  double reach_squared() const {
    const double x = std::max(std::abs(left), std::abs(right));
    const double y = std::max(std::abs(top), std::abs(bottom));
    return x * x + y * y;
  }
  // The square of how far a point lies outside it; 0 for one inside or on an edge.
  double distance_squared(Point p) const {
    const double x = std::max({left - p.x, 0.0, p.x - right});
    const double y = std::max({top - p.y, 0.0, p.y - bottom});
    return x * x + y * y;
  }

  friend bool operator==(const Rect&, const Rect&) = default;
};

// An affine transform: (x, y) becomes (a x + c y + tx, b x + d y + ty).
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // Scales, then turns, then moves.
  static Matrix placing(double x, double y, double scale_x, double scale_y, double rotation) {
    if (rotation == 0) return {scale_x, 0, 0, scale_y, x, y};
    return turning(x, y, scale_x, scale_y, std::cos(to_radians(rotation)),
                   std::sin(to_radians(rotation)));
  }
  // As placing(), by a turn whose cosine and sine are already worked out.
  static Matrix turning(double x, double y, double scale_x, double scale_y, double cos,
                        double sin) {
    return {cos * scale_x, sin * scale_x, -sin * scale_y, cos * scale_y, x, y};
  }

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

  // The box around the transformed corners.
  Rect apply(const Rect& box) const {
    if (box.empty()) return {};
    const Point mid = apply(box.center());
    const double half_x = (std::abs(a) * box.width() + std::abs(c) * box.height()) / 2;
    const double half_y = (std::abs(b) * box.width() + std::abs(d) * box.height()) / 2;
    return {mid.x - half_x, mid.y - half_y, mid.x + half_x, mid.y + half_y};
  }

  // The square of the most that it lengthens any line: a circle of radius r goes within a circle
  // of radius r times the root of this.
  double stretch_squared() const {
    const double half_square = (a * a + b * b + c * c + d * d) / 2;
    const double determinant = a * d - b * c;
    return half_square +
           std::sqrt(std::max(0.0, half_square * half_square - determinant * determinant));
  }

  // `inner` first, then this.
  Matrix operator*(const Matrix& inner) const {
    const Point origin = apply(Point{inner.tx, inner.ty});
    return {a * inner.a + c * inner.b,
            b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,
            b * inner.c + d * inner.d,
            origin.x,
            origin.y};
  }

  friend bool operator==(const Matrix&, const Matrix&) = default;
};

// Red, green and blue, each 0 to 1.
using Color = std::array<float, 3>;

constexpr Color rgb(unsigned hex) {
  const auto channel = [hex](int shift) { return static_cast<float>(hex >> shift & 255) / 255; };
  return {channel(16), channel(8), channel(0)};
}

// Recolours a picture: each channel is multiplied, then added to.
struct ColorTransform {
  Color multiply = {1, 1, 1};
  Color add = {0, 0, 0};

  // `inner` first, then this.
  ColorTransform operator*(const ColorTransform& inner) const {
    ColorTransform both;
    for (size_t i = 0; i < 3; ++i) {
      both.multiply[i] = multiply[i] * inner.multiply[i];
      both.add[i] = multiply[i] * inner.add[i] + add[i];
    }
    return both;
  }

  friend bool operator==(const ColorTransform&, const ColorTransform&) = default;
};

}  // namespace sortie
