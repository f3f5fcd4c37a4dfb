// Main window set-up, menu bar, pointer and clock label, and the close request.
#include "GameWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <cmath>

#include "ClockLabel.h"
#include "DeviceGrid.h"
#include "GameFlow.h"
#include "Menu.h"
#include "Palette.h"
#include "WindowPlacement.h"

namespace rg {

namespace {

// The backing store for a scale: the picture's device pixels, edge for edge
// as the surface snaps them; in the background colour unless the caller
// paints all of it anyway.
QImage BackingStore(double factor, bool filled = true) {
    const DeviceGrid grid(factor, 0, 0);
    QImage image = PaddedImage(grid.Edge(BoardView::kPictureWidth),
                               grid.Edge(BoardView::kPictureHeight), QImage::Format_RGB32);
    if (filled) image.fill(PaletteColor(kBackground));
    return image;
}

} // namespace

GameWindow::GameWindow(double devicePixelRatio)
    : devicePixelRatio_(devicePixelRatio > 0 ? devicePixelRatio : 1.0),
      picture_(BackingStore(devicePixelRatio_)) {
    setWindowTitle(QStringLiteral("Rautengitter XP V5.0m by Vemnor"));
    surface_ = std::make_unique<PainterSurface>(picture_);
    surface_->SetScale(1.0, devicePixelRatio_);
    dialogs_ = std::make_unique<QtDialogs>(this);
    // The view keeps a reference to picture_, so DrawPictureAt assigning a new image to picture_
    // is seen by the view without handing it over again.
    view_ = new BoardView(picture_, this);
    view_->SetDevicePixelRatio(devicePixelRatio_);
    view_->setMinimumSize(
        static_cast<int>(std::ceil(BoardView::kPictureWidth * BoardView::kMinimumScale)),
        static_cast<int>(std::ceil(BoardView::kPictureHeight * BoardView::kMinimumScale)));
    // Each resize of the view remakes the backing store at the view's new scale; nothing happens
    // while the scale stays the same.
    view_->onResized = [this] { FitPicture(); };
    setCentralWidget(view_);
    BuildMenuBar();
    monotonic_.start();
    ticker_.setInterval(50);
    connect(&ticker_, &QTimer::timeout, this, [this] {
        // The ticker runs only while a callback exists and returns true; StartTicker restarts it
        // after it stops.
        if (!onTick || !onTick()) ticker_.stop();
    });
    ResizeToScale(1.0);
}

GameWindow::~GameWindow() = default;

void GameWindow::ResizeToScale(double scale) {
    // The 1e-9 keeps a product that floating-point error lifts a hair above a whole number from
    // growing a pixel; at scale 0.6, 1024 x 0.6 = 614.4 gives 615 and 751 x 0.6 = 450.6 gives 451,
    // plus the menu bar's height.
    resize(static_cast<int>(std::ceil(BoardView::kPictureWidth * scale - 1e-9)),
           static_cast<int>(std::ceil(BoardView::kPictureHeight * scale - 1e-9)) +
               menuBar()->sizeHint().height());
}

void GameWindow::FitPicture() {
    DrawPictureAt(view_->Scale());
}

void GameWindow::DrawPictureAt(double scale) {
    // A zero or negative scale (a view with no size yet) and an unchanged scale do nothing.
    if (scale <= 0 || scale == surface_->Scale()) return;
    // Pending painting goes to the old image before it is replaced.
    surface_->Flush();
    // The factor is scale times ratio (1.25 at ratio 2 gives 2.5); the image is left unfilled when
    // onRepaint will paint all of it.
    picture_ = BackingStore(scale * devicePixelRatio_, !onRepaint);
    surface_->SetScale(scale, devicePixelRatio_);
    if (onRepaint) onRepaint();
    // The clock label is painted again from the stored text so it appears on the new image.
    if (!clockText_.empty()) DrawClockLabel(*surface_, clockText_);
    Refresh();
}

void GameWindow::PlaceOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    // The frame as far as it is known before the window is shown (none on
    // a bare X server; a window manager may add its own later).
    const QSize frame = frameGeometry().size() - size();
    // The wanted size is the default outer size, and the minimum is the client's minimum plus the
    // frame, so the result is an outer rectangle.
    const QRect outer = MainWindowRect(screen->geometry(), screen->availableGeometry(),
                                       kDefaultSize, minimumSizeHint() + frame);
    move(outer.topLeft());
    // resize takes the client size, so the frame is taken off again.
    resize(outer.size() - frame);
    // The backing store at the scale the client area will show, so that a
    // picture drawn before the window is shown is not drawn twice.
    DrawPictureAt(BoardView::ScaleFor(size() - QSize(0, menuBar()->sizeHint().height())));
}

const QImage& GameWindow::Picture() {
    surface_->Flush();
    return picture_;
}

QAction* GameWindow::MenuAction(int id) const {
    const auto found = actions_.find(id);
    // Unknown ids give nullptr, which SetMenuChecks skips.
    return found == actions_.end() ? nullptr : found->second;
}

