// A whole game offscreen for GUI tests: board, state, window, flow, scripted dialogs and a clock
// the test sets.
#pragma once

#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <map>

#include "FakeDialogs.h"
#include "GameFlow.h"
#include "GameWindow.h"
#include "Palette.h"
#include "ScratchFolder.h"

namespace rg {

struct GameHarness {
    Board board;
    GameState state;
    RandomSource random{7};
    GameWindow window{1.0};
    FakeDialogs dialogs;
    double now = 1000.0; // the clock the game reads, in seconds
    int champions = 0;
    FlowServices services;
    std::unique_ptr<GameFlow> flow;

    explicit GameHarness(FlowServices extra = {}) : services(std::move(extra)) {
        window.SetClockSource([this] { return now; });
        if (!services.puzzlePath)
            services.puzzlePath = [](const std::string& name) {
                return (std::filesystem::path(RG_DATA_DIR) / name).string();
            };
        if (!services.checkForChampion) services.checkForChampion = [this](double) { ++champions; };
        flow = std::make_unique<GameFlow>(board, state, window.Surface(), dialogs, window, random,
                                          services);
        window.Connect(*flow);
        flow->StartUp();
    }

    QColor Pixel(int x, int y) { return window.Picture().pixelColor(x, y); }
    // Dark pixels (text, lines) inside a rectangle of the picture.
    int DarkPixels(int x1, int y1, int x2, int y2) {
        const QImage& image = window.Picture();
        int dark = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) dark += image.pixelColor(x, y).lightness() < 110;
        return dark;
    }
    std::map<int, bool> Checks() const {
        std::map<int, bool> checks;
        for (int id : {30, 31, 32, 33, 40, 41, 44, 45})
            checks[id] = window.MenuAction(id)->isChecked();
        return checks;
    }

    // Input through the real widget, at picture pixels (the view is at scale 1).
    void Click(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseMove(&window.View(), QPoint(x, y));
        QTest::mouseClick(&window.View(), button, Qt::NoModifier, QPoint(x, y));
    }
    void Move(int x, int y) { QTest::mouseMove(&window.View(), QPoint(x, y)); }
    void Type(char character) { QTest::keyClick(&window.View(), character); }
    void Key(Qt::Key key) { QTest::keyClick(&window.View(), key); }

    // The centre of cell (column, row) of a grid, in picture pixels.
    static QPoint CellCentre(int grid, int column, int row) {
        return {gridOriginX[grid] + (column - 1) * 28 + 14,
                gridOriginY[grid] + (row - 1) * 22 + 11};
    }
    // The top-left corner of the pad of cell (column, row) of a grid: 8
    // pixels left of and above the cell, moved into the picture where it
    // would reach past it.
    static QPoint PadCorner(int grid, int column, int row) {
        return {std::clamp((column - 1) * 28 + gridOriginX[grid] - 8, 0, 1023 - 45),
                std::clamp((row - 1) * 22 + gridOriginY[grid] - 8, 0, 750 - 45)};
    }
    // The centre of pad square k for the pad of cell (column, row) of a grid.
    static QPoint PadSquare(int grid, int column, int row, int k) {
        const QPoint corner = PadCorner(grid, column, row);
        return {corner.x() + 15 * ((k - 1) % 3) + 7, corner.y() + 15 * ((k - 1) / 3) + 7};
    }
    // Enters a value with the pad: click the cell, hover the square, click it.
    void EnterWithPad(int grid, int column, int row, int value) {
        const QPoint cell = CellCentre(grid, column, row);
        Click(cell.x(), cell.y());
        const QPoint square = PadSquare(grid, column, row, value);
        Move(square.x() + 1, square.y());
        Move(square.x(), square.y());
        Click(square.x(), square.y());
    }
};

// The window shown and exposed at scale 1, so that picture pixels are widget
// pixels and clicks reach the board.
inline bool Shown(GameHarness& game) {
    game.window.show();
    return QTest::qWaitForWindowExposed(&game.window) && game.window.View().Scale() == 1.0;
}

} // namespace rg
