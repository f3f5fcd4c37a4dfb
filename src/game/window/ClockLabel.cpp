// Painting the clock label over the clock panel.
#include "ClockLabel.h"

#include <algorithm>
#include <cmath>

#include "Palette.h"

namespace rg {

void DrawClockLabel(PainterSurface& surface, const std::string& text) {
    // 24 points at the 96 dots per inch the layout was made for: 32 pixels,
    // times the scale the picture is drawn at.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(32 * surface.Factor()))));
    surface.PaintDirect([&](QPainter& painter) {
        const QRect label =
            surface.DeviceArea(kClockLabelX, kClockLabelY, kClockLabelX + kClockLabelWidth - 1,
                               kClockLabelY + kClockLabelHeight - 1);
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
