// Points and rectangles in character cells. A rectangle is (a.x, a.y)-(b.x, b.y)
// with b exclusive, relative to the owner.
#pragma once
#include <algorithm>

namespace tv {

struct TPoint {
  int x = 0, y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
  TPoint operator+(const TPoint& o) const { return {x + o.x, y + o.y}; }
  TPoint operator-(const TPoint& o) const { return {x - o.x, y - o.y}; }
};

struct TRect {
  TPoint a, b;
  TRect() = default;
  TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
  TRect(TPoint p1, TPoint p2) : a(p1), b(p2) {}
  friend bool operator==(const TRect&, const TRect&) = default;

  void Move(int dx, int dy) { a.x += dx; a.y += dy; b.x += dx; b.y += dy; }
  // Both sides move, so Grow(-1, -1) makes the rectangle two columns narrower and two lines lower.
  void Grow(int dx, int dy) { a.x -= dx; a.y -= dy; b.x += dx; b.y += dy; }
  // Rectangles that do not meet end up with a beyond b: (0, 0)-(2, 2) with (5, 5)-(8, 8) becomes
  // (5, 5)-(2, 2). IsEmpty() reports that, while Width() would give -3, so test before using the
  // size.
  void Intersect(const TRect& r) {
    a.x = std::max(a.x, r.a.x); a.y = std::max(a.y, r.a.y);
    b.x = std::min(b.x, r.b.x); b.y = std::min(b.y, r.b.y);
  }
  // The smallest rectangle around both. An empty operand still counts: a default TRect pulls a
  // positive corner a back to (0, 0).
  void Union(const TRect& r) {
    a.x = std::min(a.x, r.a.x); a.y = std::min(a.y, r.a.y);
    b.x = std::max(b.x, r.b.x); b.y = std::max(b.y, r.b.y);
  }
  bool Contains(TPoint p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }
  bool IsEmpty() const { return a.x >= b.x || a.y >= b.y; }
  int Width() const { return b.x - a.x; }
  int Height() const { return b.y - a.y; }
};

}  // namespace tv
