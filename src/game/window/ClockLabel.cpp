// Painting the clock label over the clock panel.
#include "ClockLabel.h"

#include "Palette.h"

namespace rg {

void DrawClockLabel(PainterSurface& surface, const std::string& text) {
    // 24 points at the 96 dots per inch the layout was made for: 32 pixels.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(32);
    surface.PaintDirect([&](QPainter& painter) {
        const QRect label(kClockLabelX, kClockLabelY, kClockLabelWidth, kClockLabelHeight);
        painter.save();
        painter.setClipRect(label);
        painter.fillRect(label, PaletteColor(kWhite));
        painter.setFont(font);
        painter.setPen(PaletteColor(kBlack));
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(text));
        painter.restore();
    });
}

} // namespace rg
