// The body a vehicle drawing may show: what a line's kind, EPA's size
// classes and vPIC's body classes rule out.

#include "drawnbody.h"

#include <QtTest>

class TestDrawnBody : public QObject
{
    Q_OBJECT

    using Body = DrawnBody::Body;

private slots:
    void namesAndNouns()
    {
        QCOMPARE(DrawnBody::fromName(QStringLiteral("two-seater")), Body::TwoSeater);
        QCOMPARE(DrawnBody::fromName(QStringLiteral("open-top")), Body::OpenTop);
        QVERIFY(!DrawnBody::fromName(QStringLiteral("Sedan")));
        QVERIFY(!DrawnBody::fromName(QString()));
        QCOMPARE(DrawnBody::noun(Body::TwoSeater, QStringLiteral("car")), QStringLiteral("two-seat sports car"));
        QCOMPARE(DrawnBody::noun(Body::Plain, QStringLiteral("car")), QStringLiteral("generic car"));
        QCOMPARE(DrawnBody::noun(Body::Plain, QStringLiteral("suv")), QStringLiteral("generic sport utility vehicle"));
    }

    void theDataRulesBodiesOut()
    {
        const QString car = QStringLiteral("car");
        const QStringList twoSeat{"Two Seaters", "Two Seaters", "", "Minicompact Cars"};
        // A line EPA lists as Two Seaters is drawn as one, and nothing else is.
        QVERIFY(DrawnBody::conflict(Body::TwoSeater, car, twoSeat, {}).isEmpty());
        QVERIFY(DrawnBody::conflict(Body::Sedan, car, twoSeat, {}).contains(QStringLiteral("Two Seaters")));
        QVERIFY(!DrawnBody::conflict(Body::TwoSeater, car, {"Minicompact Cars", "Two Seaters", "Compact Cars"}, {})
                     .isEmpty());
        // No EPA rows (before 1984): the catalogue's bodies decide, and without them the list stands.
        QVERIFY(DrawnBody::conflict(Body::TwoSeater, car, {""}, {}).isEmpty());
        QVERIFY(!DrawnBody::conflict(Body::TwoSeater, car, {}, {"Sedan/Saloon"}).isEmpty());
        QVERIFY(DrawnBody::conflict(Body::TwoSeater, car, {}, {"Sedan/Saloon", "Roadster"}).isEmpty());
        // The kind: no pickup for a car, no open body for a truck; a van needs a van's EPA class.
        QVERIFY(!DrawnBody::conflict(Body::Pickup, car, {}, {}).isEmpty());
        QVERIFY(!DrawnBody::conflict(Body::OpenTop, QStringLiteral("truck"), {}, {}).isEmpty());
        QVERIFY(DrawnBody::conflict(Body::Van, QStringLiteral("suv"), {}, {}).isEmpty());
        QVERIFY(
            !DrawnBody::conflict(Body::Minivan, QStringLiteral("van"), {"Sport Utility Vehicle - 4WD"}, {}).isEmpty());
        QVERIFY(DrawnBody::conflict(Body::Minivan, QStringLiteral("van"), {"Minivan - 2WD"}, {"Minivan"}).isEmpty());
        // The plain outline of a kind fits every line.
        QVERIFY(DrawnBody::conflict(Body::Plain, car, twoSeat, {"Pickup"}).isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestDrawnBody)
#include "test_drawnbody.moc"
