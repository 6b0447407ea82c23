#include "drawnbody.h"
#include "model.h"
#include "rng.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

QString slug(const QString &text)
{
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

using Body = DrawnBody::Body;

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath p;
    p.addPolygon(QPolygonF(points));
    p.closeSubpath();
    return p;
}

// One body's side view on an 800 x 450 canvas, nose to the right, standing
// on the ground line at y 330.
struct Shape
{
    QPainterPath body;
    QPainterPath glass;
    QList<int> pillars; // across the glass and down the side as a door seam
    QList<int> seams;   // door seams below the glass alone
    QList<double> wheels{210, 600};
    double tyre = 52;
    QPointF lamp{700, 272};
    bool plain = false; // the outline of a kind: one flat grey, no doors
};

Shape sedan()
{
    Shape s;
    s.body.moveTo(85, 330);
    s.body.quadTo(80, 270, 120, 255);
    s.body.lineTo(250, 245);
    s.body.lineTo(330, 185);
    s.body.lineTo(500, 182);
    s.body.lineTo(580, 245);
    s.body.lineTo(690, 258);
    s.body.quadTo(725, 275, 715, 330);
    s.glass = polygon({{275, 243}, {340, 197}, {492, 195}, {555, 243}});
    s.pillars = {410};
    return s;
}

Shape coupe()
{
    Shape s;
    s.body.moveTo(80, 330);
    s.body.quadTo(75, 282, 115, 270);
    s.body.lineTo(250, 262);
    s.body.quadTo(330, 200, 395, 197);
    s.body.lineTo(470, 197);
    s.body.quadTo(515, 215, 560, 258);
    s.body.lineTo(695, 270);
    s.body.quadTo(728, 285, 718, 330);
    s.glass = polygon({{272, 260}, {345, 208}, {465, 206}, {538, 258}});
    s.seams = {445};
    s.wheels = {215, 605};
    s.tyre = 50;
    s.lamp = {705, 283};
    return s;
}

Shape twoSeater()
{
    Shape s;
    s.body.moveTo(95, 330);
    s.body.quadTo(90, 292, 125, 282);
    s.body.lineTo(250, 275);
    s.body.quadTo(305, 222, 360, 218);
    s.body.lineTo(410, 218);
    s.body.quadTo(445, 235, 480, 272);
    s.body.lineTo(690, 284);
    s.body.quadTo(728, 298, 718, 330);
    s.glass = polygon({{272, 273}, {322, 231}, {405, 227}, {460, 271}});
    s.seams = {455};
    s.wheels = {225, 610};
    s.tyre = 48;
    s.lamp = {706, 293};
    return s;
}

Shape hatchback()
{
    Shape s;
    s.body.moveTo(140, 330);
    s.body.lineTo(138, 255);
    s.body.quadTo(140, 235, 152, 222);
    s.body.lineTo(185, 182);
    s.body.lineTo(455, 178);
    s.body.lineTo(560, 245);
    s.body.lineTo(665, 258);
    s.body.quadTo(700, 272, 695, 330);
    s.glass = polygon({{193, 191}, {448, 188}, {540, 243}, {160, 243}});
    s.pillars = {330};
    s.wheels = {245, 585};
    s.tyre = 50;
    s.lamp = {683, 270};
    return s;
}

Shape wagon()
{
    Shape s;
    s.body.moveTo(85, 330);
    s.body.quadTo(80, 275, 95, 258);
    s.body.lineTo(108, 186);
    s.body.lineTo(498, 182);
    s.body.lineTo(580, 245);
    s.body.lineTo(690, 258);
    s.body.quadTo(725, 275, 715, 330);
    s.glass = polygon({{122, 196}, {492, 193}, {556, 243}, {116, 243}});
    s.pillars = {250, 400};
    return s;
}

