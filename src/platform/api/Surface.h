// The drawing surface shared by the screen and the printer: drawing state and the few primitives.
#pragma once

#include <memory>
#include <string_view>

namespace rg {

// How pen and fill combine with what is already there: Copy replaces the
// pixels, Merge ORs the colour into them. Text is never combined.
enum class RasterOp { Copy, Merge };

// Font codes of SelectFont: 4 candidate marks, 6 number pad, 8 panel text
// (fixed pitch), 14 button captions (fixed pitch), 20 cell values and the
// status line, 16 (and any other code) panel titles.
inline constexpr int kFontMarks = 4;
inline constexpr int kFontPad = 6;
inline constexpr int kFontPanel = 8;
inline constexpr int kFontButton = 14;
inline constexpr int kFontTitle = 16;
inline constexpr int kFontValue = 20;

// A rectangle of pixels saved from a surface, to be put back later.
class Picture {
  public:
    virtual ~Picture() = default;
};

struct DrawingState {
    int pen = 0;       // palette index of lines, outlines and text
    int fill = 15;     // palette index of rectangle interiors and opaque text ground
    int lineWidth = 1; // pixels: 1 or 2 on the screen, 5 for the printout's box lines
    RasterOp rasterOp = RasterOp::Copy;
    bool transparentText = false;
    int fontCode = 16;
};

// Coordinates are pixels of the picture (x right, y down). Every primitive
// includes both of its end or corner points. A line of width w is centred on
// its coordinate: it covers w div 2 pixels before it and (w - 1) div 2
// after it. So a line of width 2 covers the given coordinate and the one
// before it (to the left of a vertical line, above a horizontal one), and
// thick box lines take one pixel more inside the right and bottom sides of
// a box; a line of width 5 covers two pixels either side. Text is placed by
// the top-left corner of its cell box; in opaque mode that box is filled
// with the fill colour first.
class Surface {
  public:
    virtual ~Surface() = default;

    void SetPen(int paletteIndex) { state_.pen = paletteIndex; }
    void SetFill(int paletteIndex) { state_.fill = paletteIndex; }
    void SetLineWidth(int width) { state_.lineWidth = width; }
    void SetRasterOp(RasterOp op) { state_.rasterOp = op; }
    void SetTransparentText(bool transparent) { state_.transparentText = transparent; }
    // Makes a font current; at most one created font is alive at a time.
    void SelectFont(int code) {
        state_.fontCode = code;
        FontSelected(code);
    }
    const DrawingState& State() const { return state_; }

    // TRUE once the fallback fonts are in use (decided on selecting code 8).
    virtual bool FontFallback() const = 0;

    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;       // outline in the pen colour
    virtual void FilledRectangle(int x1, int y1, int x2, int y2) = 0; // pen border, fill interior
    virtual void Text(int x, int y, std::string_view utf8) = 0;
    // Width in pixels that Text would take with the current font.
    virtual int TextWidth(std::string_view utf8) = 0;
    // Height in pixels of the current font's cell box (the box Text fills).
    virtual int TextHeight() = 0;

    virtual std::unique_ptr<Picture> SavePicture(int x1, int y1, int x2, int y2) = 0;
    virtual void PutPicture(const Picture& picture, int x, int y) = 0;

  protected:
    virtual void FontSelected(int code) = 0;

  private:
    DrawingState state_;
};

} // namespace rg
