/*
 * Draws a stylised side view of a vehicle kind, whose shapes are given in fractions of a box.
 * silhouette() gives the body outline, windows() the glass and wheels() the wheel centres. fit()
 * picks the largest box of ratio kAspect that fits the widget and centres it. The glow callback
 * and paintEvent both use fit and silhouette, so the glow follows the body at every size. Painting
 * goes body, glass, then a crease clipped to the body, with the wheels over everything.
 */
#include "vehiclesilhouette.h"

#include "fvpalette.h"
#include "kit/kvdropshadow.h"
#include "kit/kvscale.h"
#include "kit/kvscalewatch.h"
#include "kit/kvshape.h"

#include <QPainter>
#include <QRadialGradient>
#include <cmath>

VehicleSilhouette::VehicleSilhouette(VehicleKind kind, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(QStringLiteral("Vehicle outline (no photo available)"));
    // The body's glow in the accent, free to spread past the widget's edges.
    m_glow = new KVDropShadow(this, Qt::black, 10, QPointF(), [this] {
        const QRectF d = fit(QSizeF(size()));
        return silhouette(m_kind, d.width(), d.height()).translated(d.topLeft());
    });
    // The glow colour is the theme's accent read at each call, faded to 0.35.
    m_glow->setColorSource([] { return KVShape::faded(FVPalette::current().accent, 0.35); });
    KVScaleWatch::follow(this);
}

QPainterPath VehicleSilhouette::silhouette(VehicleKind kind, double w, double h)
{
    QPainterPath p;
    // pt maps fractions onto the box: with w 200 and h 100, (0.03, 0.74) becomes (6, 74).
    auto pt = [w, h](double x, double y) { return QPointF(x * w, y * h); };
    // curve adds a quadratic segment: its control point first, then its end point.
    auto curve = [&](double cx, double cy, double x, double y) { p.quadTo(pt(cx, cy), pt(x, y)); };
    switch (kind) {
    case VehicleKind::Car:
        // Every outline starts and ends at y 0.74, the line through the wheel centres, so
        // closeSubpath draws the flat bottom along it.
        p.moveTo(pt(0.03, 0.74));
        p.lineTo(pt(0.03, 0.56));
        curve(0.04, 0.48, 0.12, 0.47);
        p.lineTo(pt(0.30, 0.44));
        curve(0.42, 0.22, 0.62, 0.24);
        curve(0.76, 0.28, 0.82, 0.45);
        p.lineTo(pt(0.95, 0.48));
        curve(0.98, 0.55, 0.97, 0.74);
        break;
    case VehicleKind::Suv:
    // Suv and Van share one outline; only the top of the windscreen differs, at x 0.30 for Van and
    // 0.34 for Suv.
    case VehicleKind::Van:
        p.moveTo(pt(0.04, 0.74));
        p.lineTo(pt(0.04, 0.50));
        curve(0.05, 0.43, 0.12, 0.42);
        p.lineTo(pt(0.24, 0.40));
        p.lineTo(pt(kind == VehicleKind::Van ? 0.30 : 0.34, 0.16));
        p.lineTo(pt(0.92, 0.16));
        curve(0.96, 0.16, 0.96, 0.26);
        p.lineTo(pt(0.96, 0.74));
        break;
    case VehicleKind::Truck:
        p.moveTo(pt(0.04, 0.74));
        p.lineTo(pt(0.04, 0.48));
        curve(0.04, 0.42, 0.10, 0.42);
        p.lineTo(pt(0.30, 0.40));
        p.lineTo(pt(0.38, 0.18));
        p.lineTo(pt(0.56, 0.18));
        p.lineTo(pt(0.58, 0.42));
        p.lineTo(pt(0.96, 0.42));
        p.lineTo(pt(0.96, 0.74));
        break;
    case VehicleKind::CabChassis:
        // A long hood, a tall cab and bare frame rails behind it.
        p.moveTo(pt(0.03, 0.74));
        p.lineTo(pt(0.03, 0.42));
        curve(0.03, 0.36, 0.08, 0.36);
        p.lineTo(pt(0.26, 0.34));
        p.lineTo(pt(0.29, 0.10));
        p.lineTo(pt(0.45, 0.10));
        // Behind the cab the outline drops to 0.56 and runs the rails, 0.08 deep, out to 0.97 and
        // back, then down to the bottom line.
        p.lineTo(pt(0.46, 0.56));
        p.lineTo(pt(0.97, 0.56));
        p.lineTo(pt(0.97, 0.64));
        p.lineTo(pt(0.46, 0.64));
        p.lineTo(pt(0.46, 0.74));
        break;
    }
    p.closeSubpath();
    return p;
}

