// A game in the play loop for the input benchmarks: the flow over a picture without a window, a
// board with few clues and the marks shown, and the clicks of a pad entry.
#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "BenchApplication.h"
#include "BoardFixtures.h"
#include "GameFlow.h"
#include "Layout.h"
#include "PainterSurface.h"
#include "Palette.h"

namespace rg::bench {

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
    void Beep() override {}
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
    // Laid out as the window's backing store.
    QImage image = rg::PaddedImage(rg::kPictureWidth, rg::kPictureHeight, QImage::Format_RGB32);
    rg::PainterSurface surface{image};
    PictureHost host{surface};
    QuietDialogs dialogs;
    rg::Board board;
    rg::GameState state;
    rg::RandomSource random{3};
    rg::FlowServices services;
    rg::GameFlow flow{board, state, surface, dialogs, host, random, services};
    rg::Board solved = rg::fixtures::PatternSolvedBoard();
    rg::Board start;
    std::vector<Cell> cells;
    std::size_t next = 0; // the cell NextCell hands out next

    // With a resume file written by saveResume, it is read (as empty) first.
    // Without marksShown the game is as a new game leaves it: no marks.
    explicit InputGame(rg::FlowServices extra = {}, bool marksShown = true)
        : services(std::move(extra)) {
        image.fill(rg::PaletteColor(rg::kBackground));
        flow.StartUp();
        if (services.saveResume) flow.Resume(rg::ResumeState{});
        board = rg::fixtures::PuzzleFrom(solved, 20, 5);
        if (marksShown) flow.MenuEvent(44); // marks shown
        flow.MenuEvent(10);                 // the play loop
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
    // The board back at its start, every cell to fill again.
    void Restart() {
        board = start;
        flow.RedrawBoard();
        next = 0;
    }
    bool AllCellsUsed() const { return next == cells.size(); }
    // The cells in turn; once each was used, the board restarted and the
    // first again.
    const Cell& NextCell() {
        if (AllCellsUsed()) Restart();
        return cells[next++];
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

} // namespace rg::bench
