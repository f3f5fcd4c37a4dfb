// Showing the backing store centred in the client area, and mapping pointer positions back.
#include "BoardView.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "PainterSurface.h"
#include "Palette.h"

namespace rg {

BoardView::BoardView(const QImage& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

double BoardView::ScaleFor(QSize client) {
    return std::min(static_cast<double>(client.width()) / kPictureWidth,
                    static_cast<double>(client.height()) / kPictureHeight);
}

QPointF BoardView::PictureOrigin() const {
    const double scale = Scale();
    const auto snapped = [this](double offset) { return std::round(offset * ratio_) / ratio_; };
    return {snapped((width() - kPictureWidth * scale) / 2),
            snapped((height() - kPictureHeight * scale) / 2)};
}

QPointF BoardView::ToPictureF(QPointF widgetPosition) const {
    const double scale = Scale();
    if (scale <= 0) return {-1, -1};
    return (widgetPosition - PictureOrigin()) / scale;
}

QPoint BoardView::ToPicture(QPointF widgetPosition) const {
    const QPointF picture = ToPictureF(widgetPosition);
    return {static_cast<int>(std::floor(picture.x())), static_cast<int>(std::floor(picture.y()))};
}

QPointF BoardView::ToWidget(QPointF picturePosition) const {
    return PictureOrigin() + picturePosition * Scale();
}

void BoardView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (onResized) onResized();
}

void BoardView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), PaletteColor(kBackground));
    // The backing store is drawn at the view's scale: shown pixel for pixel.
    // Should it lag behind (nobody redrew it yet), it is stretched to fit.
    const QSizeF drawn(picture_.width() / ratio_, picture_.height() / ratio_);
    const QSizeF wanted(kPictureWidth * Scale(), kPictureHeight * Scale());
    const bool fits = std::abs(drawn.width() - wanted.width()) <= 1.0 / ratio_ + 1e-6 &&
                      std::abs(drawn.height() - wanted.height()) <= 1.0 / ratio_ + 1e-6;
    if (!fits) painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(PictureOrigin(), fits ? drawn : wanted), picture_);
    if (!painted_) {
        painted_ = true;
        emit FirstFramePainted();
    }
}

namespace {

// The digit key under a press with Shift held: the key itself where the
// platform reports it (offscreen, Windows), else, as on X11 where Shift+1
// arrives as "!" or whatever the layout puts there, the top row's scan code
// (evdev: 10 for 1 ... 18 for 9, 19 for 0). -1 for any other key.
int ShiftedDigit(const QKeyEvent* event) {
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key - Qt::Key_0;
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return -1;
    const quint32 scan = event->nativeScanCode();
    if (scan >= 10 && scan <= 18) return static_cast<int>(scan) - 9;
    if (scan == 19) return 0;
    return -1;
}

// Virtual key code of a Qt key, as Windows numbers them: letters and digits
// as their upper-case character codes (a digit typed with Shift as its
// digit), the number block's digits 96..105, Escape 27, Enter 13, Space 32,
// Backspace 8, Delete 46, Home 36, End 35, the arrows 37..40; 0 for the rest.
int VirtualKey(const QKeyEvent* event) {
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9 && (event->modifiers() & Qt::KeypadModifier))
        return 96 + (key - Qt::Key_0);
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    if (event->modifiers() & Qt::ShiftModifier) {
        if (const int digit = ShiftedDigit(event); digit >= 0) return '0' + digit;
    }
    switch (key) {
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    default:
        return 0;
    }
}

// Alt, Ctrl and Meta make a key a shortcut (a menu's, the desktop's), never
// a game key; Shift only chooses the character.
bool IsShortcutKey(const QKeyEvent* event) {
    return (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) != 0;
}

// The physical key of a press or release: its native scan code, or its Qt
// key code where the platform gives none (as synthesized events do).
quint64 PhysicalKey(const QKeyEvent* event) {
    if (event->nativeScanCode() != 0) return (quint64{1} << 32) | event->nativeScanCode();
    return static_cast<quint32>(event->key());
}

} // namespace

bool BoardView::event(QEvent* event) {
    // A modal dialog opened by a press takes that press's release: once the
    // window takes input again with no button down, the release is due.
    if (event->type() == QEvent::WindowUnblocked && buttonsHeld_ &&
        QGuiApplication::mouseButtons() == Qt::NoButton) {
        buttonsHeld_ = false;
        if (onMouseReleased) onMouseReleased();
    }
    return QWidget::event(event);
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    buttonsHeld_ = event->buttons() != Qt::NoButton;
    if (Scale() <= 0 || !onMousePressed) return;
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        onMousePressed(event->button() == Qt::LeftButton, ToPictureF(event->position()));
}

void BoardView::mouseMoveEvent(QMouseEvent* event) {
    if (Scale() > 0 && onMouseMoved) onMouseMoved(ToPictureF(event->position()));
}

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
    buttonsHeld_ = event->buttons() != Qt::NoButton;
    if (onMouseReleased) onMouseReleased();
}

void BoardView::keyPressEvent(QKeyEvent* event) {
    // Strg+Z undoes, Strg+Y and Strg+Umschalt+Z redo, with or without a loop.
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
    if (held == Qt::ControlModifier) {
        const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
        if (event->key() == Qt::Key_Z && !shift && onUndo) {
            onUndo();
            return;
        }
        if (((event->key() == Qt::Key_Z && shift) || event->key() == Qt::Key_Y) && onRedo) {
            onRedo();
            return;
        }
    }
    if (IsShortcutKey(event)) return;
    if (!event->isAutoRepeat()) pressedKeys_.insert(PhysicalKey(event));
    int character = 0;
    if (event->key() == Qt::Key_Escape)
        character = 27;
    else if (!event->text().isEmpty() && event->text().at(0).isPrint())
        character = event->text().at(0).unicode();
    if (onKeyPressed)
        onKeyPressed(VirtualKey(event), character, (event->modifiers() & Qt::ShiftModifier) != 0);
}

void BoardView::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;
    // The release of a key pressed elsewhere (the character or Escape that
    // closed a dialog, a menu mnemonic) belongs to where it was pressed.
    if (pressedKeys_.erase(PhysicalKey(event)) == 0) return;
    if (onKeyReleased) onKeyReleased(VirtualKey(event));
}

void BoardView::focusOutEvent(QFocusEvent* event) {
    // A key held while the focus moves away is let go elsewhere.
    pressedKeys_.clear();
    QWidget::focusOutEvent(event);
}

} // namespace rg
