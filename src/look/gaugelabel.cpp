/*
 * Draws a section heading: a dot with a white-to-colour radial gradient, and the upper-cased label
 * 7 points to its right. sizeHint, minimumSizeHint, dotRect and paintEvent build on the same
 * 8-point dot, the same 7-point gap and the same font. Changing one of these means changing them
 * all. The glow is a KVDropShadow whose shape and colour are given as callbacks reading dotRect()
 * and dotColor().
 */
#include "gaugelabel.h"

#include "fvfont.h"
#include "fvpalette.h"
#include "kit/kvaccessible.h"
#include "kit/kvdropshadow.h"
#include "kit/kvscale.h"
#include "kit/kvscalewatch.h"
#include "kit/kvshape.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

GaugeLabel::GaugeLabel(const QString &text, const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_color(color)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(text);
    KVAccessible::setHeading(this);
    // The glow's shape is a circle on the dot's centre with half its width as radius.
    m_glow = new KVDropShadow(this, Qt::black, 4, QPointF(), [this] {
        const QRectF d = dotRect();
        return KVShape::circle(d.center(), d.width() / 2);
    });
    m_glow->setColorSource([this] { return KVShape::faded(dotColor(), 0.9); });
    KVScaleWatch::follow(this);
}

void GaugeLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

QFont GaugeLabel::labelFont()
{
    QFont f = FVFont::font(11, QFont::ExtraBold);
    // The tracking goes through KVScale::pt, so it grows with the font at every zoom.
    f.setLetterSpacing(QFont::AbsoluteSpacing, KVScale::pt(1.4));
    return f;
}

QColor GaugeLabel::dotColor() const
{
    // A default-constructed QColor is invalid, which marks no colour given; the accent is then
    // read from the theme at each call.
    return m_color.isValid() ? m_color : FVPalette::current().accent;
}

QSize GaugeLabel::sizeHint() const
{
    const QFontMetricsF fm(labelFont());
    // The width is dot plus gap plus the text's advance; the height is whichever is taller, the
    // dot or a line, each rounded up.
    const double w = KVScale::pt(8) + KVScale::pt(7) + fm.horizontalAdvance(shownText());
    const double h = std::max(KVScale::pt(8), fm.height());
    return QSize(int(std::ceil(w)), int(std::ceil(h)));
}

QSize GaugeLabel::minimumSizeHint() const
{
    const QSize full = sizeHint();
    // Six wide letters set the least width, but never more than the full hint, so a short label
    // keeps its whole width.
    const double least = KVScale::pt(8) + KVScale::pt(7) + QFontMetricsF(labelFont()).horizontalAdvance(QStringLiteral("MMMMMM"));
    return QSize(std::min(full.width(), int(std::ceil(least))), full.height());
}

QRectF GaugeLabel::dotRect() const
{
    const double d = KVScale::pt(8);
    // The dot is centred vertically: a height of 20 with d 8 puts its top at 6.
    return QRectF(0, (height() - d) / 2.0, d, d);
}

void GaugeLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF dot = dotRect();
    QRadialGradient g(dot.center(), KVScale::pt(5));
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, dotColor());
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(dot);

    const double x = dot.right() + KVScale::pt(7);
    p.setFont(labelFont());
    p.setPen(FVPalette::current().dim);
    const QRectF box(x, 0, width() - x, height());
    const QString full = shownText();
    const QFontMetricsF fm(p.font());
    // Cut only when the text does not fit (rounding may leave it a hair short).
    const QString shown = fm.horizontalAdvance(full) <= box.width() + 1 ? full : fm.elidedText(full, Qt::ElideRight, box.width());
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}
