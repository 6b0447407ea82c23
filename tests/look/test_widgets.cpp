/*
 * Qt Test suite for the vehicle-report look widgets: silhouette kind selection and path geometry,
 * Bezel, GaugeLabel, Tag, DraftLabel, ChromeRow and the FVAlert dialog. Widget tests render
 * through shot(), which lays a widget out off screen, shows it, flushes events and grabs its
 * pixels; the checks then sample single pixels. Host supplies a black ground, so any fill or glow
 * a widget paints differs from it. initTestCase points Prefs at a temporary file, and cleanup
 * restores scale 1.0 and the cobalt-gunmetal theme after each test, so a test that switches theme
 * or zoom does not affect the next one.
 */
#include "data/vehicleinfo.h"
#include "kit/kvchromebutton.h"
#include "kit/kvdropshadow.h"
#include "kit/kvrnthemes.h"
#include "kit/kvscale.h"
#include "look/bezel.h"
#include "look/chromerow.h"
#include "look/draftlabel.h"
#include "look/fvalert.h"
#include "look/fvpalette.h"
#include "look/gaugelabel.h"
#include "look/tag.h"
#include "look/vehiclesilhouette.h"
#include "kit/kvtextlabel.h"
#include "platform/prefs.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Renders a widget to an image without a visible window; an invalid size, the default, lets
// adjustSize choose the size hint instead.
QImage shot(QWidget *w, QSize size = {})
{
    // With this attribute, show() still runs layout and polish but maps no window on screen.
    w->setAttribute(Qt::WA_DontShowOnScreen);
    if (size.isValid())
        w->resize(size);
    else
        w->adjustSize();
    w->show();
    // Lets posted layout and polish events run before grab(), so the image shows the final
    // geometry.
    QApplication::processEvents();
    return w->grab().toImage();
}

// A black host, so that what a widget draws stands out.
struct Host : QWidget
{
    // The palette alone would not be painted; autoFillBackground makes the black Window colour
    // appear behind the children.
    Host()
    {
        QPalette pal;
        pal.setColor(QPalette::Window, Qt::black);
        setPalette(pal);
        setAutoFillBackground(true);
    }
};

// Lists every element of the path in order, curve control points included, so two paths from the
// same builder can be compared index by index.
QList<QPointF> points(const QPainterPath &path)
{
    QList<QPointF> list;
    for (int i = 0; i < path.elementCount(); ++i)
        list << QPointF(path.elementAt(i));
    return list;
}

} // namespace

