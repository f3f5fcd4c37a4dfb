// Input speed: one number-pad input in the play loop on a board with few clues, marks shown.
#include <benchmark/benchmark.h>

#include <QImage>
#include <optional>
#include <string>
#include <vector>

#include "BenchApplication.h"
#include "BoardFixtures.h"
#include "GameFlow.h"
#include "Layout.h"
#include "PainterSurface.h"
#include "Palette.h"

namespace {

using rg::bench::EnsureGuiApplication;
using rg::bench::QuietDialogs;

// The window's part: every refresh ends the painter, as the window does
// before it shows the picture.
class PictureHost : public rg::Host {
  public:
    explicit PictureHost(rg::PainterSurface& surface) : surface_(surface) {}
    void SetMenuEnabled(bool) override {}
    void SetMenuChecks(const std::vector<std::pair<int, bool>>&) override {}
    void SetPointer(rg::PointerShape) override {}
    void SetClockText(const std::string&) override {}
    void Refresh() override { surface_.Flush(); }
    void Quit() override {}
    double Now() override { return 0.0; }
    void StartTicker() override {}
    void After(int, std::function<void()>) override {}
    bool MouseButtonsHeld() override { return false; }

  private:
    rg::PainterSurface& surface_;
};

struct Cell {
    int grid, column, row;
};

// A game in the play loop: about a fifth of the distinct cells given, the
// marks computed automatically; the cells to fill, spread over the board,
// shared ones among them.
struct InputGame {
    QImage image{rg::kPictureWidth, rg::kPictureHeight, QImage::Format_RGB32};
    rg::PainterSurface surface{image};
    PictureHost host{surface};
    QuietDialogs dialogs;
    rg::Board board;
    rg::GameState state;
    rg::RandomSource random{3};
    rg::GameFlow flow{board, state, surface, dialogs, host, random};
    rg::Board solved = rg::fixtures::PatternSolvedBoard();
    rg::Board start;
    std::vector<Cell> cells;

    InputGame() {
        image.fill(rg::PaletteColor(rg::kBackground));
        flow.StartUp();
        board = rg::fixtures::PuzzleFrom(solved, 20, 5);
        flow.MenuEvent(44); // marks shown
        flow.MenuEvent(10); // the play loop
        start = board;
        int open = 0;
        for (int g = 1; g <= rg::kGrids; ++g)
            for (int c = 1; c <= 9; ++c)
                for (int r = 1; r <= 9; ++r)
                    if (!rg::IsLowerCopy(g, c, r) && board.clueValue[g][c][r] == 0 &&
                        open++ % 12 == 0)
                        cells.push_back({g, c, r});
    }

    static double CentreX(const Cell& cell) {
        return rg::gridOriginX[cell.grid] + (cell.column - 1) * rg::kCellWidth + 14;
    }
    static double CentreY(const Cell& cell) {
        return rg::gridOriginY[cell.grid] + (cell.row - 1) * rg::kCellHeight + 11;
    }
    // The pad square of value k over the cell.
    static double SquareX(const Cell& cell, int k) {
        return CentreX(cell) - 22 + 15 * ((k - 1) % 3) + 7;
    }
    static double SquareY(const Cell& cell, int k) {
        return CentreY(cell) - 19 + 15 * ((k - 1) / 3) + 7;
    }

    // A click on the cell, the pointer onto the value's square.
    void OpenPad(const Cell& cell) {
        flow.MousePressed(rg::MouseButton::Left, CentreX(cell), CentreY(cell));
        flow.MouseReleased();
        const int value = solved.cellValue[cell.grid][cell.column][cell.row];
        flow.MouseMoved(SquareX(cell, value), SquareY(cell, value));
    }
    // The click that chooses the value and closes the pad.
    void ChooseValue(const Cell& cell) {
        const int value = solved.cellValue[cell.grid][cell.column][cell.row];
        flow.MousePressed(rg::MouseButton::Left, SquareX(cell, value), SquareY(cell, value));
        flow.MouseReleased();
    }
    void Restart() {
        board = start;
        flow.RedrawBoard();
    }
    bool Entered(const Cell& cell) const {
        return !flow.PadOpen() && board.cellValue[cell.grid][cell.column][cell.row] ==
                                      solved.cellValue[cell.grid][cell.column][cell.row];
    }
    int Marks() const {
        int marks = 0;
        for (int g = 1; g <= rg::kGrids; ++g)
            for (int c = 1; c <= 9; ++c)
                for (int r = 1; r <= 9; ++r)
                    for (int d = 1; d <= 9; ++d) marks += board.candidateFlag[g][c][r][d];
        return marks;
    }
};

// From the click that closes the pad to the end of the input: the value
// stored and drawn on the restored picture, the shared copies in step, the
// statistics and status, every mark computed again and drawn.
void CloseInput(benchmark::State& state) {
    EnsureGuiApplication();
    InputGame game;
    std::size_t next = 0;
    game.OpenPad(game.cells[0]);
    game.ChooseValue(game.cells[0]);
    if (!game.Entered(game.cells[0]) || !game.state.showCandidates) {
        state.SkipWithError("the input did not arrive");
        return;
    }
    const int marks = game.Marks();
    game.Restart();
    for (auto _ : state) {
        state.PauseTiming();
        if (next == game.cells.size()) {
            game.Restart();
            next = 0;
        }
        const Cell& cell = game.cells[next++];
        game.OpenPad(cell);
        state.ResumeTiming();
        game.ChooseValue(cell);
        benchmark::DoNotOptimize(game.image.constBits());
    }
    state.counters["marks"] = marks;
    state.counters["clues"] = rg::ClueCount(game.start);
}
BENCHMARK(CloseInput)->Name("Input/close")->Unit(benchmark::kMillisecond);

// The whole input: the click on the cell that opens the pad, the pointer
// onto a square, the click that closes it.
void WholeInput(benchmark::State& state) {
    EnsureGuiApplication();
    InputGame game;
    std::size_t next = 0;
    for (auto _ : state) {
        if (next == game.cells.size()) {
            state.PauseTiming();
            game.Restart();
            next = 0;
            state.ResumeTiming();
        }
        const Cell& cell = game.cells[next++];
        game.OpenPad(cell);
        game.ChooseValue(cell);
        benchmark::DoNotOptimize(game.image.constBits());
    }
}
BENCHMARK(WholeInput)->Name("Input/open+close")->Unit(benchmark::kMillisecond);

} // namespace
