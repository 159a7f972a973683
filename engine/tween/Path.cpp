/*
 * Builds a smooth curve through control points and looks up positions, directions and rotations by
 * distance travelled. The constructor fills a Curve with spline segments and an arc-length table,
 * which copies and slices then share. A distance query goes through wrapDistance, is shifted by
 * d0_ into the whole curve's range, becomes a segment and parameter in locate, and is evaluated by
 * eval. A path without points keeps curve_ null, so queries check it first and return a fallback.
 */
#include "engine/tween/Path.h"

#include <algorithm>
#include <cmath>

namespace engine::tw {

struct Path::Curve {
    std::vector<Vec3> points;  // as given, minus duplicates
    bool closed = false;
    // One entry per segment: the four points and knots of its centripetal parameterisation.
    struct Segment {
        // The segment runs from p[1] to p[2]; p[0] and p[3] only shape how it bends.
        glm::dvec3 p[4];
        // Each knot adds the square root of the distance between neighbours: points 4 apart give
        // 0, 2, 4, 6.
        double t[4];
    };
    std::vector<Segment> segments;
    // Arc-length table: cumulative distance at each sample; samples are uniform in the segment
    // parameter.
    static constexpr int kSamples = 64;
    // Never decreases, which the binary search in locate needs. Neighbouring segments share their
    // boundary entry, so 2 segments give 129.
    std::vector<double> cumulative;  // segments * kSamples + 1 entries
    double total = 0;

    // Repeated linear blends narrow four points to one. s = 0 gives p[1] and s = 1 gives p[2], so
    // consecutive segments meet.
    glm::dvec3 eval(size_t seg, double s) const {
        const Segment& g = segments[seg];
        const double t = g.t[1] + (g.t[2] - g.t[1]) * s;
        auto mix = [](const glm::dvec3& a, const glm::dvec3& b, double ta, double tb, double x) {
            return a * ((tb - x) / (tb - ta)) + b * ((x - ta) / (tb - ta));
        };
        const glm::dvec3 a1 = mix(g.p[0], g.p[1], g.t[0], g.t[1], t);
        const glm::dvec3 a2 = mix(g.p[1], g.p[2], g.t[1], g.t[2], t);
        const glm::dvec3 a3 = mix(g.p[2], g.p[3], g.t[2], g.t[3], t);
        const glm::dvec3 b1 = mix(a1, a2, g.t[0], g.t[2], t);
        const glm::dvec3 b2 = mix(a2, a3, g.t[1], g.t[3], t);
        return mix(b1, b2, g.t[1], g.t[2], t);
    }

    // (segment, parameter) at distance d in [0, total].
    std::pair<size_t, double> locate(double d) const {
        // Without segments the table has a single entry, and size() - 2 below would wrap around.
        if (segments.empty()) return {0, 0.0};
        d = std::clamp(d, 0.0, total);
        auto it = std::upper_bound(cumulative.begin(), cumulative.end(), d);
        size_t i = it == cumulative.begin() ? 0 : static_cast<size_t>(it - cumulative.begin()) - 1;
        // At d == total the search runs off the end; this selects the last interval, where frac
        // becomes 1 and s reaches 1.
        i = std::min(i, cumulative.size() - 2);
        const double span = cumulative[i + 1] - cumulative[i];
        const double frac = span > 0 ? (d - cumulative[i]) / span : 0.0;
        const size_t seg = i / kSamples;
        // With i = 70 and frac = 0.5, the result is segment 1 at s = 6.5 / 64.
        const double s = (static_cast<double>(i % kSamples) + frac) / kSamples;
        return {seg, std::clamp(s, 0.0, 1.0)};
    }

    glm::dvec3 pointAt(double d) const {
        if (segments.empty()) return points.empty() ? glm::dvec3(0.0) : glm::dvec3(points.front());
        auto [seg, s] = locate(d);
        return eval(seg, s);
    }

