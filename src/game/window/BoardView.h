// The widget that shows the game's picture (the backing store), centred at the scale that fits.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <set>

namespace rg {

// The picture is 1024 x 751 picture pixels, shown at the largest scale at
// which it fits the client area, aspect kept, centred on the background
// colour. The window draws the backing store at that scale (device pixels
// = picture pixels x scale x device pixel ratio), so it is shown pixel for
// pixel. Pointer positions are mapped back to picture pixels through the
// same scale and offset.
class BoardView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kPictureWidth = 1024;
    static constexpr int kPictureHeight = 751;
    // The smallest scale the client area may be made to show.
    static constexpr double kMinimumScale = 0.6;

    explicit BoardView(const QImage& picture, QWidget* parent = nullptr);

    // min(width / 1024, height / 751), of this widget or of a client size.
    double Scale() const { return ScaleFor(size()); }
    static double ScaleFor(QSize client);
    // The top-left corner of the picture in the widget, on a whole device pixel.
    QPointF PictureOrigin() const;
    // Picture position under a widget position, and the picture pixel there.
    QPointF ToPictureF(QPointF widgetPosition) const;
    QPoint ToPicture(QPointF widgetPosition) const;
    // Widget position of a picture position.
    QPointF ToWidget(QPointF picturePosition) const;
    // Device pixels per widget pixel of the backing store.
    void SetDevicePixelRatio(double ratio) { ratio_ = ratio > 0 ? ratio : 1.0; }
    QSize sizeHint() const override { return {kPictureWidth, kPictureHeight}; }

    // After every change of the widget's size.
    std::function<void()> onResized;

    // Input in picture pixels. Keys carry the virtual key code (letters as
    // their upper-case codes, digits, Escape 27, Enter 13, the cursor and
    // editing keys as Windows numbers them) and, for a press, the character
    // typed (0 for none) and whether Shift was held. A key held with Alt, Ctrl or Meta is
    // no game input. A release is passed on only for a key whose press this
    // view received: a key pressed in a dialog, a menu or another window and
    // let go after the focus came back here is not a loop key.
    std::function<void(bool left, QPointF)> onMousePressed;
    std::function<void(QPointF)> onMouseMoved;
    std::function<void()> onMouseReleased;
    std::function<void(int virtualKey, int character, bool shift)> onKeyPressed;
    // Strg+Z, and Strg+Y or Strg+Umschalt+Z (also while the menu bar is disabled).
    std::function<void()> onUndo;
    std::function<void()> onRedo;
    std::function<void(int virtualKey)> onKeyReleased;
    bool ButtonsHeld() const { return buttonsHeld_; }

  signals:
    // After the first frame has been painted.
    void FirstFramePainted();

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    const QImage& picture_;
    double ratio_ = 1.0;
    bool painted_ = false;
    bool buttonsHeld_ = false;
    // The keys pressed here and not yet released, by native scan code (by
    // Qt key code where the platform gives no scan code).
    std::set<quint64> pressedKeys_;
};

} // namespace rg
