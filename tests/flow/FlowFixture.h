// A whole game without a screen for the controller tests: the game flow over a recording surface,
// scripted dialogs and a recording host, with the clicks and keys a player makes.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BoardFile.h"
#include "BoardFixtures.h"
#include "FakeDialogs.h"
#include "FakeHost.h"
#include "GameFlow.h"
#include "Layout.h"
#include "RecordingSurface.h"

namespace rg::flowtest {

struct Point {
    int x = 0;
    int y = 0;
};

// The services the flow calls, counted; every move it applies, recorded.
struct ServiceCalls {
    int prints = 0, buttonHelps = 0, instructions = 0, abouts = 0, hallOfFames = 0;
    std::vector<double> champions;
    std::vector<Move> moves;
    std::vector<MoveResult> results;
    // Every write of the resume file (the flow writes once it was read).
    std::vector<std::pair<ResumeState, Durability>> saves;
};

struct FlowGame {
    Board board;
    GameState state;
    uitest::RecordingSurface surface;
    FakeDialogs dialogs;
    FakeHost host;
    RandomSource random{7};
    ServiceCalls calls;
    GameFlow flow{board, state, surface, dialogs, host, random, Services()};

    FlowGame() { flow.StartUp(); }

    FlowServices Services() {
        FlowServices services;
        services.puzzlePath = [](const std::string& name) {
            return (std::filesystem::path(RG_DATA_DIR) / name).string();
        };
        services.checkForChampion = [this](double seconds) { calls.champions.push_back(seconds); };
        services.printBoard = [this] { ++calls.prints; };
        services.showButtonHelp = [this] { ++calls.buttonHelps; };
        services.showInstructions = [this] { ++calls.instructions; };
        services.showAbout = [this] { ++calls.abouts; };
        services.showHallOfFame = [this] { ++calls.hallOfFames; };
        services.moveApplied = [this](const Move& move, const MoveResult& result) {
            calls.moves.push_back(move);
            calls.results.push_back(result);
        };
        services.saveResume = [this](const ResumeState& game, Durability durability) {
            calls.saves.emplace_back(game, durability);
            return FileResult{};
        };
        return services;
    }

    // A board put in place from outside, shown, then the loop entered.
    void StartLoop(const Board& start, bool ownBoard = false) {
        board = start;
        flow.RedrawBoard();
        flow.MenuEvent(ownBoard ? Command::EnterOwnBoard : Command::ContinueGame);
    }

    // A left or right click at a picture pixel, the pointer moved there first.
    void Click(int x, int y, MouseButton button = MouseButton::Left) {
        flow.MouseMoved(x, y);
        flow.MousePressed(button, x, y);
        flow.MouseReleased();
    }
    void Click(Point at, MouseButton button = MouseButton::Left) { Click(at.x, at.y, button); }
    // A key pressed and released; the character it types (0 for none).
    void Key(int virtualKey, int character = 0) {
        flow.KeyPressed(virtualKey, character);
        flow.KeyReleased(virtualKey);
    }
    // A character typed (digits and lower-case letters; the key is its
    // upper-case code).
    void Type(char character) {
        const int key = character >= 'a' && character <= 'z' ? character - 'a' + 'A' : character;
        Key(key, character);
    }

    static Point CellCentre(const CellRef& cell) {
        return {gridOriginX[cell.grid] + (cell.column - 1) * kCellWidth + kCellWidth / 2,
                gridOriginY[cell.grid] + (cell.row - 1) * kCellHeight + kCellHeight / 2};
    }
    // The centre of square k of the pad that a click on the cell opens.
    static Point PadSquare(const CellRef& cell, int k) {
        const int left =
            std::clamp((cell.column - 1) * kCellWidth + gridOriginX[cell.grid] - kPadOffset, 0,
                       kPictureWidth - 1 - kPadSize);
        const int top =
            std::clamp((cell.row - 1) * kCellHeight + gridOriginY[cell.grid] - kPadOffset, 0,
                       kPictureHeight - 1 - kPadSize);
        return {left + kPadSquare * ((k - 1) % 3) + kPadSquare / 2,
                top + kPadSquare * ((k - 1) / 3) + kPadSquare / 2};
    }
    // A value entered with the pad: the cell clicked, the square hovered and
    // clicked.
    void EnterWithPad(const CellRef& cell, int value) {
        Click(CellCentre(cell));
        const Point square = PadSquare(cell, value);
        flow.MouseMoved(square.x, square.y);
        Click(square);
    }
};

// The first shipped Leicht puzzle, which single positions solve.
inline Board Puzzle() {
    Board board;
    LoadBoardSlot(board, std::filesystem::path(RG_DATA_DIR) / "leicht.rgt", 0);
    return board;
}

using fixtures::OpenCells;

} // namespace rg::flowtest
