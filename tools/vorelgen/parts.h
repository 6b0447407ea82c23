#pragma once

#include <QJsonObject>
#include <QList>
#include <QRegularExpression>
#include <QStringList>

// The parts a generated record may name and the vehicle facts that allow
// them (content/parts.json): for each part the words that name it, its era by
// vehicle class, the year from which every vehicle of a class had it, the
// page facts without which a vehicle cannot have it, and the wording that
// names it as a condition ("vehicles equipped with ..."). The generator picks
// a record's vehicle-years by it and the checks hold the finished records to it.
class PartsTable
{
public:
    enum Class { Car, Truck, Heavy }; // a passenger car; a light truck, SUV or van; a heavy truck
    struct Part
    {
        QString name;
        QRegularExpression words;         // what names it in lower-case text
        QStringList components;           // component names (and their sub-areas) that name it
        int from[3] = {1970, 1970, 1970}; // first model year by class; 0: never
        int every[3] = {0, 0, 0};         // every vehicle of the class had it from; 0: never
        int needs = 0;                    // traits without which a vehicle-year cannot have it
        int proof = 0;                    // traits that prove it when every engine row of the page states them
        QRegularExpression equipped;      // the text names it as a condition
    };
    // A vehicle-year as its page shows it: what it may have (its traits) and
    // what every one of its versions has.
    struct Vehicle
    {
        int year = 0;
        Class kind = Car;
        int traits = 0, every = 0;
    };

    // Reads the table; throws GenError on an unknown trait word, a bad
    // pattern or a part named twice.
    static PartsTable fromJson(const QJsonObject &o);

    const QList<Part> &parts() const { return m_parts; }
    const Part *find(const QString &name) const;
    // The parts a record's "|"-joined components and its text name.
    QList<const Part *> named(const QString &components, const QString &text) const;
    // Whether the vehicle-year can have the part: its era and page allow it
    // (what a complaint area needs).
    bool allows(const Part &p, const Vehicle &v) const;
    // Why a record with this text may not name the part on the vehicle-year
    // (its era, its page, or a claim neither the page nor the era proves and
    // the text does not make a condition); empty when it may.
    QString misfit(const Part &p, const Vehicle &v, const QString &text) const;
    // The parts a record template declares ("parts"). Throws GenError naming
    // the template (`what`) when it names a part it does not declare or
    // declares one the table lacks.
    QList<const Part *> declared(const QJsonObject &t, const QString &what) const;

    // The line facts a vehicle's make, model and year give (air cooling,
    // engine place, rotary engine), as traits it has.
    int lineTraits(const QString &make, const QString &model, int year) const;

    static Class classOf(bool heavy, const QString &types);
    static QString className(Class c);

private:
    struct Line
    {
        QString make;
        QRegularExpression model;
        int from = 0, to = 9999;
        int lacks = 0; // the trait the line does not have
    };
    QList<Part> m_parts;
    QList<Line> m_lines;
    int m_lineTraits = 0; // traits every line has unless listed
};