void GameWindow::BuildMenuBar() {
    // Builds Qt menus from the parsed definition; command items carry their id.
    std::function<void(QMenu*, const MenuNode&)> addItems = [&](QMenu* menu, const MenuNode& node) {
        for (const MenuNode& child : node.children) {
            switch (child.kind) {
            case MenuNode::Kind::Separator:
                menu->addSeparator();
                break;
            case MenuNode::Kind::Submenu:
                addItems(menu->addMenu(QString::fromStdString(child.caption)), child);
                break;
            case MenuNode::Kind::Command: {
                QAction* action = menu->addAction(QString::fromStdString(child.caption));
                action->setProperty("commandId", child.id);
                const int id = child.id;
                // A later item with the same id replaces the earlier one in actions_, though both
                // still send the id.
                actions_[id] = action;
                connect(action, &QAction::triggered, this, [this, id] {
                    if (onMenuCommand) onMenuCommand(id);
                });
                break;
            }
            }
        }
    };
    QMenuBar* bar = menuBar();
    bar->clear();
    for (const MenuNode& node : BuildMenu(MenuDefinition())) {
        if (node.kind == MenuNode::Kind::Submenu) {
            addItems(bar->addMenu(QString::fromStdString(node.caption)), node);
        } else if (node.kind == MenuNode::Kind::Command) {
            QAction* action = bar->addAction(QString::fromStdString(node.caption));
            const int id = node.id;
            actions_[id] = action;
            connect(action, &QAction::triggered, this, [this, id] {
                if (onMenuCommand) onMenuCommand(id);
            });
        }
    }
    // The checks of a default GameState decide which actions are checkable and how they start.
    for (const auto& [command, checked] : MenuChecks(GameState{})) {
        QAction* action = actions_[CommandId(command)];
        action->setCheckable(true);
        action->setChecked(checked);
    }
}

void GameWindow::SetMenuEnabled(bool enabled) {
    menuBar()->setEnabled(enabled);
}

void GameWindow::SetMenuChecks(const std::vector<std::pair<int, bool>>& checks) {
    for (const auto& [id, checked] : checks)
        if (QAction* action = MenuAction(id)) {
            action->setCheckable(true);
            action->setChecked(checked);
        }
}

void GameWindow::SetPointer(PointerShape shape) {
    // Only the hourglass has its own cursor; every other shape returns the view to its default.
    if (shape == PointerShape::Hourglass)
        view_->setCursor(Qt::WaitCursor);
    else
        view_->unsetCursor();
}

void GameWindow::SetClockText(const std::string& text) {
    clockText_ = text;
    DrawClockLabel(*surface_, text);
    Refresh();
}

void GameWindow::Refresh() {
    surface_->Flush();
    view_->update();
}

void GameWindow::Beep() {
    QApplication::beep();
}

void GameWindow::Quit() {
    // quitting_ is set first so that closeEvent accepts the close instead of asking the flow
    // again; when Quit is called from inside closeEvent's request, close is not called a second
    // time.
    quitting_ = true;
    if (!insideCloseEvent_) close();
    QApplication::quit();
}

void GameWindow::Connect(GameFlow& flow) {
    // The callbacks hold the flow by reference, so the flow must outlive the window's input.
    onMenuCommand = [&flow](int id) { flow.MenuEvent(id); };
    onCloseRequest = [&flow] { flow.CloseRequested(); };
    onTick = [&flow] { return flow.Tick(); };
    onRepaint = [&flow] { flow.RepaintScreen(); };
    onMinimised = [&flow](bool minimised) { flow.WindowMinimised(minimised); };
    view_->onMousePressed = [&flow](bool left, QPointF at) {
        flow.MousePressed(left ? MouseButton::Left : MouseButton::Right, at.x(), at.y());
    };
    view_->onMouseMoved = [&flow](QPointF at) { flow.MouseMoved(at.x(), at.y()); };
    view_->onMouseReleased = [&flow] { flow.MouseReleased(); };
    view_->onKeyPressed = [&flow](int key, int character, bool shift) {
        flow.KeyPressed(key, character, shift);
    };
    view_->onUndo = [&flow] { flow.ShortcutPressed(Command::Undo); };
    view_->onRedo = [&flow] { flow.ShortcutPressed(Command::Redo); };
    view_->onKeyReleased = [&flow](int key) { flow.KeyReleased(key); };
    // The focus goes to the view so that keys reach its handlers.
    view_->setFocus();
}

double GameWindow::Now() {
    if (clockSource_) return clockSource_();
    // Without a test clock: seconds since the constructor started monotonic_.
    return static_cast<double>(monotonic_.nsecsElapsed()) / 1e9;
}

void GameWindow::StartTicker() {
    if (!ticker_.isActive()) ticker_.start();
}

void GameWindow::After(int milliseconds, std::function<void()> action) {
    // With the window as context, the action is dropped if the window is destroyed first.
    QTimer::singleShot(milliseconds, this, std::move(action));
}

bool GameWindow::MouseButtonsHeld() {
    return view_->ButtonsHeld();
}

void GameWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && onMinimised) onMinimised(isMinimized());
}

void GameWindow::closeEvent(QCloseEvent* event) {
    if (!quitting_ && onCloseRequest) {
        insideCloseEvent_ = true;
        // The flow may call Quit here, which sets quitting_ so the close is accepted below.
        onCloseRequest();
        insideCloseEvent_ = false;
    }
    if (quitting_) {
        event->accept();
        QApplication::quit();
    } else {
        // Ignoring the event keeps the window open until the flow calls Quit.
        event->ignore();
    }
}

} // namespace rg
