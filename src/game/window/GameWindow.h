// The main window: title, size and place, the menu bar built from the definition list, the picture
// and its surface.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

#include "BoardView.h"
#include "Host.h"
#include "PainterSurface.h"
#include "QtDialogs.h"

class QAction;

namespace rg {

class GameFlow;

class GameWindow : public QMainWindow, public Host {
    Q_OBJECT
  public:
    // devicePixelRatio: device pixels per window pixel of the backing store
    // (1 in pixel tests). The window starts with the picture at scale 1.
    explicit GameWindow(double devicePixelRatio = 1.0);
    ~GameWindow() override;

    // The window's size with its frame where the screen allows; the client
    // area below the menu bar then shows the picture at about 1.25.
    static constexpr QSize kDefaultSize{1280, 994};

    // Places and sizes the window as the game expects on the primary
    // screen: the default size at the documented place, moved and shrunk
    // into the free area of a smaller screen (MainWindowRect). The picture
    // is made at the scale the window will show; called before the game
    // draws its first picture, that is drawn once.
    void PlaceOnScreen();
    // Sizes the window so that its client area shows the picture at this scale.
    void ResizeToScale(double scale);
    // The scale the backing store is drawn at (that of the view once it
    // has been laid out and shown).
    double PictureScale() const { return surface_->Scale(); }

    PainterSurface& Surface() { return *surface_; }
    rg::Dialogs& Dialogs() { return *dialogs_; }
    BoardView& View() { return *view_; }
    // The picture as drawn so far (flushes the painter).
    const QImage& Picture();
    QAction* MenuAction(int id) const;

    // Sends the menu, the close box, the ticker and the board's input to the flow.
    void Connect(GameFlow& flow);

    // Wired to the game flow by Connect.
    std::function<void(int)> onMenuCommand;
    std::function<void()> onCloseRequest; // asks; the flow calls Quit to end the program
    std::function<bool()> onTick;         // the 50 ms ticker; false stops it
    // Draws the whole picture again from the game's state, after the
    // backing store was made anew for another scale.
    std::function<void()> onRepaint;
    // The window minimised (true) or shown again (false).
    std::function<void(bool)> onMinimised;

    // The clock the game reads (seconds); tests put their own in.
    void SetClockSource(std::function<double()> source) { clockSource_ = std::move(source); }
    bool TickerRunning() const { return ticker_.isActive(); }
    // The text the clock label shows.
    const std::string& ClockText() const { return clockText_; }

    // Host
    void SetMenuEnabled(bool enabled) override;
    void SetMenuChecks(const std::vector<std::pair<int, bool>>& checks) override;
    void SetPointer(PointerShape shape) override;
    void SetClockText(const std::string& text) override;
    void Refresh() override;
    void Beep() override;
    void Quit() override;
    double Now() override;
    void StartTicker() override;
    void After(int milliseconds, std::function<void()> action) override;
    bool MouseButtonsHeld() override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void BuildMenuBar();
    // Makes the backing store for the view's scale, or for a scale, and
    // redraws it (nothing when the scale is that of the picture already).
    void FitPicture();
    void DrawPictureAt(double scale);

    double devicePixelRatio_ = 1.0;
    QImage picture_;
    std::unique_ptr<PainterSurface> surface_;
    std::unique_ptr<QtDialogs> dialogs_;
    BoardView* view_ = nullptr;
    std::map<int, QAction*> actions_;
    QTimer ticker_;
    QElapsedTimer monotonic_;
    std::function<double()> clockSource_;
    std::string clockText_;
    bool quitting_ = false;
    bool insideCloseEvent_ = false;
};

} // namespace rg
