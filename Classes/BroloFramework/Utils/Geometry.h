#pragma once
// Overlap tests of convex polygons, circles and rectangles, and a point-in-polygon test.
#include <vector>

#include "eng/Types.h"

namespace broloFramework {

// The last vertex connects back to the first.
class Polygon {
public:
    Polygon() = default;
    explicit Polygon(const std::vector<eng::Vec2>& vertices) : vertices_(vertices) {}
    void addVec(const eng::Vec2& vertex) { vertices_.push_back(vertex); }
    // Outside the list gives the origin.
    eng::Vec2 getVectAt(int index) const;
    int getVecNum() const { return static_cast<int>(vertices_.size()); }

private:
    std::vector<eng::Vec2> vertices_;
};

}  // namespace broloFramework

struct Circle {
    eng::Vec2 center;
    float radius = 0;
    Circle() = default;
    Circle(const eng::Vec2& c, float r) : center(c), radius(r) {}
    Circle(const Circle&) = default;
    ~Circle() = default;
};

// y grows upwards: top is the largest y.
struct Rectangl {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Separating axes; touching counts as overlapping. A polygon without vertices overlaps nothing.
bool polygonCollision(broloFramework::Polygon a, broloFramework::Polygon b);
bool polygonCircleCollision(broloFramework::Polygon polygon, Circle circle);
bool rectangleCircleCollision(Rectangl rectangle, Circle circle);
bool circleCircleCollision(Circle a, Circle b);
// Ray crossing towards increasing x: a left edge counts as inside, a right edge as outside.
bool ptInPolygon(eng::Vec2 point, broloFramework::Polygon polygon);