Shape suv()
{
    Shape s;
    s.body.moveTo(95, 330);
    s.body.lineTo(100, 165);
    s.body.lineTo(520, 160);
    s.body.lineTo(600, 235);
    s.body.lineTo(690, 250);
    s.body.quadTo(715, 270, 710, 330);
    s.glass = polygon({{120, 180}, {510, 175}, {578, 235}, {120, 238}});
    s.pillars = {260, 410};
    return s;
}

// A doorless tub, a flat hood, an upright windshield and a roll bar.
Shape openTop()
{
    Shape s;
    s.body.moveTo(150, 330);
    s.body.lineTo(150, 238);
    s.body.lineTo(330, 238);
    s.body.quadTo(345, 272, 385, 272);
    s.body.lineTo(420, 272);
    s.body.quadTo(455, 268, 462, 238);
    s.body.lineTo(478, 238);
    s.body.lineTo(484, 226);
    s.body.lineTo(660, 226);
    s.body.quadTo(672, 228, 672, 240);
    s.body.lineTo(675, 330);
    s.glass = polygon({{450, 150}, {464, 150}, {486, 228}, {472, 228}});
    s.wheels = {250, 585};
    s.tyre = 55;
    s.lamp = {668, 252};
    return s;
}

Shape minivan()
{
    Shape s;
    s.body.moveTo(95, 330);
    s.body.lineTo(100, 160);
    s.body.quadTo(110, 145, 150, 145);
    s.body.lineTo(540, 150);
    s.body.lineTo(660, 240);
    s.body.quadTo(705, 260, 705, 330);
    s.glass = polygon({{130, 170}, {530, 165}, {630, 238}, {130, 238}});
    s.pillars = {260, 410};
    s.lamp = {690, 272};
    return s;
}

// Forward control: a box with a flat front, the driver over the front wheels.
Shape van()
{
    Shape s;
    s.body.moveTo(105, 330);
    s.body.lineTo(105, 170);
    s.body.quadTo(108, 132, 150, 130);
    s.body.lineTo(650, 130);
    s.body.quadTo(692, 133, 698, 175);
    s.body.lineTo(705, 300);
    s.body.quadTo(706, 330, 690, 330);
    s.glass = polygon({{140, 150}, {668, 150}, {688, 215}, {140, 215}});
    s.pillars = {245, 360, 475, 590};
    s.wheels = {225, 605};
    s.tyre = 46;
    s.lamp = {696, 268};
    return s;
}

Shape pickup()
{
    Shape s;
    s.body.moveTo(90, 330);
    s.body.lineTo(90, 250);
    s.body.lineTo(420, 250);
    s.body.lineTo(430, 170);
    s.body.lineTo(560, 165);
    s.body.lineTo(610, 240);
    s.body.lineTo(700, 255);
    s.body.quadTo(720, 270, 715, 330);
    s.glass = polygon({{445, 182}, {550, 178}, {590, 238}, {445, 240}});
    return s;
}

// A car with no body of its own: one smooth roof and one band of glass.
Shape plainCar()
{
    Shape s;
    s.body.moveTo(85, 330);
    s.body.quadTo(82, 268, 130, 258);
    s.body.lineTo(240, 250);
    s.body.quadTo(330, 180, 440, 178);
    s.body.quadTo(540, 182, 600, 250);
    s.body.lineTo(690, 262);
    s.body.quadTo(725, 278, 715, 330);
    s.glass.moveTo(262, 250);
    s.glass.quadTo(340, 192, 440, 190);
    s.glass.quadTo(530, 194, 580, 250);
    s.glass.closeSubpath();
    return s;
}

Shape shapeOf(Body body, const QString &kind)
{
    switch (body) {
    case Body::Sedan: return sedan();
    case Body::Coupe: return coupe();
    case Body::TwoSeater: return twoSeater();
    case Body::Hatchback: return hatchback();
    case Body::Wagon: return wagon();
    case Body::Suv: return suv();
    case Body::OpenTop: return openTop();
    case Body::Minivan: return minivan();
    case Body::Van: return van();
    case Body::Pickup: return pickup();
    case Body::Plain: break;
    }
    Shape s = kind == QLatin1String("truck") ? pickup()
              : kind == QLatin1String("van") ? minivan()
              : kind == QLatin1String("suv") ? suv()
                                             : plainCar();
    s.pillars.clear();
    s.seams.clear();
    s.plain = true;
    return s;
}

