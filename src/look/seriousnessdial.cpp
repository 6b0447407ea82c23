/*
 * Draws a half gauge for a seriousness level, with its caption below it. The dial is painted in
 * unscaled points through a painter scaled by KVScale::factor(), centred across the widget and
 * clipped to dialHeight(size). Three bands come from FVGauge in the level colours, with opacities
 * that depend on the current level. A rim over the upper half, a needle turned by dialNeedleAngle
 * and a hub follow. The caption sits kSpacing points under the dial in levelText's colour.
 * sizeHint adds up the same pieces, so the two must change together.
 */
#include "seriousnessdial.h"

#include "fvfont.h"
#include "fvpalette.h"
#include "gaugemath.h"
#include "kit/kvscale.h"
#include "kit/kvscalewatch.h"
#include "kit/kvshadow.h"
#include "kit/kvshape.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// An arc of the circle from fraction `from` to `to`, clockwise on screen.
QPainterPath arc(const QPointF &c, double r, double from, double to)
{
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    QPainterPath path;
    // Qt counts angles counter-clockwise.
    path.arcMoveTo(box, -360.0 * from);
    // The sweep is negative so it runs clockwise on screen: from 0.5 to 1.0 it starts at −180°
    // (nine o'clock) and sweeps −180° over the top to three o'clock.
    path.arcTo(box, -360.0 * from, -360.0 * (to - from));
    return path;
}

// The gap in points between the dial's clipped bottom and the caption, used by both sizeHint and
// paintEvent.
constexpr double kSpacing = 4;

} // namespace

SeriousnessDial::SeriousnessDial(Seriousness level, double size, QWidget *parent)
    : QWidget(parent)
    , m_level(level)
    , m_size(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Seriousness: ") + level.title());
    KVScaleWatch::follow(this);
}

QFont SeriousnessDial::captionFont()
{
    QFont f = FVFont::font(14, QFont::Black);
    f.setLetterSpacing(QFont::AbsoluteSpacing, KVScale::pt(1.5));
    return f;
}

void SeriousnessDial::setLevel(Seriousness level)
{
    // Only the level value is compared.
    if (level.level() == m_level.level())
        return;
    m_level = level;
    updateGeometry(); // the caption's width may differ
    update();
}

QSize SeriousnessDial::sizeHint() const
{
    const QFontMetricsF fm(captionFont());
    // The widget is as wide as the dial or the caption, whichever is wider.
    const double w = std::max(KVScale::pt(m_size), fm.horizontalAdvance(caption()));
    const double h = KVScale::pt(dialHeight(m_size) + kSpacing) + fm.height();
    return QSize(int(std::ceil(w)), int(std::ceil(h)));
}

void SeriousnessDial::paintEvent(QPaintEvent *)
{
    using namespace KVShape;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double f = KVScale::factor();
    const double s = m_size;

    // The dial, drawn in points, clipped to its upper 60 %.
    p.save();
    // The translation is in pixels, before scaling, so the dial stays centred when the caption
    // makes the widget wider than s × f.
    p.translate((width() - s * f) / 2.0, 0);
    p.scale(f, f);
    p.setClipRect(QRectF(0, 0, s, dialHeight(s)));
    const QPointF c(s / 2, s / 2);
    const double bandRadius = 0.43 * s;

    for (int i = 0; i < 3; ++i) {
        // Band i takes the colour of the i-th case.
        const Seriousness lvl = Seriousness::allCases()[size_t(i)];
        const FVGauge::Band band = FVGauge::dialBand(i);
        // A pen 0.11 s wide on radius 0.43 s covers radii 0.375 s to 0.485 s; flat caps end each
        // band exactly at its fractions.
        QPen pen(faded(FVPalette::color(lvl), FVGauge::dialBandOpacity(i, m_level)), 0.11 * s);
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(arc(c, bandRadius, band.from, band.to));
    }

    // The rim sits at 0.49 s, just outside the bands' outer edge of 0.485 s: at size 100, at 49
    // points.
    const double rimRadius = bandRadius + 0.06 * s;
    const QRectF rimBox(c.x() - rimRadius, c.y() - rimRadius, 2 * rimRadius, 2 * rimRadius);
    QPen rim(QBrush(vertical(rimBox, {white(1, 0.7), white(1, 0)})), 1.0);
    rim.setCapStyle(Qt::FlatCap);
    p.setPen(rim);
    // Fractions 0.5 to 1.0 give the upper half, the part the clip keeps.
    p.drawPath(arc(c, rimRadius, 0.5, 1.0));

    p.save();
    p.translate(c);
    p.rotate(FVGauge::dialNeedleAngle(m_level));
    QPainterPath needle;
    // The needle is a rectangle 3 points thick, running 0.38 s from the centre along the rotated x
    // axis.
    needle.addRect(QRectF(0, -1.5, 0.38 * s, 3));
    // The shadow is painted before the fill, so it lies under the needle.
    KVShadow::paint(p, needle, Qt::black, 2);
    p.fillPath(needle, Qt::white);
    p.restore();

    p.setPen(Qt::NoPen);
    p.setBrush(white(0.8));
    p.drawEllipse(c, 0.06 * s, 0.06 * s);
    p.restore();

    p.setFont(captionFont());
    p.setPen(FVPalette::levelText(m_level));
    // This matches the offset in sizeHint, so the caption fills the height reserved for it.
    const double top = KVScale::pt(dialHeight(s) + kSpacing);
    p.drawText(QRectF(0, top, width(), height() - top), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
               caption());
}
