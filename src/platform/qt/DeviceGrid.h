// Where picture pixels land on the device at a drawing scale: snapped edges, line widths, and
// which picture pixels currently hold a line.
#pragma once

#include <cstdint>
#include <vector>

namespace rg {

// A device rectangle, half open: x1 <= x < x2, y1 <= y < y2.
struct DeviceRect {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    bool Empty() const { return x2 <= x1 || y2 <= y1; }
    friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};

// The picture is drawn at factor device pixels per picture pixel (scale
// times device pixel ratio). Picture pixel x starts at device pixel
// Edge(x) = round(x * factor) on both axes.
//
// A whole multiple of the factor (1, 2, 3 ...) gives every picture pixel
// the same square of device pixels. Otherwise pixels are one device pixel
// wider or narrower than their neighbours (below 1 some have none of
// their own), and the grid decides who gets the odd device pixels:
// - a line paints LineWidth() = round(factor) device pixels (at least 1)
//   from the edge of each of its picture pixels across its direction, so
//   every 1-pixel line is equally wide and never vanishes; a 2-pixel line
//   is one picture pixel's span plus one line width;
// - where that is less than the pixel's span, the rest goes to whatever
//   lies beyond: an adjacent line pixel (two 1-pixel lines side by side
//   make one band, as in the bevels) or a filled area drawn later (a cell
//   ground starts right after the line, however the line was drawn);
// - where it is more, the line reaches into the next pixel, and a filled
//   area drawn later beside the line leaves it alone (below 1, where a
//   line pixel may own no device pixel of its own, this keeps it visible).
// For that the grid remembers which picture pixels hold a line (set by
// lines, cleared by filled areas and opaque text boxes, saved and put back
// with pictures). At a whole factor nothing needs remembering.
class DeviceGrid {
  public:
    DeviceGrid() = default;
    // pictureWidth x pictureHeight: the picture pixels that can hold lines.
    DeviceGrid(double factor, int pictureWidth, int pictureHeight);

    double Factor() const { return factor_; }
    bool Whole() const { return whole_; }
    int Edge(int x) const {
        const auto i = static_cast<std::size_t>(x + kEdgeMargin);
        return i < edges_.size() ? edges_[i] : ComputeEdge(x);
    }
    int LineWidth() const { return lineWidth_; }

    // The device rectangles of a filled area and of a line, each given by
    // its picture pixels (l..r, t..b, all inclusive); they update the
    // record of line pixels. The rectangles do not overlap.
    const std::vector<DeviceRect>& Fill(int l, int t, int r, int b);
    const std::vector<DeviceRect>& Line(int l, int t, int r, int b);

    // Every device pixel that drawing inside the picture pixels l..r, t..b
    // can paint (a saved picture must hold all of them).
    DeviceRect Covering(int l, int t, int r, int b) const;

    // The line record of an area, to be put back with a saved picture.
    std::vector<std::uint8_t> SaveLines(int l, int t, int r, int b) const;
    void RestoreLines(int l, int t, int r, int b, const std::vector<std::uint8_t>& saved);

    bool IsLine(int x, int y) const {
        if (whole_ || x < 0 || y < 0 || x >= width_ || y >= height_) return false;
        return lines_[static_cast<std::size_t>(y) * width_ + x] != 0;
    }

  private:
    static constexpr int kEdgeMargin = 16;
    int ComputeEdge(int x) const;
    void MarkLines(int l, int t, int r, int b, bool line);
    void Add(int x1, int y1, int x2, int y2);

    double factor_ = 1.0;
    bool whole_ = true;
    int wholeFactor_ = 1; // the factor when it is whole
    int lineWidth_ = 1;
    int width_ = 0;
    int height_ = 0;
    std::vector<int> edges_;          // Edge(x) of the picture's coordinates, from -kEdgeMargin
    std::vector<std::uint8_t> lines_; // one byte per picture pixel, only when not whole
    std::vector<DeviceRect> out_;
};

} // namespace rg
