// A drawing surface without a screen that records the texts, filled rectangles and pictures drawn
// on it, for drawing and controller tests.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Surface.h"

namespace rg::uitest {

// One Text call as the drawing procedures made it.
struct TextCall {
    int x = 0;
    int y = 0;
    std::string text;
    int fontCode = 0;
    int pen = 0;
    bool transparent = false;
    friend bool operator==(const TextCall&, const TextCall&) = default;
};

// One FilledRectangle call with its colours.
struct FillCall {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int pen = 0;
    int fill = 0;
    friend bool operator==(const FillCall&, const FillCall&) = default;
};

// A saved rectangle: where it was taken.
struct RecordedPicture : Picture {
    RecordedPicture(int x1_, int y1_, int x2_, int y2_) : x1(x1_), y1(y1_), x2(x2_), y2(y2_) {}
    int x1, y1, x2, y2;
};

// A surface that draws nothing and records every text with its drawing
// state, every filled rectangle and every picture put back; the fallback
// fonts can be switched on to reach their variants.
class RecordingSurface : public Surface {
  public:
    explicit RecordingSurface(bool fallback = false) : fallback_(fallback) {}

    std::vector<TextCall> texts;
    std::vector<FillCall> fills;
    std::vector<FillCall> picturesPut; // the saved rectangle, moved to where it was put

    bool FontFallback() const override { return fallback_; }
    void Line(int, int, int, int) override {}
    void Rectangle(int, int, int, int) override {}
    void FilledRectangle(int x1, int y1, int x2, int y2) override {
        fills.push_back({x1, y1, x2, y2, State().pen, State().fill});
    }
    void Text(int x, int y, std::string_view utf8) override {
        texts.push_back(
            {x, y, std::string(utf8), State().fontCode, State().pen, State().transparentText});
    }
    int TextWidth(std::string_view utf8) override { return 8 * static_cast<int>(utf8.size()); }
    int TextHeight() override { return 12; }
    std::unique_ptr<Picture> SavePicture(int x1, int y1, int x2, int y2) override {
        return std::make_unique<RecordedPicture>(x1, y1, x2, y2);
    }
    void PutPicture(const Picture& picture, int x, int y) override {
        const auto& saved = static_cast<const RecordedPicture&>(picture);
        picturesPut.push_back({x, y, x + saved.x2 - saved.x1, y + saved.y2 - saved.y1, 0, 0});
    }

    // The recorded texts at (x, y), in drawing order.
    std::vector<TextCall> At(int x, int y) const {
        std::vector<TextCall> found;
        for (const TextCall& call : texts)
            if (call.x == x && call.y == y) found.push_back(call);
        return found;
    }
    // Forgets what was recorded so far.
    void Clear() {
        texts.clear();
        fills.clear();
        picturesPut.clear();
    }

  protected:
    void FontSelected(int) override {}

  private:
    bool fallback_;
};

} // namespace rg::uitest