    // Distance of control point i along the curve (segment i starts there).
    double knotDistance(size_t i) const { return cumulative[std::min(i * kSamples, cumulative.size() - 1)]; }

    // Takes the difference of two nearby points in the same segment, one-sided at its ends.
    // Coinciding points give +z instead of a division by zero.
    glm::dvec3 tangentAt(double d) const {
        if (segments.empty()) return {0.0, 0.0, 1.0};
        auto [seg, s] = locate(d);
        constexpr double h = 1e-4;
        const double lo = std::max(0.0, s - h), hi = std::min(1.0, s + h);
        const glm::dvec3 v = eval(seg, hi) - eval(seg, lo);
        const double len = glm::length(v);
        return len > 0 ? v / len : glm::dvec3(0.0, 0.0, 1.0);
    }
};

Path::Path(std::vector<Vec3> controlPoints, bool closed) {
    auto c = std::make_shared<Curve>();
    for (const Vec3& p : controlPoints)
        if (c->points.empty() || glm::distance(c->points.back(), p) > 1e-6f) c->points.push_back(p);
    // A closed curve wraps to its first point by index, so a repeated one at the end would add a
    // segment of almost no length.
    if (closed && c->points.size() > 1 && glm::distance(c->points.back(), c->points.front()) <= 1e-6f)
        c->points.pop_back();
    const size_t n = c->points.size();
    // Two points cannot form a loop and are treated as open.
    c->closed = closed && n > 2;
    if (n == 0) return;

    auto P = [&](long i) -> glm::dvec3 {
        const long m = static_cast<long>(n);
        // The second modulo handles negative indices: with 4 points, -1 becomes 3.
        if (c->closed) return glm::dvec3(c->points[static_cast<size_t>(((i % m) + m) % m)]);
        // Open ends: mirror the neighbour so the curve leaves the end points straight.
        if (i < 0) return 2.0 * glm::dvec3(c->points[0]) - glm::dvec3(c->points[1]);
        if (i >= m) return 2.0 * glm::dvec3(c->points[n - 1]) - glm::dvec3(c->points[n - 2]);
        return glm::dvec3(c->points[static_cast<size_t>(i)]);
    };
    // Four points give 4 segments when closed and 3 when open; a single point gives none.
    const long segs = c->closed ? static_cast<long>(n) : static_cast<long>(n) - 1;
    for (long i = 0; i < segs; ++i) {
        Curve::Segment g{};
        for (int k = 0; k < 4; ++k) g.p[k] = P(i - 1 + k);
        g.t[0] = 0;
        // The lower bound keeps knots strictly increasing, because eval divides by their
        // differences.
        for (int k = 1; k < 4; ++k)
            g.t[k] = g.t[k - 1] + std::max(1e-9, std::sqrt(glm::distance(g.p[k - 1], g.p[k])));
        c->segments.push_back(g);
    }

    c->cumulative.push_back(0.0);
    double acc = 0;
    for (size_t seg = 0; seg < c->segments.size(); ++seg) {
        // Length is the sum of straight chords between samples, so it can fall slightly short of
        // the true arc.
        glm::dvec3 prev = c->eval(seg, 0.0);
        for (int k = 1; k <= Curve::kSamples; ++k) {
            const glm::dvec3 p = c->eval(seg, static_cast<double>(k) / Curve::kSamples);
            acc += glm::distance(prev, p);
            c->cumulative.push_back(acc);
            prev = p;
        }
    }
    c->total = acc;
    d0_ = 0;
    d1_ = static_cast<float>(acc);
    curve_ = std::move(c);
}

bool Path::closed() const {
    return curve_ && curve_->closed;
}

// For a slice this still returns the points of the whole curve.
const std::vector<Vec3>& Path::controlPoints() const {
    static const std::vector<Vec3> none;
    return curve_ ? curve_->points : none;
}

// The result is relative to this path's own start, before d0_ is added. A non-finite distance
// gives 0.
float Path::wrapDistance(float d, PathEnd end) const {
    const double len = length();
    if (len <= 0 || !std::isfinite(d)) return 0.0f;
    double x = d;
    switch (end) {
        case PathEnd::Stop:
            x = std::clamp(x, 0.0, len);
            break;
        case PathEnd::Loop:
            // fmod keeps the sign of its input: with length 10, -3 becomes 7. Exactly 10 becomes
            // 0.
            x = std::fmod(x, len);
            if (x < 0) x += len;
            break;
        case PathEnd::Reverse: {
            // One period is there and back: with length 10, 13 gives 7 and 23 gives 3.
            double m = std::fmod(x, 2 * len);
            if (m < 0) m += 2 * len;
            x = m <= len ? m : 2 * len - m;
            break;
        }
    }
    return static_cast<float>(x);
}

Vec3 Path::pointAtDistance(float d, PathEnd end) const {
    if (!curve_) return kVec3Zero;
    return Vec3(curve_->pointAt(static_cast<double>(d0_) + wrapDistance(d, end)));
}

Vec3 Path::directionAtDistance(float d, PathEnd end) const {
    if (!curve_) return kVec3Forward;
    return Vec3(curve_->tangentAt(static_cast<double>(d0_) + wrapDistance(d, end)));
}

Quat Path::rotationAtDistance(float d, PathEnd end) const {
    return lookRotation(directionAtDistance(d, end), kVec3Up);
}

Path Path::slice(float t0, float t1) const {
    Path out;
    if (!curve_) return out;
    t0 = std::clamp(t0, 0.0f, 1.0f);
    t1 = std::clamp(t1, 0.0f, 1.0f);
    if (t1 < t0) std::swap(t0, t1);
    out.curve_ = curve_;
    // Fractions refer to this path, so slices nest: with d0_ = 2 and length() = 8, t0 = 0.5 starts
    // at 6.
    out.d0_ = d0_ + t0 * length();
    out.d1_ = d0_ + t1 * length();
    return out;
}

std::vector<Vec3> Path::points() const {
    std::vector<Vec3> out;
    if (!curve_) return out;
    const Curve& c = *curve_;
    if (c.segments.empty()) return c.points;
    out.push_back(pointAtDistance(0.0f));
    constexpr double kApart = 1e-6;
    for (size_t i = 1; i < c.segments.size(); ++i) {
        const double d = c.knotDistance(i);
        // Control points at or very near the ends are skipped, since the end points are added
        // separately.
        if (d > d0_ + kApart && d < d1_ - kApart) out.push_back(c.points[i]);
    }
    out.push_back(pointAtDistance(length()));
    return out;
}

// Replaces the curve and resets any slice range to the full length. Other paths sharing the old
// curve keep it.
void Path::setControlPoints(std::vector<Vec3> controlPoints) {
    *this = Path(std::move(controlPoints), closed());
}

// The parameter covers the whole curve even for a slice, and each segment gets an equal share
// whatever its length: segment 2 of 4 at s = 0.5 gives 0.625.
float Path::parameterAtDistance(float d, PathEnd end) const {
    if (!curve_ || curve_->segments.empty()) return 0.0f;
    auto [seg, s] = curve_->locate(static_cast<double>(d0_) + wrapDistance(d, end));
    return static_cast<float>((static_cast<double>(seg) + s) / static_cast<double>(curve_->segments.size()));
}

Vec3 Path::pointAtParameter(float u) const {
    if (!curve_) return kVec3Zero;
    const Curve& c = *curve_;
    if (c.segments.empty()) return c.points.empty() ? kVec3Zero : c.points.front();
    const double x = std::clamp(static_cast<double>(u), 0.0, 1.0) * static_cast<double>(c.segments.size());
    // At u = 1, x equals the segment count; the limit picks the last segment, evaluated at its
    // end.
    const size_t seg = std::min(static_cast<size_t>(x), c.segments.size() - 1);
    return Vec3(c.eval(seg, x - static_cast<double>(seg)));
}

}  // namespace engine::tw