void drawWheel(QPainter &g, QPointF c, double tyre)
{
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(30, 30, 34));
    g.drawEllipse(c, tyre, tyre);
    g.setBrush(QColor(170, 172, 178));
    g.drawEllipse(c, tyre * 0.54, tyre * 0.54);
    g.setBrush(QColor(90, 92, 98));
    g.drawEllipse(c, 9, 9);
}

// The part of an 800 x 450 drawing that the vehicle header's 330 x 200 frame
// shows after its aspect fill, less the frame's rounded corners (radius 20)
// and a margin.
QRectF captionArea()
{
    const double scale = std::max(330.0 / 800.0, 200.0 / 450.0);
    const double visible = 330.0 / scale;
    const double side = (800.0 - visible) / 2;
    const double corner = 20.0 / scale;
    const double margin = 6;
    return QRectF(side + corner + margin, margin + 10, visible - 2 * (corner + margin), 450 - 2 * (margin + 10));
}

void drawOne(const PhotoRow &p, const QString &path)
{
    QImage img(800, 450, QImage::Format_RGB32);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 450);
    sky.setColorAt(0, QColor(205, 222, 238));
    sky.setColorAt(0.72, QColor(238, 240, 242));
    sky.setColorAt(0.73, QColor(150, 150, 146));
    sky.setColorAt(1, QColor(118, 118, 114));
    g.fillRect(img.rect(), sky);

    static const QList<QColor> paints = {QColor(178, 34, 34), QColor(25, 60, 120), QColor(40, 40, 44), QColor(200, 200, 204),
                                         QColor(30, 100, 70), QColor(220, 160, 40), QColor(120, 30, 60), QColor(70, 110, 150)};
    const Shape shape = shapeOf(*DrawnBody::fromName(p.body), p.lineKind);
    Rng r = Rng::keyed(QStringLiteral("paint:") + p.file);
    const QColor paint = shape.plain ? QColor(150, 154, 160) : r.pick(paints);
    if (p.body == QLatin1String("open-top")) {
        // The spare wheel on the tail and the roll bar behind the seats.
        drawWheel(g, QPointF(130, 272), 42);
        g.setPen(QPen(QColor(46, 46, 50), 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.setBrush(Qt::NoBrush);
        g.drawPolyline(QPolygonF({QPointF(232, 240), QPointF(242, 165), QPointF(318, 165), QPointF(326, 240)}));
    }
    g.setPen(QPen(paint.darker(160), 3));
    g.setBrush(paint);
    g.drawPath(shape.body);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(160, 190, 215));
    g.drawPath(shape.glass);
    // Pillars across the glass, door seams and a lamp.
    g.setClipPath(shape.glass);
    g.setPen(QPen(paint, 10));
    for (const int x : shape.pillars)
        g.drawLine(QPointF(x, 120), QPointF(x, 250));
    g.setClipPath(shape.body);
    g.setPen(QPen(paint.darker(140), 2));
    for (const int x : shape.pillars + shape.seams) {
        const double top = shape.glass.boundingRect().bottom() + 2;
        g.drawLine(QPointF(x, top), QPointF(x, std::min(top + 70, 318.0)));
    }
    g.setClipping(false);
    if (p.body == QLatin1String("open-top"))
        g.strokePath(shape.glass, QPen(QColor(46, 46, 50), 5));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(255, 236, 170));
    g.drawEllipse(shape.lamp, 9, 7);
    for (const double x : shape.wheels)
        drawWheel(g, QPointF(x, 330), shape.tyre);

    // Captions stay where the vehicle header shows them: its 330 x 200 frame
    // fills with the picture and cuts the sides and the rounded corners off.
    const QRectF safe = captionArea();
    QFont title(QStringLiteral("DejaVu Sans"), 26, QFont::Bold);
    const QString name = p.make + QLatin1Char(' ') + p.model;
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
        const QRectF used = g.boundingRect(box, int(align) | Qt::AlignVCenter, text);
        if (!safe.contains(used))
            throw GenError{QStringLiteral("broken rule: the caption \"%1\" of %2 leaves the header's view").arg(text, p.file)};
        g.drawText(box, int(align) | Qt::AlignVCenter, text);
    }
    g.end();
    if (!img.save(path, "PNG"))
        throw GenError{QStringLiteral("cannot write photo %1").arg(path)};
}

} // namespace