QPainterPath VehicleSilhouette::windows(VehicleKind kind, double w, double h)
{
    QPainterPath p;
    auto pt = [w, h](double x, double y) { return QPointF(x * w, y * h); };
    switch (kind) {
    // Two quadratic arcs make the car's glass; closing the path adds its straight lower edge at y
    // 0.43.
    case VehicleKind::Car:
        p.moveTo(pt(0.34, 0.43));
        p.quadTo(pt(0.44, 0.28), pt(0.60, 0.29));
        p.quadTo(pt(0.71, 0.31), pt(0.76, 0.43));
        break;
    case VehicleKind::Suv:
        p.moveTo(pt(0.355, 0.21));
        p.lineTo(pt(0.88, 0.21));
        p.lineTo(pt(0.88, 0.37));
        p.lineTo(pt(0.295, 0.37));
        break;
    case VehicleKind::Van:
        p.moveTo(pt(0.32, 0.21));
        p.lineTo(pt(0.88, 0.21));
        p.lineTo(pt(0.88, 0.37));
        p.lineTo(pt(0.26, 0.37));
        break;
    case VehicleKind::Truck:
        p.moveTo(pt(0.395, 0.22));
        p.lineTo(pt(0.54, 0.22));
        p.lineTo(pt(0.555, 0.38));
        p.lineTo(pt(0.335, 0.38));
        break;
    case VehicleKind::CabChassis:
        p.moveTo(pt(0.305, 0.15));
        p.lineTo(pt(0.43, 0.15));
        p.lineTo(pt(0.43, 0.30));
        p.lineTo(pt(0.285, 0.30));
        break;
    }
    p.closeSubpath();
    return p;
}

QList<double> VehicleSilhouette::wheels(VehicleKind kind)
{
    // Cab chassis alone has three wheels, one front and two close together at the rear; every
    // other kind uses the first two entries of kWheels.
    if (kind == VehicleKind::CabChassis)
        return {0.17, 0.70, 0.85};
    return {kWheels[0], kWheels[1]};
}

QRectF VehicleSilhouette::fit(const QSizeF &space)
{
    // The box is fitted width first. When W / kAspect is taller than the space, the height is
    // taken as given and the width becomes height × kAspect. Either way the leftover space is
    // split evenly on both sides.
    double w = space.width();
    double h = w / kAspect;
    if (h > space.height()) {
        h = space.height();
        w = h * kAspect;
    }
    return QRectF((space.width() - w) / 2.0, (space.height() - h) / 2.0, w, h);
}

QSize VehicleSilhouette::sizeHint() const
{
    // An ideal of 220 by 100 points, scaled to pixels by KVScale.
    return QSize(KVScale::ipt(220), KVScale::ipt(100));
}

int VehicleSilhouette::heightForWidth(int width) const
{
    // The width is divided by kAspect and rounded, as fit() does when the width decides the box.
    return int(std::lround(width / kAspect));
}

void VehicleSilhouette::paintEvent(QPaintEvent *)
{
    using namespace KVShape;
    const QColor accent = FVPalette::current().accent;
    const QRectF d = fit(QSizeF(size()));
    // A widget with no area gives an empty box, and nothing is painted.
    if (d.isEmpty())
        return;
    const double w = d.width();
    const double h = d.height();

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // After this translation every shape is drawn in box coordinates, 0 to w and 0 to h.
    p.translate(d.topLeft());
    const QRectF frame(0, 0, w, h);

    // Body.
    const QPainterPath body = silhouette(m_kind, w, h);
    p.fillPath(body, vertical(frame, {white(0.78), white(0.42)}));
    p.strokePath(body, QPen(white(1, 0.7), KVScale::pt(1)));

    // Glass.
    const QPainterPath glass = windows(m_kind, w, h);
    // The glass tint runs diagonally, from the accent at the top right to a faint white at the
    // bottom left.
    QLinearGradient tint(frame.topRight(), frame.bottomLeft());
    tint.setColorAt(0, faded(accent, 0.55));
    tint.setColorAt(1, white(0.08));
    p.fillPath(glass, tint);
    p.strokePath(glass, QPen(white(1, 0.5), KVScale::pt(1)));

    // Side crease, on the body alone.
    p.save();
    // The clip keeps the crease at 0.56 h inside the body's outline, off the glass's surroundings
    // and the empty space.
    p.setClipPath(body);
    p.setPen(QPen(white(1, 0.45), KVScale::pt(1.2)));
    p.drawLine(QPointF(0.06 * w, 0.56 * h), QPointF(0.94 * w, 0.56 * h));
    p.restore();

    // Wheels.
    for (double fx : wheels(m_kind)) {
        // Wheel centres lie on the body's bottom line at 0.74 h. With tyre radius 0.16 h, at h 100
        // a wheel is centred at 74 and reaches down to 90.
        const QPointF c(fx * w, 0.74 * h);
        const double tyre = 0.16 * h;
        QRadialGradient rubber(c, tyre);
        rubber.setColorAt(0, white(0.6));
        // The rubber keeps its lighter colour out to one point from the centre; min caps the stop
        // at 1, the end of a gradient, when a tyre is smaller than one point.
        rubber.setColorAt(std::min(1.0, KVScale::pt(1) / tyre), white(0.6));
        rubber.setColorAt(1, white(0.06));
        p.setPen(Qt::NoPen);
        p.setBrush(rubber);
        p.drawEllipse(c, tyre, tyre);
        // Over the rubber go a rim ring 0.10 h in radius, stroked inside with an angular gradient
        // of alternating brightness, and then a hub 0.04 h in radius.
        strokeCircleInside(p, c, 0.10 * h, KVScale::pt(3),
                           angular(c, {white(1), white(0.4), white(1), white(0.3), white(1)}));
        p.setPen(Qt::NoPen);
        p.setBrush(white(0.75));
        p.drawEllipse(c, 0.04 * h, 0.04 * h);
    }
}
