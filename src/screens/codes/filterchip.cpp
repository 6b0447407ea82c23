/*
 * Draws a fixed-size, capsule-shaped filter button. setActive sets its active look instead of Qt's
 * checked state, and the accessible role and checked flag report that look as a radio button.
 * sizeHint measures the title in the same bold chip font that paintEvent draws with, so the size
 * and the drawing agree.
 */
#include "filterchip.h"

#include "kit/kvaccessible.h"
#include "kit/kvrnthemes.h"
#include "kit/kvscale.h"
#include "kit/kvscalewatch.h"
#include "kit/kvshape.h"
#include "look/fvfont.h"
#include "look/fvpalette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {
constexpr double kTextSize = 11.5;
// Both paddings are in points and are scaled with KVScale::pt, so the chip is the title's width
// plus 20 points wide and the text height plus 8 points tall.
constexpr double kPadX = 10;
constexpr double kPadY = 4;

QFont chipFont()
{
    return FVFont::font(kTextSize, QFont::Bold);
}
} // namespace

FilterChip::FilterChip(const QString &title, const QColor &activeColor, QWidget *parent)
    : QAbstractButton(parent)
    , m_color(activeColor)
{
    setText(title);
    setAccessibleName(title);
    // Since the chip is not checkable, a click never toggles it; the owner picks the active chip
    // through setActive.
    setCheckable(false);
    // One choice of several: the chosen chip is checked.
    KVAccessible::setRole(this, QAccessible::RadioButton);
    KVAccessible::setChecked(this, false);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    KVScaleWatch::follow(this);
}

void FilterChip::setActive(bool active)
{
    // An unchanged value causes no repaint and no repeated accessibility change.
    if (m_active == active)
        return;
    m_active = active;
    KVAccessible::setChecked(this, active);
    update();
}

QSize FilterChip::sizeHint() const
{
    const QFontMetricsF fm(chipFont());
    return QSize(int(std::ceil(fm.horizontalAdvance(text()) + KVScale::pt(2 * kPadX))),
                 int(std::ceil(fm.height() + KVScale::pt(2 * kPadY))));
}

void FilterChip::paintEvent(QPaintEvent *)
{
    using namespace KVShape;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF r(rect());
    const FVPalette::Chip chip = FVPalette::chip(m_color, 1, 1);
    // An inactive chip is filled with black at 30% opacity instead of the chip colour.
    p.fillPath(capsule(r), m_active ? chip.top : QColor::fromRgbF(0, 0, 0, 0.3f));
    if (hasFocus())
        strokeCapsuleInside(p, r, KVScale::pt(2),
                            QBrush(m_active ? white(1, 0.95) : KVRNThemes::current().focusRing().color()));
    p.setFont(chipFont());
    p.setPen(m_active ? chip.text : KVRNThemes::current().text.color());
    p.drawText(r, Qt::AlignCenter, text());
}
