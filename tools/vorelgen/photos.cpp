/*
 * Gives each vehicle marked for a photo a numbered picture file and draws those files as simple
 * 800 x 450 PNG side views. buildPhotos runs first: it orders the pictured vehicles by make and
 * model, numbers them from 1 into imageID and appends one PhotoRow each with file name, display
 * make, model and body kind. drawPhotos then draws every row into a folder and deletes PNG files
 * that no row names. The paint colour comes from a generator keyed by the file name, and captions
 * are kept inside the part of the picture that the vehicle header's cropped frame shows.
 */
#include "model.h"
#include "rng.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

QString slug(const QString &text)
{
    // Lower-cases the text, keeps letters and digits, and turns each run of other characters into
    // one hyphen, dropping trailing ones. E.g. "Range Rover Sport" gives "range-rover-sport"; a
    // text that starts with a non-alphanumeric character keeps a leading hyphen.
    QString out;
    for (const QChar c : text.toLower()) {
        if (c.isLetterOrNumber())
            out += c;
        else if (!out.endsWith(QLatin1Char('-')))
            out += QLatin1Char('-');
    }
    while (out.endsWith(QLatin1Char('-')))
        out.chop(1);
    return out;
}

// Side view of a body kind on a 800 x 450 canvas, nose to the right.
QPainterPath bodyPath(const QString &kind)
{
    // Each outline starts at the bottom left at y 330, the wheel centre line, and is closed back
    // there; any kind not listed, "car" among them, gets the last outline.
    QPainterPath p;
    if (kind == QLatin1String("truck")) {
        p.moveTo(90, 330);
        p.lineTo(90, 250);
        p.lineTo(420, 250);
        p.lineTo(430, 170);
        p.lineTo(560, 165);
        p.lineTo(610, 240);
        p.lineTo(700, 255);
        p.quadTo(720, 270, 715, 330);
    } else if (kind == QLatin1String("suv")) {
        p.moveTo(95, 330);
        p.lineTo(100, 165);
        p.lineTo(520, 160);
        p.lineTo(600, 235);
        p.lineTo(690, 250);
        p.quadTo(715, 270, 710, 330);
    } else if (kind == QLatin1String("two-seater")) { // long hood, one short cabin, low roof
        p.moveTo(85, 330);
        p.quadTo(80, 275, 120, 262);
        p.lineTo(300, 252);
        p.lineTo(370, 200);
        p.lineTo(450, 198);
        p.lineTo(530, 250);
        p.lineTo(690, 262);
        p.quadTo(725, 280, 715, 330);
    } else if (kind == QLatin1String("microbus")) { // a box with a flat nose
        p.moveTo(95, 330);
        p.lineTo(100, 165);
        p.quadTo(105, 140, 140, 140);
        p.lineTo(660, 140);
        p.quadTo(700, 142, 705, 200);
        p.lineTo(712, 330);
    } else if (kind == QLatin1String("short utility vehicle")) { // open tub, upright windshield
        p.moveTo(150, 330);
        p.lineTo(150, 240);
        p.lineTo(440, 240);
        p.lineTo(455, 165);
        p.lineTo(468, 165);
        p.lineTo(470, 240);
        p.lineTo(640, 248);
        p.quadTo(665, 262, 660, 330);
    } else if (kind == QLatin1String("van")) {
        p.moveTo(95, 330);
        p.lineTo(100, 160);
        p.quadTo(110, 145, 150, 145);
        p.lineTo(540, 150);
        p.lineTo(660, 240);
        p.quadTo(705, 260, 705, 330);
    } else {
        p.moveTo(85, 330);
        p.quadTo(80, 270, 120, 255);
        p.lineTo(250, 245);
        p.lineTo(330, 185);
        p.lineTo(500, 182);
        p.lineTo(580, 245);
        p.lineTo(690, 258);
        p.quadTo(725, 275, 715, 330);
    }
    p.closeSubpath();
    return p;
}