void buildPhotos(Model &m, const Content &c)
{
    const QString path = c.dir + QStringLiteral("/drawings.json");
    QFile file(path);
    QJsonParseError error{};
    const QJsonDocument doc =
        file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll(), &error) : QJsonDocument();
    if (!doc.isObject())
        throw GenError{QStringLiteral("content file %1 cannot be read: %2").arg(path, error.errorString())};
    struct Listed
    {
        DrawnBody::Body body;
        QString name;
        bool used = false;
    };
    QHash<QString, Listed> listed;
    for (const QJsonValue &value : doc.object().value(QStringLiteral("lines")).toArray()) {
        const QJsonObject o = value.toObject();
        const QString key =
            lineKey(o.value(QStringLiteral("make")).toString(), o.value(QStringLiteral("model")).toString());
        const std::optional<DrawnBody::Body> body = DrawnBody::fromName(o.value(QStringLiteral("body")).toString());
        if (!body || o.value(QStringLiteral("source")).toString().trimmed().isEmpty() || listed.contains(key))
            throw GenError{QStringLiteral("drawings.json: %1 needs one entry with a known body and a source").arg(key)};
        listed.insert(key, {*body, o.value(QStringLiteral("body")).toString()});
    }
    QHash<qint64, QStringList> classes; // EPA's size classes by vehicle
    for (const EpaRow &e : m.epa)
        classes[e.vid] << e.vehicleClass;

    QList<Vehicle *> pictured;
    for (Vehicle &v : m.vehicles)
        if (v.photo)
            pictured.append(&v);
    std::sort(pictured.begin(), pictured.end(), [](const Vehicle *a, const Vehicle *b) {
        return a->make != b->make ? a->make < b->make : a->model < b->model;
    });
    qint64 id = 0;
    for (Vehicle *v : pictured) {
        const auto it = listed.find(lineKey(v->make, v->model));
        if (it == listed.end())
            throw GenError{QStringLiteral("drawings.json: the pictured %1 %2 has no body").arg(v->make, v->model)};
        it->used = true;
        QStringList bodies; // vPIC's body classes of its years
        for (const VpicYear &y : v->catalog)
            for (const QString &b : y.bodies)
                if (!bodies.contains(b))
                    bodies << b;
        const QString kind = v->kind();
        const QString conflict = DrawnBody::conflict(it->body, kind, classes.value(v->id), bodies);
        if (!conflict.isEmpty())
            throw GenError{QStringLiteral("drawings.json: the body of %1 %2 is not what the data says: %3")
                               .arg(v->make, v->model, conflict)};
        v->imageID = ++id;
        m.photos.append({id, slug(v->make + QLatin1Char(' ') + v->model) + QStringLiteral(".png"), v->makeDisplay,
                         v->model, DrawnBody::noun(it->body, kind), it->name, kind});
    }
    for (auto it = listed.cbegin(); it != listed.cend(); ++it)
        if (!it->used)
            throw GenError{QStringLiteral("drawings.json: %1 is not a pictured line").arg(it.key())};
}

void drawPhotos(const Model &m, const QString &folder)
{
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral(".")))
        throw GenError{QStringLiteral("cannot make the photo folder %1").arg(folder)};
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
