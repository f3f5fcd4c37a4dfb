// The widget that shows the game's picture (the backing store), scaled to fit with its aspect kept.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <set>

namespace rg {

// The picture is 1024 x 751 logical pixels at the top-left of the client
// area. At the reference client size (that of the default window) it is
// shown 1:1; a larger or smaller client area scales picture and margins
// together. Pointer positions are mapped back to picture pixels.
class BoardView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kPictureWidth = 1024;
    static constexpr int kPictureHeight = 751;
    static constexpr QSize kReferenceClient{1272, 943};

    explicit BoardView(const QImage& picture, QWidget* parent = nullptr);

    double Scale() const;
    // Picture pixel under a widget position.
    QPoint ToPicture(QPointF widgetPosition) const;
    QSize sizeHint() const override { return kReferenceClient; }

    // Input in picture pixels. Keys carry the virtual key code (letters as
    // their upper-case codes, digits, Escape 27, Enter 13) and, for a press,
    // the character typed (0 for none). A key held with Alt, Ctrl or Meta is
    // no game input. A release is passed on only for a key whose press this
    // view received: a key pressed in a dialog, a menu or another window and
    // let go after the focus came back here is not a loop key.
    std::function<void(bool left, QPointF)> onMousePressed;
    std::function<void(QPointF)> onMouseMoved;
    std::function<void()> onMouseReleased;
    std::function<void(int virtualKey, int character)> onKeyPressed;
    std::function<void(int virtualKey)> onKeyReleased;
    bool ButtonsHeld() const { return buttonsHeld_; }

  signals:
    // After the first frame has been painted.
    void FirstFramePainted();

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    const QImage& picture_;
    bool painted_ = false;
    bool buttonsHeld_ = false;
    // The keys pressed here and not yet released, by native scan code (by
    // Qt key code where the platform gives no scan code).
    std::set<quint64> pressedKeys_;
};

} // namespace rg