QPainterPath windowPath(const QString &kind)
{
    // Glass areas matching the outlines in bodyPath; both functions must pick the same branch for
    // a kind, or the glass would not sit inside the body.
    QPainterPath p;
    if (kind == QLatin1String("truck")) {
        p.addPolygon(QPolygonF({QPointF(445, 182), QPointF(550, 178), QPointF(590, 238), QPointF(445, 240)}));
    } else if (kind == QLatin1String("suv")) {
        p.addPolygon(QPolygonF({QPointF(120, 180), QPointF(510, 175), QPointF(578, 235), QPointF(120, 238)}));
    } else if (kind == QLatin1String("two-seater")) {
        p.addPolygon(QPolygonF({QPointF(330, 247), QPointF(378, 208), QPointF(445, 206), QPointF(510, 247)}));
    } else if (kind == QLatin1String("microbus")) {
        p.addPolygon(QPolygonF({QPointF(130, 160), QPointF(690, 160), QPointF(694, 225), QPointF(130, 225)}));
    } else if (kind == QLatin1String("short utility vehicle")) {
        p.addPolygon(QPolygonF({QPointF(456, 175), QPointF(466, 175), QPointF(467, 235), QPointF(450, 235)}));
    } else if (kind == QLatin1String("van")) {
        p.addPolygon(QPolygonF({QPointF(130, 170), QPointF(530, 165), QPointF(630, 238), QPointF(130, 238)}));
    } else {
        p.addPolygon(QPolygonF({QPointF(275, 243), QPointF(340, 197), QPointF(492, 195), QPointF(555, 243)}));
    }
    return p;
}

void drawWheel(QPainter &g, QPointF c)
{
    // Three discs: tyre radius 52, rim 28, hub 9. The pen is left off and the brush changed, so
    // the caller sets both before drawing more.
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(30, 30, 34));
    g.drawEllipse(c, 52, 52);
    g.setBrush(QColor(170, 172, 178));
    g.drawEllipse(c, 28, 28);
    g.setBrush(QColor(90, 92, 98));
    g.drawEllipse(c, 9, 9);
}

// The part of an 800 x 450 drawing that the vehicle header's 330 x 200 frame
// shows after its aspect fill, less the frame's rounded corners (radius 20)
// and a margin.
QRectF captionArea()
{
    // Aspect fill scales by the larger ratio, 200/450, about 0.444, so the full height shows and
    // the width is cut: visible is about 742.5 of 800, side 28.75 off each edge, and the 20 px
    // corner is 45 drawing pixels. With the 6 px margin the area runs from x 79.75 to 720.25 and
    // from y 16 to 434.
    const double scale = std::max(330.0 / 800.0, 200.0 / 450.0);
    const double visible = 330.0 / scale;
    const double side = (800.0 - visible) / 2;
    const double corner = 20.0 / scale;
    const double margin = 6;
    return QRectF(side + corner + margin, margin + 10, visible - 2 * (corner + margin), 450 - 2 * (margin + 10));
}

