#pragma once

#include "data/epaconfig.h"

#include <QList>
#include <QString>
#include <optional>

// The rows and notes of the vehicle page's EPA engine table.
class EPATableRules final
{
public:
    EPATableRules() = delete;

    // The cells of one row, verbatim, in column order.
    struct Row
    {
        QString engine;
        QString transmission;
        QString drive;
        QString fuel;
        QString variant;
        friend bool operator==(const Row &, const Row &) = default;
    };

    // Where the rows shown come from.
    enum class Source { None, EPA, Makers, Both, Sample };
    // None without rows; Sample when the database's engines are generated.
    static Source source(const QList<EPAConfig> &configs, bool generated);
    // "Engines and transmissions (EPA)", "(makers' figures)", ...
    static QString title(Source source);
    // The line under the rows that names their source; none without rows.
    static std::optional<QString> footer(Source source, qint64 year);
    // The note for an empty list: listings start with 1984; from 1984 on, a
    // heavy or commercial vehicle has no fuel-economy label, and for any
    // other the database simply lists no engines. None when there are rows.
    static std::optional<QString> emptyNote(qsizetype configCount, qint64 year, bool heavy);
    // One row per configuration, in the given order.
    static QList<Row> rows(const QList<EPAConfig> &configs);
};