class TestWidgets : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // Theme choices made by the tests go to a file in m_dir, which lives as long as the test
    // object.
    void initTestCase() { Prefs::shared().useFile(m_dir.filePath(QStringLiteral("prefs.ini"))); }
    // Qt Test calls this after every test function.
    void cleanup()
    {
        KVScale::shared().setFactor(1.0);
        KVRNThemes::setCurrentID(QStringLiteral("cobalt-gunmetal"));
    }

    // kind is carried as int so QFETCH needs no metatype; the "mpv" and "van" rows share a types
    // string, so the model alone must choose SUV or van.
    void silhouetteKindFromVehicle_data()
    {
        QTest::addColumn<QString>("types");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("kind");
        QTest::newRow("truck") << "Truck" << "F-150" << int(VehicleKind::Truck);
        QTest::newRow("mpv") << "Multipurpose Passenger Vehicle (MPV)" << "Explorer" << int(VehicleKind::Suv);
        QTest::newRow("van") << "Multipurpose Passenger Vehicle (MPV)" << "Grand Caravan" << int(VehicleKind::Van);
        QTest::newRow("car") << "Passenger Car" << "Camry" << int(VehicleKind::Car);
        QTest::newRow("tractor") << "Incomplete Vehicle,Truck"
                                 << "379" << int(VehicleKind::CabChassis);
    }

    // Only types and model are set; the kind comes from VehicleInfo::kind() and is read back
    // through the silhouette.
    void silhouetteKindFromVehicle()
    {
        QFETCH(QString, types);
        QFETCH(QString, model);
        QFETCH(int, kind);
        VehicleInfo v;
        v.types = types;
        v.model = model;
        VehicleSilhouette s(v.kind());
        QCOMPARE(int(s.kind()), kind);
    }

    // A van differs from an SUV only at the windscreen's start and the glass's front edge.
    void vanAndSuvDiffer()
    {
        // At 100 by 100 the coordinates read as percentages of width and height.
        const QList<QPointF> suv = points(VehicleSilhouette::silhouette(VehicleKind::Suv, 100, 100));
        const QList<QPointF> van = points(VehicleSilhouette::silhouette(VehicleKind::Van, 100, 100));
        QCOMPARE(suv.size(), van.size());
        QList<int> differ;
        for (qsizetype i = 0; i < suv.size(); ++i) {
            if (suv[i] != van[i])
                differ << int(i);
        }
        // Exactly one body point moves: the windscreen start, from x 34 to x 30 at y 16.
        QCOMPARE(differ.size(), 1);
        QCOMPARE(suv[differ[0]], QPointF(34, 16));
        QCOMPARE(van[differ[0]], QPointF(30, 16));

        const QList<QPointF> suvGlass = points(VehicleSilhouette::windows(VehicleKind::Suv, 100, 100));
        const QList<QPointF> vanGlass = points(VehicleSilhouette::windows(VehicleKind::Van, 100, 100));
        // Glass points 0 and 3 each move forward by 3.5 units, while points 1 and 2 stay put.
        QCOMPARE(suvGlass[0], QPointF(35.5, 21));
        QCOMPARE(vanGlass[0], QPointF(32, 21));
        QCOMPARE(suvGlass[3], QPointF(29.5, 37));
        QCOMPARE(vanGlass[3], QPointF(26, 37));
        QCOMPARE(suvGlass[1], vanGlass[1]);
        QCOMPARE(suvGlass[2], vanGlass[2]);
    }

    void outlinesSitOnTheWheelLine()
    {
        for (VehicleKind k :
             {VehicleKind::Car, VehicleKind::Suv, VehicleKind::Van, VehicleKind::Truck, VehicleKind::CabChassis}) {
            // For a 220 by 100 box the bottom must be 74 (0.74 h) and the body must lie between
            // 6.6 and 215.6 (3% and 98% of the width); 1e-9 absorbs floating-point error.
            const QRectF box = VehicleSilhouette::silhouette(k, 220, 100).boundingRect();
            QVERIFY(std::abs(box.bottom() - 74) < 1e-9);
            QVERIFY(box.left() >= 0.03 * 220 - 1e-9 && box.right() <= 0.98 * 220 + 1e-9);
            // Glass lies inside the body.
            const QPainterPath body = VehicleSilhouette::silhouette(k, 220, 100);
            // The centre of the glass's bounding box must fall inside the body path.
            QVERIFY(body.contains(VehicleSilhouette::windows(k, 220, 100).boundingRect().center()));
        }
        // The truck's bed is flat at 0.42 h behind the cab.
        const QPainterPath truck = VehicleSilhouette::silhouette(VehicleKind::Truck, 100, 100);
        // 0.42 of 100 is 42; the bed's top runs flat from x 58 to x 96.
        QVERIFY(points(truck).contains(QPointF(58, 42)));
        QVERIFY(points(truck).contains(QPointF(96, 42)));
        // A cab on a chassis carries no bed: behind the cab stand only the
        // frame rails, on a front axle and two rear ones.
        const QPainterPath chassis = VehicleSilhouette::silhouette(VehicleKind::CabChassis, 100, 100);
        // (75, 50) lies in the truck's bed but not on the chassis, and (75, 60) is on the
        // chassis's frame rails.
        QVERIFY(truck.contains(QPointF(75, 50)) && !chassis.contains(QPointF(75, 50)));
        QVERIFY(chassis.contains(QPointF(75, 60)) && chassis.contains(QPointF(35, 20)));
        QCOMPARE(VehicleSilhouette::wheels(VehicleKind::CabChassis).size(), 3);
        QCOMPARE(VehicleSilhouette::wheels(VehicleKind::Truck), (QList<double>{0.23, 0.77}));
    }

    void silhouetteFits()
    {
        // fit keeps a 2.2:1 box and centres it: 440 by 400 gives a 200-high band at y 100, and 880
        // by 200 gives a 440-wide band at x 220.
        QCOMPARE(VehicleSilhouette::fit(QSizeF(440, 200)), QRectF(0, 0, 440, 200));
        QCOMPARE(VehicleSilhouette::fit(QSizeF(440, 400)), QRectF(0, 100, 440, 200));
        QCOMPARE(VehicleSilhouette::fit(QSizeF(880, 200)), QRectF(220, 0, 440, 200));
        const QRectF d = VehicleSilhouette::fit(QSizeF(440, 400));
        // In the 440 by 200 box: 0.32 h is 64, wheel centres at 0.23 and 0.77 of the width give
        // 101.2 and 338.8, and the wheel line at 0.74 h is 148.
        QCOMPARE(0.32 * d.height(), 64.0);
        QVERIFY(std::abs(VehicleSilhouette::kWheels[0] * d.width() - 101.2) < 1e-9);
        QVERIFY(std::abs(VehicleSilhouette::kWheels[1] * d.width() - 338.8) < 1e-9);
        QCOMPARE(0.74 * d.height(), 148.0);
    }

    // A theme change alters the glass tint (and the glow), never the body.
    void silhouetteThemeChangesOnlyGlass()
    {
        // The first image uses the theme set by cleanup; the second is grabbed after the switch
        // with no new shot, so the widget must repaint by itself.
        VehicleSilhouette s(VehicleKind::Suv);
        const QImage a = shot(&s, QSize(440, 200));
        KVRNThemes::setCurrentID(QStringLiteral("candy-red-titanium"));
        const QImage b = s.grab().toImage();
        // Body sample at 60% of the width and 48% of the height, glass sample above it at 29%.
        const QPoint body(int(0.60 * 440), int(0.48 * 200));
        const QPoint glass(int(0.60 * 440), int(0.29 * 200));
        QCOMPARE(a.pixelColor(body), b.pixelColor(body));
        QVERIFY(a.pixelColor(glass) != b.pixelColor(glass));
        QVERIFY(b.pixelColor(glass).red() > a.pixelColor(glass).red());
        QCOMPARE(s.accessibleName(), QStringLiteral("Vehicle outline (no photo available)"));
        QCOMPARE(s.heightForWidth(440), 200);
    }

    void bezelDefaultsAndWidth()
    {
        // Margins of 20 on each side of a 500-wide host leave 460 for the bezel.
        Host host;
        auto *box = new QVBoxLayout(&host);
        box->setContentsMargins(20, 20, 20, 20);
        auto *bezel = new Bezel;
        auto *label = new QLabel(QStringLiteral("short"));
        bezel->setContent(label);
        box->addWidget(bezel);
        box->addStretch(1);
        const QImage img = shot(&host, QSize(500, 300));
        QCOMPARE(bezel->radius(), 22.0);
        QCOMPARE(bezel->padding(), 16.0);
        QCOMPARE(bezel->width(), 460); // the whole width offered
        QCOMPARE(label->geometry().topLeft(), QPoint(16, 16));
        // Height equals the label's hint plus the 16 padding above and below.
        QCOMPARE(bezel->height(), label->sizeHint().height() + 32);
        // Its shadow falls below it, outside its own rectangle.
        const QRect g = bezel->geometry();
        // Four pixels below the bezel: its shadow darkens black only to black, so the pixel stays
        // black.
        const QColor under = img.pixelColor(g.center().x(), g.bottom() + 4);
        QVERIFY(under == QColor(Qt::black)); // black shadow on black
        // The shadow is a separate child of the host and reaches more than 5 px below the bezel.
        KVDropShadow *shadow = host.findChild<KVDropShadow *>();
        QVERIFY(shadow && shadow->geometry().bottom() > g.bottom() + 5);
        // Panel fill at the middle, no fill past the rounded corner.
        QVERIFY(img.pixelColor(g.center()) != QColor(Qt::black));
        // One pixel in from the top-left corner lies outside the 22 radius, so no fill is painted
        // there.
        QCOMPARE(img.pixelColor(g.topLeft() + QPoint(1, 1)), QColor(Qt::black));

        // At factor 2.0 the 16 padding becomes margins of 32; cleanup restores 1.0.
        KVScale::shared().setFactor(2.0);
        QCOMPARE(bezel->contentLayout()->contentsMargins(), QMargins(32, 32, 32, 32));
    }

    void gaugeLabel()
    {
        // Text is shown upper-cased; the default dot follows the theme accent live, and the dot
        // colour does not change the size hint.
        GaugeLabel plain(QStringLiteral("Known for"));
        QCOMPARE(plain.shownText(), QStringLiteral("KNOWN FOR"));
        QCOMPARE(plain.dotColor(), FVPalette::current().accent);
        GaugeLabel red(QStringLiteral("Known for"), FVPalette::red());
        QCOMPARE(red.dotColor(), FVPalette::red());
        QCOMPARE(red.sizeHint(), plain.sizeHint());
        KVRNThemes::setCurrentID(QStringLiteral("rose-gold"));
        QCOMPARE(plain.dotColor(), QColor(0xE0, 0x78, 0x9A));
        const QImage img = shot(&plain);
        QVERIFY(img.height() >= 8);
        // The dot's rim shows the dot colour.
        const QColor edge = img.pixelColor(1, img.height() / 2);
        QVERIFY(edge.red() > edge.green());
    }

    void tagsKeepTheirIdealSize()
    {
        Tag plain(QStringLiteral("Online"), FVPalette::green());
        Tag withIcon(QStringLiteral("Online"), FVPalette::green(), QStringLiteral("wifi"));
        QCOMPARE(plain.accessibleName(), QStringLiteral("Online"));
        QCOMPARE(withIcon.accessibleName(), QStringLiteral("Online"));
        // The icon adds more than 5 px of width; longer text widens the tag but keeps the same
        // height.
        QVERIFY(withIcon.sizeHint().width() > plain.sizeHint().width() + 5);
        QCOMPARE(plain.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        Tag longer(QStringLiteral("Online and then a good deal more text"), FVPalette::green());
        QVERIFY(longer.sizeHint().width() > plain.sizeHint().width());
        QCOMPARE(longer.sizeHint().height(), plain.sizeHint().height());
        // A new label is measured anew (the hint is kept per font).
        plain.setLabel(longer.accessibleName(), FVPalette::green());
        // After setLabel the hint must match a tag built with that text, so the old measurement
        // cannot be reused.
        QCOMPARE(plain.sizeHint(), longer.sizeHint());

        Host host;
        auto *tag = new Tag(QStringLiteral("Stop"), FVPalette::red(), QString(), &host);
        tag->move(10, 10);
        const QImage img = shot(&host, QSize(200, 60));
        QCOMPARE(tag->size(), tag->sizeHint());
        // Samples 4 px inside the tag's left edge at mid-height, where the red fill should be
        // clearly red.
        const QColor fill = img.pixelColor(tag->geometry().left() + 4, tag->geometry().center().y());
        QVERIFY(fill.red() > 120 && fill.green() < 60);
        // Amber, which white text does not read on, fills in a darker amber.
        tag->setLabel(QStringLiteral("Soon"), FVPalette::amber());
        // Sampled 3 px below the tag's top; the shade must stay within 6 degrees of amber's hue
        // and be at least 20 lower in value.
        const QColor shade = shot(&host, QSize(200, 60)).pixelColor(tag->geometry().center().x(), tag->y() + 3);
        QVERIFY(std::abs(shade.hsvHue() - FVPalette::amber().hsvHue()) < 6);
        QVERIFY(shade.value() < FVPalette::amber().value() - 20);

        DraftLabel draft;
        QCOMPARE(draft.text(), QStringLiteral("Draft \u2014 under technician review"));
        QCOMPARE(draft.color(), FVPalette::draft());
        QCOMPARE(draft.icon(), QStringLiteral("wrench.and.screwdriver.fill"));
    }

    void chromeRowSelection()
    {
        Host host;
        auto *box = new QVBoxLayout(&host);
        int clicks = 0;
        // Only the unselected row has a click callback; the two selected rows get empty ones.
        auto *off = new ChromeRow(false, [&clicks] { ++clicks; }, new QLabel(QStringLiteral("2001")));
        auto *on = new ChromeRow(true, {}, new QLabel(QStringLiteral("2002")));
        auto *alsoOn = new ChromeRow(true, {}, new QLabel(QStringLiteral("2003")));
        box->addWidget(off);
        box->addWidget(on);
        box->addWidget(alsoOn);
        box->addStretch(1);
        const QImage img = shot(&host, QSize(400, 200));

        QCOMPARE(off->width(), on->width());
        QVERIFY(off->width() > 300);
        QCOMPARE(off->label()->geometry().left(), 12);
        QCOMPARE(off->label()->geometry().top(), 7);
        // Selected rows take the theme's on-accent colour for text; the unselected row uses
        // F2F5FA, both on the row and in its label's palette.
        const QColor onAccent = KVRNThemes::current().onAccent().color();
        QCOMPARE(on->foreground(), onAccent);
        QCOMPARE(off->foreground(), QColor(0xF2, 0xF5, 0xFA));
        QCOMPARE(off->label()->palette().color(QPalette::WindowText), QColor(0xF2, 0xF5, 0xFA));
        QCOMPARE(on->label()->palette().color(QPalette::WindowText), onAccent);

        // Selected rows lie on the accent; an unselected one shows nothing behind its label.
        const QPoint inOn = on->geometry().topLeft() + QPoint(on->width() - 20, on->height() / 2);
        const QPoint inAlsoOn = alsoOn->geometry().topLeft() + QPoint(alsoOn->width() - 20, alsoOn->height() / 2);
        const QPoint inOff = off->geometry().topLeft() + QPoint(off->width() - 20, off->height() / 2);
        QVERIFY(img.pixelColor(inOn).blue() > 150);
        QVERIFY(img.pixelColor(inAlsoOn).blue() > 150);
        QCOMPARE(img.pixelColor(inOff), QColor(Qt::black));

        // A click far right of the short label still counts.
        QTest::mouseClick(off, Qt::LeftButton, {}, QPoint(off->width() - 5, off->height() / 2));
        QCOMPARE(clicks, 1);
        QTest::mouseClick(off->label(), Qt::LeftButton);
        QCOMPARE(clicks, 2);

        // setSelected updates the label's palette at once; after the switch to rose-gold, a
        // deselected row takes FFF2F5.
        off->setSelected(true);
        QCOMPARE(off->label()->palette().color(QPalette::WindowText), onAccent);
        KVRNThemes::setCurrentID(QStringLiteral("rose-gold"));
        on->setSelected(false);
        QCOMPARE(on->label()->palette().color(QPalette::WindowText), QColor(0xFF, 0xF2, 0xF5));
    }

    // Return presses the default, Escape answers none, a click its button;
    // a theme change while it is open rebuilds it with the same texts.
    void alertAnswers()
    {
        // A zero-delay timer fires inside ask's modal loop, finds the active modal dialog and acts
        // on it; the lambda returns ask's answer. The buttons are Remove (0) and Cancel (1), with
        // 1 as the default.
        const auto answer = [](const std::function<void(QDialog *)> &act) {
            QTimer::singleShot(0, [act] {
                auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                act(dialog);
            });
            return FVAlert::ask(nullptr, QStringLiteral("T"), QStringLiteral("Remove <b>x</b>?"), QStringLiteral("Note"),
                                {QStringLiteral("Remove"), QStringLiteral("Cancel")}, 1);
        };
        // Return picks the default (1), Escape answers -1, and a click on the first KVChromeButton
        // child answers 0.
        QCOMPARE(answer([](QDialog *d) { QTest::keyClick(d, Qt::Key_Return); }), 1);
        QCOMPARE(answer([](QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); }), -1);
        QCOMPARE(answer([](QDialog *d) { d->findChildren<KVChromeButton *>().constFirst()->click(); }), 0);
        QCOMPARE(answer([](QDialog *d) {
                     KVRNThemes::setCurrentID(QStringLiteral("rose-gold"));
                     // The theme switch rebuilds the dialog; flushing deferred deletes removes the
                     // old widgets, so findChild finds the rebuilt label.
                     QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                     const auto *message = d->findChild<KVTextLabel *>(QStringLiteral("message"));
                     QVERIFY(message && message->text() == QStringLiteral("Remove <b>x</b>?"));
                     // The markup is kept as written and shown as plain text, so the <b> tags are
                     // not rendered.
                     QCOMPARE(message->textFormat(), Qt::PlainText);
                     QTest::keyClick(d, Qt::Key_Return);
                 }),
                 1);
    }
};

// QTEST_MAIN creates the QApplication and runs every private slot; the moc include is needed
// because TestWidgets is declared with Q_OBJECT in this .cpp file.
QTEST_MAIN(TestWidgets)
#include "test_widgets.moc"
