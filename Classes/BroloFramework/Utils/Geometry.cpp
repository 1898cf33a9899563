/*
 * Tests whether convex polygons, circles and upright rectangles meet, and whether a point lies in
 * a polygon. The polygon tests look for a separating axis: both shapes are projected onto
 * candidate directions, and one gap proves them apart. Nothing is kept between calls.
 */
#include "BroloFramework/Utils/Geometry.h"

#include <algorithm>
#include <cmath>

using broloFramework::Polygon;
using eng::Vec2;

namespace {

Vec2 leftPerpendicular(const Vec2& v) { return {-v.y, v.x}; }

float squaredDistance(const Vec2& a, const Vec2& b) { return (a - b).lengthSquared(); }

void projectPolygon(const Vec2& axis, const Polygon& polygon, float& min, float& max) {
    // Starting from a real vertex keeps min <= max, which the else-if relies on. The polygon must
    // not be empty.
    min = max = axis.dot(polygon.getVectAt(0));
    for (int i = 0; i < polygon.getVecNum(); ++i) {
        float d = axis.dot(polygon.getVectAt(i));
        if (min > d) {
            min = d;
        } else if (d > max) {
            max = d;
        }
    }
}

// The axis is not normalised, so the radius is scaled by its length to stay in the same units.
void projectCircle(const Vec2& axis, const Circle& circle, float& min, float& max) {
    // For axis (3, 4), centre (1, 1) and radius 2, c is 7 and l is 5, giving -3 to 17.
    float c = axis.dot(circle.center);
    float l = axis.length();
    min = c - circle.radius * l;
    max = c + circle.radius * l;
}

float intervalDistance(float minA, float maxA, float minB, float maxB) {
    // Positive means a gap: 0..3 and 5..8 give 2, while 0..5 and 3..8 give -2. Touching intervals
    // give 0 and count as contact.
    return minA < minB ? minB - maxA : minA - maxB;
}

bool separatesPolygonAndCircle(const Vec2& axis, const Polygon& polygon, const Circle& circle) {
    float minA, maxA, minB, maxB;
    projectPolygon(axis, polygon, minA, maxA);
    projectCircle(axis, circle, minB, maxB);
    return intervalDistance(minA, maxA, minB, maxB) > 0;
}

}  // namespace

Vec2 Polygon::getVectAt(int index) const {
    // A bad index yields the origin, so callers check for empty polygons themselves.
    if (index < 0 || index >= getVecNum()) return Vec2::ZERO;
    return vertices_[static_cast<size_t>(index)];
}

// Reliable for convex polygons only; a shape inside a notch can count as a hit.
bool polygonCollision(Polygon a, Polygon b) {
    const int countA = a.getVecNum();
    const int countB = b.getVecNum();
    if (countA == 0 || countB == 0) return false;
    const int n = countA + countB;
    for (int i = 0, j = countA - 1; i < n; j = i, ++i) {
        Vec2 edge;
        if (i < countA) {
            edge = a.getVectAt(i) - a.getVectAt(j);
        } else {
            int k = i - countA;
            // Wraps to b's last vertex: with 4 and 3 vertices, i = 4 has j = 3, so m is 2.
            int m = ((j - countA) % countB + countB) % countB;
            edge = b.getVectAt(k) - b.getVectAt(m);
        }
        Vec2 axis = leftPerpendicular(edge);
        float minA, maxA, minB, maxB;
        projectPolygon(axis, a, minA, maxA);
        projectPolygon(axis, b, minB, maxB);
        if (intervalDistance(minA, maxA, minB, maxB) > 0) return false;
    }
    return true;
}

bool polygonCircleCollision(Polygon polygon, Circle circle) {
    const int count = polygon.getVecNum();
    if (count == 0) return false;
    for (int i = 0, j = count - 1; i < count; j = i, ++i) {
        Vec2 axis = leftPerpendicular(polygon.getVectAt(i) - polygon.getVectAt(j));
        if (separatesPolygonAndCircle(axis, polygon, circle)) return false;
    }
    // Edge axes miss gaps at corners. For the unit square and a circle at (2, 2) with radius 1,
    // only the axis from corner (1, 1) separates them.
    for (int k = 0; k < count; ++k) {
        if (separatesPolygonAndCircle(circle.center - polygon.getVectAt(k), polygon, circle)) return false;
    }
    return true;
}

bool rectangleCircleCollision(Rectangl rect, Circle circle) {
    const float x = circle.center.x, y = circle.center.y, r = circle.radius;
    if (x <= rect.left - r || x >= rect.right + r || y <= rect.bottom - r || y >= rect.top + r) return false;
    const float r2 = r * r;
    const Vec2 c = circle.center;
    // Beyond a corner the widened box is too generous: with left 0, top 10 and radius 5, centre
    // (-4, 14) passes it, but 32 exceeds 25.
    if (x < rect.left && y > rect.top && r2 < squaredDistance(c, {rect.left, rect.top})) return false;
    if (x > rect.right && y > rect.top && r2 < squaredDistance(c, {rect.right, rect.top})) return false;
    if (x < rect.left && y < rect.bottom && r2 < squaredDistance(c, {rect.left, rect.bottom})) return false;
    if (x > rect.right && y < rect.bottom && r2 < squaredDistance(c, {rect.right, rect.bottom})) return false;
    return true;
}

bool circleCircleCollision(Circle a, Circle b) {
    float reach = a.radius + b.radius;
    // Comparing squares avoids a root; touching circles collide.
    return reach * reach >= squaredDistance(a.center, b.center);
}

bool ptInPolygon(Vec2 point, Polygon polygon) {
    const int n = polygon.getVecNum();
    int crossings = 0;
    for (int i = 0; i < n; ++i) {
        Vec2 v = polygon.getVectAt(i);
        Vec2 w = polygon.getVectAt((i + 1) % n);
        // Level edges would divide by zero below.
        if (v.y == w.y) continue;
        // The half-open range counts a vertex shared by two edges once. An odd number of crossings
        // to the right means inside.
        if (std::min(v.y, w.y) <= point.y && point.y < std::max(v.y, w.y) &&
            point.x < (point.y - v.y) * (w.x - v.x) / (w.y - v.y) + v.x) {
            ++crossings;
        }
    }
    return crossings % 2 == 1;
}
