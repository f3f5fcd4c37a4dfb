// Snapping picture pixels to device pixels: edges, line cores, and who gets the odd device pixels.
#include "DeviceGrid.h"

#include <algorithm>
#include <cmath>

namespace rg {
namespace {

// Factors are products of window sizes and ratios; a hair of tolerance
// keeps 2.0000000001 whole and 34.4999999 from rounding down.
constexpr double kTolerance = 1e-9;

} // namespace

DeviceGrid::DeviceGrid(double factor, int pictureWidth, int pictureHeight)
    : factor_(factor > 0 ? factor : 1.0), width_(std::max(0, pictureWidth)),
      height_(std::max(0, pictureHeight)) {
    const double nearest = std::round(factor_);
    whole_ = nearest >= 1 && std::abs(factor_ - nearest) < kTolerance;
    if (whole_) wholeFactor_ = static_cast<int>(nearest);
    lineWidth_ = std::max(1, static_cast<int>(std::floor(factor_ + 0.5 + kTolerance)));
    if (!whole_) lines_.assign(static_cast<std::size_t>(width_) * height_, 0);
    // Edges are asked for thousands of times a picture: kept in a table.
    edges_.resize(static_cast<std::size_t>(std::max(width_, height_) + 2 * kEdgeMargin));
    for (std::size_t i = 0; i < edges_.size(); ++i)
        edges_[i] = ComputeEdge(static_cast<int>(i) - kEdgeMargin);
}

int DeviceGrid::ComputeEdge(int x) const {
    // A whole factor maps exactly (also for a grid without a table, as a
    // surface has before its scale is set).
    if (whole_) return x * wholeFactor_;
    return static_cast<int>(std::floor(x * factor_ + 0.5 + kTolerance));
}

void DeviceGrid::MarkLines(int l, int t, int r, int b, bool line) {
    if (whole_) return;
    const int x1 = std::max(l, 0), x2 = std::min(r, width_ - 1);
    const int y1 = std::max(t, 0), y2 = std::min(b, height_ - 1);
    for (int y = y1; y <= y2; ++y)
        if (x1 <= x2)
            std::fill_n(lines_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + x1, x2 - x1 + 1,
                        line ? 1 : 0);
}

void DeviceGrid::Add(int x1, int y1, int x2, int y2) {
    const DeviceRect rect{x1, y1, x2, y2};
    if (!rect.Empty()) out_.push_back(rect);
}

const std::vector<DeviceRect>& DeviceGrid::Fill(int l, int t, int r, int b) {
    out_.clear();
    const int right = Edge(r + 1), bottom = Edge(b + 1);
    // A line beside the area moves its first column or row only where the
    // line's width differs from that pixel's span.
    const int afterLeftLine = Edge(l - 1) + lineWidth_, afterTopLine = Edge(t - 1) + lineWidth_;
    const bool leftMatters = !whole_ && afterLeftLine != Edge(l);
    const bool topMatters = !whole_ && afterTopLine != Edge(t);
    bool besideLine = false;
    for (int y = t; y <= b && leftMatters && !besideLine; ++y) besideLine = IsLine(l - 1, y);
    for (int x = l; x <= r && topMatters && !besideLine; ++x) besideLine = IsLine(x, t - 1);
    if (!besideLine) {
        Add(Edge(l), Edge(t), right, bottom);
        MarkLines(l, t, r, b, false);
        return out_;
    }
    // The first column starts after the core of a line on its left, row
    // by row; the first row after the core of a line above, column by
    // column; the rest is the plain span.
    const auto startX = [&](int y) { return IsLine(l - 1, y) ? afterLeftLine : Edge(l); };
    const auto startY = [&](int x) { return IsLine(x, t - 1) ? afterTopLine : Edge(t); };
    const int columnEnd = Edge(l + 1), rowEnd = Edge(t + 1);
    Add(startX(t), startY(l), columnEnd, rowEnd);
    for (int y = t + 1; y <= b;) {
        int last = y;
        while (last < b && startX(last + 1) == startX(y)) ++last;
        Add(startX(y), Edge(y), columnEnd, Edge(last + 1));
        y = last + 1;
    }
    for (int x = l + 1; x <= r;) {
        int last = x;
        while (last < r && startY(last + 1) == startY(x)) ++last;
        Add(Edge(x), startY(x), Edge(last + 1), rowEnd);
        x = last + 1;
    }
    if (l < r && t < b) Add(columnEnd, rowEnd, right, bottom);
    MarkLines(l, t, r, b, false);
    return out_;
}

const std::vector<DeviceRect>& DeviceGrid::Line(int l, int t, int r, int b) {
    out_.clear();
    const int w = lineWidth_;
    Add(Edge(l), Edge(t), Edge(r) + w, Edge(b) + w);
    if (whole_) return out_;
    // Close the gap to line pixels beside this line, run by run.
    const auto rowEnd = [&](int y) { return y < b ? Edge(y + 1) : Edge(b) + w; };
    const auto columnEnd = [&](int x) { return x < r ? Edge(x + 1) : Edge(r) + w; };
    for (int side : {-1, 1}) {
        // Only where the span beside the line is wider than its core is
        // there a gap to close.
        const int x = side < 0 ? l - 1 : r + 1;
        const int x1 = side < 0 ? Edge(l - 1) + w : Edge(r) + w;
        const int x2 = side < 0 ? Edge(l) : Edge(r + 1);
        for (int y = t; y <= b && x1 < x2; ++y) {
            if (!IsLine(x, y)) continue;
            int last = y;
            while (last < b && IsLine(x, last + 1)) ++last;
            Add(x1, Edge(y), x2, rowEnd(last));
            y = last;
        }
        const int y = side < 0 ? t - 1 : b + 1;
        const int y1 = side < 0 ? Edge(t - 1) + w : Edge(b) + w;
        const int y2 = side < 0 ? Edge(t) : Edge(b + 1);
        for (int column = l; column <= r && y1 < y2; ++column) {
            if (!IsLine(column, y)) continue;
            int last = column;
            while (last < r && IsLine(last + 1, y)) ++last;
            Add(Edge(column), y1, columnEnd(last), y2);
            column = last;
        }
    }
    // A corner of this line meeting line pixels on the three other sides of
    // the corner (the inner corners of a bevel's bands) closes that gap too.
    for (int dx : {-1, 1})
        for (int dy : {-1, 1}) {
            const DeviceRect corner{dx < 0 ? Edge(l - 1) + w : Edge(r) + w,
                                    dy < 0 ? Edge(t - 1) + w : Edge(b) + w,
                                    dx < 0 ? Edge(l) : Edge(r + 1), dy < 0 ? Edge(t) : Edge(b + 1)};
            if (corner.Empty()) continue;
            const int cx = dx < 0 ? l - 1 : r + 1, cy = dy < 0 ? t - 1 : b + 1;
            const int ex = dx < 0 ? l : r, ey = dy < 0 ? t : b;
            if (IsLine(cx, cy) && IsLine(cx, ey) && IsLine(ex, cy)) out_.push_back(corner);
        }
    MarkLines(l, t, r, b, true);
    return out_;
}

DeviceRect DeviceGrid::Covering(int l, int t, int r, int b) const {
    return {
        std::min(Edge(l - 1) + lineWidth_, Edge(l)), std::min(Edge(t - 1) + lineWidth_, Edge(t)),
        std::max(Edge(r + 1), Edge(r) + lineWidth_), std::max(Edge(b + 1), Edge(b) + lineWidth_)};
}

std::vector<std::uint8_t> DeviceGrid::SaveLines(int l, int t, int r, int b) const {
    std::vector<std::uint8_t> saved;
    if (whole_) return saved;
    saved.reserve(static_cast<std::size_t>(std::max(0, r - l + 1)) * std::max(0, b - t + 1));
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x) saved.push_back(IsLine(x, y) ? 1 : 0);
    return saved;
}

void DeviceGrid::RestoreLines(int l, int t, int r, int b, const std::vector<std::uint8_t>& saved) {
    if (whole_) return;
    const bool complete =
        saved.size() == static_cast<std::size_t>(std::max(0, r - l + 1)) * std::max(0, b - t + 1);
    std::size_t i = 0;
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x, ++i)
            if (x >= 0 && y >= 0 && x < width_ && y < height_)
                lines_[static_cast<std::size_t>(y) * width_ + x] = complete ? saved[i] : 0;
}

} // namespace rg