void drawOne(const PhotoRow &p, const QString &path)
{
    // Layers are painted in order, each covering the last: sky and ground, body, glass, pillars
    // and seams, lamp, wheels, then captions. Throws GenError when a caption's laid-out text
    // leaves the caption area or the file cannot be written.
    QImage img(800, 450, QImage::Format_RGB32);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 450);
    sky.setColorAt(0, QColor(205, 222, 238));
    // The colour stops at 0.72 and 0.73 make a sharp horizon at about y 324, just above the wheel
    // centres.
    sky.setColorAt(0.72, QColor(238, 240, 242));
    sky.setColorAt(0.73, QColor(150, 150, 146));
    sky.setColorAt(1, QColor(118, 118, 114));
    g.fillRect(img.rect(), sky);

    static const QList<QColor> paints = {QColor(178, 34, 34), QColor(25, 60, 120), QColor(40, 40, 44), QColor(200, 200, 204),
                                         QColor(30, 100, 70), QColor(220, 160, 40), QColor(120, 30, 60), QColor(70, 110, 150)};
    // Keyed by the file name, so a picture's colour does not depend on the order in which pictures
    // are drawn.
    Rng r = Rng::keyed(QStringLiteral("paint:") + p.file);
    const QColor paint = r.pick(paints);
    g.setPen(QPen(paint.darker(160), 3));
    g.setBrush(paint);
    g.drawPath(bodyPath(p.kind));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(160, 190, 215));
    g.drawPath(windowPath(p.kind));
    // Pillars across the glass, door seams and a lamp.
    const QList<int> pillars = p.kind == QLatin1String("car") ? QList<int>{410}
                               : p.kind == QLatin1String("truck") || p.kind == QLatin1String("two-seater")
                                       || p.kind == QLatin1String("short utility vehicle")
                                   ? QList<int>{}
                                   : QList<int>{260, 410};
    // Clipping to the glass keeps the pillars from crossing the roof; it is turned off before the
    // door seams, which run below the glass from y 245 to 315.
    g.setClipPath(windowPath(p.kind));
    g.setPen(QPen(paint, 10));
    for (const int x : pillars)
        g.drawLine(QPointF(x, 140), QPointF(x, 250));
    g.setClipping(false);
    g.setPen(QPen(paint.darker(140), 2));
    for (const int x : pillars)
        g.drawLine(QPointF(x, 245), QPointF(x, 315));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(255, 236, 170));
    const bool shortBody = p.kind == QLatin1String("short utility vehicle");
    // The lamp sits at x 690 on a van, 650 on the short utility vehicle and 700 otherwise.
    g.drawEllipse(QPointF(p.kind == QLatin1String("van") ? 690 : shortBody ? 650 : 700, 272), 9, 7);
    // The short utility vehicle gets a wheelbase of 310 instead of 390 to fit its shorter body.
    drawWheel(g, QPointF(shortBody ? 250 : 210, 330));
    drawWheel(g, QPointF(shortBody ? 560 : 600, 330));

    // Captions stay where the vehicle header shows them: its 330 x 200 frame
    // fills with the picture and cuts the sides and the rounded corners off.
    const QRectF safe = captionArea();
    QFont title(QStringLiteral("DejaVu Sans"), 26, QFont::Bold);
    const QString name = p.make + QLatin1Char(' ') + p.model;
    // The title shrinks one point at a time until it fits the caption width, but not below 12
    // points; a name still too wide at 12 is caught by the bounds check below.
    while (QFontMetricsF(title).horizontalAdvance(name) > safe.width() && title.pointSize() > 12)
        title.setPointSize(title.pointSize() - 1);
    QFont small(QStringLiteral("DejaVu Sans"), 12);
    const QList<std::tuple<QFont, QRectF, int, QString, QColor>> captions = {
        {title, QRectF(safe.left(), safe.top(), safe.width(), 50), Qt::AlignLeft, name, QColor(20, 24, 30)},
        {small, QRectF(safe.left(), safe.top() + 48, safe.width(), 30), Qt::AlignLeft, QStringLiteral("Generated drawing, not a photograph"),
         QColor(20, 24, 30)},
        {small, QRectF(safe.left(), safe.bottom() - 30, safe.width(), 30), Qt::AlignRight, QStringLiteral("Drawing: Brackenfold"),
         QColor(245, 245, 245)},
    };
    for (const auto &[font, box, align, text, colour] : captions) {
        g.setFont(font);
        g.setPen(colour);
        // boundingRect measures the text as drawText will lay it out, so the check covers the real
        // text extent, not only the box.
        const QRectF used = g.boundingRect(box, int(align) | Qt::AlignVCenter, text);
        if (!safe.contains(used))
            throw GenError{QStringLiteral("broken rule: the caption \"%1\" of %2 leaves the header's view").arg(text, p.file)};
        g.drawText(box, int(align) | Qt::AlignVCenter, text);
    }
    // The painter is ended before saving so that all drawing has reached the image.
    g.end();
    if (!img.save(path, "PNG"))
        throw GenError{QStringLiteral("cannot write photo %1").arg(path)};
}

} // namespace

void buildPhotos(Model &m)
{
    // Numbering restarts at 1 on each call and follows make and then model order, so ids do not
    // depend on the order of m.vehicles; std::sort is not stable, so vehicles equal in both keys
    // keep no fixed order.
    QList<Vehicle *> pictured;
    for (Vehicle &v : m.vehicles)
        if (v.photo)
            pictured.append(&v);
    std::sort(pictured.begin(), pictured.end(), [](const Vehicle *a, const Vehicle *b) {
        return a->make != b->make ? a->make < b->make : a->model < b->model;
    });
    qint64 id = 0;
    for (Vehicle *v : pictured) {
        v->imageID = ++id;
        // When no drawing is set, the vehicle's kind chooses the outline.
        m.photos.append({id, slug(v->make + QLatin1Char(' ') + v->model) + QStringLiteral(".png"), v->makeDisplay,
                         v->model, v->drawing.isEmpty() ? v->kind() : v->drawing});
    }
}

void drawPhotos(const Model &m, const QString &folder)
{
    QDir dir(folder);
    // mkpath(".") creates the folder and any missing parents, and succeeds when the folder already
    // exists.
    if (!dir.mkpath(QStringLiteral(".")))
        throw GenError{QStringLiteral("cannot make the photo folder %1").arg(folder)};
    // Names of the files drawn in this run; afterwards any other PNG in the folder is removed, so
    // only the current list's pictures remain.
    QStringList wanted;
    for (const PhotoRow &p : m.photos) {
        drawOne(p, dir.filePath(p.file));
        wanted << p.file;
    }
    // Drawings of an earlier vehicle list go.
    for (const QString &old : dir.entryList({QStringLiteral("*.png")}, QDir::Files))
        if (!wanted.contains(old))
            dir.remove(old);
}
