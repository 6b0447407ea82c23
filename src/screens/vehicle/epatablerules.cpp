/*
 * Turns a year's EPA configurations into the engine table's texts. source() classifies where the
 * rows come from, and title() and footer() both take that Source, so a caller computes it once and
 * passes it to each. emptyNote() covers an empty list, and rows() copies each configuration's
 * cells in the given order.
 */
#include "epatablerules.h"

#include "data/provenance.h"

#include <algorithm>

EPATableRules::Source EPATableRules::source(const QList<EPAConfig> &configs, bool generated)
{
    // An empty list gives None before the generated flag is read, so even a sample database with
    // no rows gets no title suffix and no footer.
    if (configs.isEmpty())
        return Source::None;
    if (generated)
        return Source::Sample;
    // The count of hand-written rows picks the class. For example, 3 configurations with 0
    // hand-written give EPA, 3 of 3 give Makers, and 1 of 3 gives Both.
    const auto hand = std::count_if(configs.begin(), configs.end(), [](const EPAConfig &c) { return c.handWritten(); });
    return hand == 0 ? Source::EPA : hand == configs.size() ? Source::Makers : Source::Both;
}

QString EPATableRules::title(Source source)
{
    const QString base = QStringLiteral("Engines and transmissions");
    switch (source) {
    case Source::None: break;
    case Source::EPA: return base + QStringLiteral(" (EPA)");
    case Source::Makers: return base + QStringLiteral(" (makers' figures)");
    case Source::Both: return base + QStringLiteral(" (EPA and makers' figures)");
    case Source::Sample: return base + QStringLiteral(" (sample data)");
    }
    return base;
}

std::optional<QString> EPATableRules::footer(Source source, qint64 year)
{
    // Appended only to the Makers and Both footers; the EPA and Sample footers never carry it.
    const QString blank = QStringLiteral(" A detail no source states is left blank.");
    switch (source) {
    case Source::None: break;
    case Source::EPA: return QStringLiteral("Source: the fuel-economy list of the U.S. EPA and DOE.");
    // The year picks the reason. 2016 or later says the EPA list ends with 2015; 2015 or earlier
    // says it has no rows for this vehicle and year.
    case Source::Makers:
        return QStringLiteral("Source: the makers' published figures, compiled by hand (")
               + (year > 2015 ? QStringLiteral("the EPA list in this app ends with 2015).")
                              : QStringLiteral("the EPA list has no rows for this vehicle and year)."))
               + blank;
    case Source::Both:
        return QStringLiteral("Source: the fuel-economy list of the U.S. EPA and DOE for some rows, the makers' "
                              "published figures compiled by hand for the others.")
               + blank;
    case Source::Sample: return Provenance::sampleData();
    }
    // None leaves the switch and falls through to no footer.
    return std::nullopt;
}

std::optional<QString> EPATableRules::emptyNote(qsizetype configCount, qint64 year, bool heavy)
{
    if (configCount > 0)
        return std::nullopt;
    // Checked before heavy, so a heavy 1980 vehicle still gets the 1984 sentence.
    if (year < 1984)
        return QStringLiteral("EPA engine and transmission listings start with the 1984 model year.");
    if (!heavy)
        return QStringLiteral("This database lists no engines for this model year.");
    return QStringLiteral("No EPA listing for this model year (heavy-duty and some commercial vehicles aren't "
                          "fuel-economy labeled).");
}

QList<EPATableRules::Row> EPATableRules::rows(const QList<EPAConfig> &configs)
{
    QList<Row> out;
    out.reserve(configs.size());
    for (const EPAConfig &c : configs)
        out.append(Row{c.engineText(), c.transmission, c.drive, c.fuel, c.variant});
    return out;
}
