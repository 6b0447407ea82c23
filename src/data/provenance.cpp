/*
 * Reads and writes the meta rows that record which record kinds of a reference database are
 * generated sample data, and builds the texts shown about it. fromMeta turns the rows into a set
 * of generated kinds, a drawn-photos flag and a set of record numbers kept real; metaRows writes
 * the same state back in kinds() order, followed by the derived caption and credit texts. The
 * sentence builders join names the same way: commas between them, then " and " before the last.
 */
#include "provenance.h"

#include "vorel.h"

#include <QStringList>

QList<Provenance::Kind> Provenance::kinds()
{
    // This order fixes the order in which fromMeta reads the kinds and metaRows writes their rows.
    return {Kind::Recalls, Kind::Investigations, Kind::Bulletins, Kind::Complaints, Kind::Engines};
}

QString Provenance::metaKey(Kind kind)
{
    switch (kind) {
    case Kind::Recalls:
        return QStringLiteral("provenance.recalls");
    case Kind::Investigations:
        return QStringLiteral("provenance.investigations");
    case Kind::Bulletins:
        return QStringLiteral("provenance.bulletins");
    case Kind::Complaints:
        return QStringLiteral("provenance.complaints");
    case Kind::Engines:
        return QStringLiteral("provenance.engines");
    }
    // Reached only for a value outside the enum, which then gets an empty key.
    return {};
}

QString Provenance::metaValue(bool generated)
{
    return generated ? QStringLiteral("generated") : QStringLiteral("real");
}

QString Provenance::photosKey()
{
    return QStringLiteral("provenance.photos");
}

QString Provenance::keptKey()
{
    return QStringLiteral("provenance.real_records");
}

Provenance Provenance::fromMeta(const QHash<QString, QString> &meta)
{
    Provenance p;
    // Only the word "generated" marks generated data: a database written
    // before these rows existed, or with a value it does not know, reads as real.
    for (const Kind kind : kinds())
        p.setGenerated(kind, meta.value(metaKey(kind)).trimmed() == metaValue(true));
    // Only "drawn", after trimming, sets the flag; a missing row or any other value reads as not
    // drawn.
    p.m_drawnPhotos = meta.value(photosKey()).trimmed() == QLatin1String("drawn");
    // Empty pieces from repeated blanks are skipped, and a number listed twice is kept once by the
    // set.
    for (const QString &number : meta.value(keptKey()).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        p.m_kept.insert(number);
    return p;
}

Provenance Provenance::of(const Vorel *data)
{
    return data ? fromMeta(data->meta) : Provenance();
}

void Provenance::setGenerated(Kind kind, bool generated)
{
    if (generated)
        m_generated.insert(int(kind));
    else
        m_generated.remove(int(kind));
}

QString Provenance::dataCredit() const
{
    if (!anyGenerated())
        return QStringLiteral("Data from NHTSA and EPA; not endorsed by them.");
    // With engines real, EPA is credited with its coverage; the generated sentence always follows
    // the disclaimer.
    return QStringLiteral("Vehicle data from NHTSA")
           + (generated(Kind::Engines) ? QString()
                                       : QStringLiteral(" and EPA (engines: EPA's list for 1984-2015, the makers' figures compiled by hand for later years)"))
           + QStringLiteral("; not endorsed by them. ") + generatedSentence();
}

QString Provenance::generatedSentence() const
{
    if (!anyGenerated())
        return {};
    static const QList<QPair<Kind, const char *>> names = {
        {Kind::Recalls, "recalls"},
        {Kind::Investigations, "investigations"},
        {Kind::Bulletins, "service bulletins"},
        {Kind::Complaints, "complaint counts"},
        {Kind::Engines, "engine details"}};
    QStringList made;
    for (const auto &[kind, name] : names)
        if (generated(kind))
            made << QLatin1String(name);
    // made holds at least one name here, since anyGenerated was true and every Kind has an entry
    // in the list above.
    const QString last = made.takeLast();
    // Two kinds give "recalls and complaint counts"; three give "recalls, service bulletins and
    // complaint counts".
    const QString list = made.isEmpty() ? last : made.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    if (m_kept.isEmpty())
        return QStringLiteral("The ") + list + QStringLiteral(" are generated sample data.");
    // The count covers every kept number, whichever kind it belongs to.
    return QStringLiteral("The ") + list + QStringLiteral(" are generated sample data, apart from ")
           + QString::number(m_kept.size())
           + (m_kept.size() == 1 ? QStringLiteral(" record") : QStringLiteral(" records"))
           + QStringLiteral(" that NHTSA published.");
}

QString Provenance::keptSentence() const
{
    if (!anyGenerated() || m_kept.isEmpty())
        return {};
    // Sorted so the sentence comes out the same each time despite the set's unordered iteration;
    // {"09V1","05V1"} gives "05V1 and 09V1 are NHTSA's own records, not samples."
    QStringList kept(m_kept.begin(), m_kept.end());
    kept.sort();
    const QString last = kept.takeLast();
    const QString list = kept.isEmpty() ? last : kept.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    // kept is empty after takeLast only when exactly one number was kept, which picks the singular
    // wording.
    return list
           + (kept.isEmpty() ? QStringLiteral(" is NHTSA's own record, not a sample.")
                             : QStringLiteral(" are NHTSA's own records, not samples."));
}

QString Provenance::complaintsLabel() const
{
    if (!generated(Kind::Complaints))
        return QStringLiteral("owner complaints reported to NHTSA, not failure rates");
    return QStringLiteral("generated sample counts standing in for owner complaints, not NHTSA's and not failure rates");
}

QList<QPair<QString, QString>> Provenance::metaRows() const
{
    QList<QPair<QString, QString>> rows;
    for (const Kind kind : kinds())
        rows.append({metaKey(kind), metaValue(generated(kind))});
    // The row is written only when true, so fromMeta reads its absence back as not drawn.
    if (m_drawnPhotos)
        rows.append({photosKey(), QStringLiteral("drawn")});
    if (!m_kept.isEmpty()) {
        QStringList kept(m_kept.begin(), m_kept.end());
        kept.sort();
        rows.append({keptKey(), kept.join(QLatin1Char(' '))});
    }
    // These two rows hold derived texts; fromMeta does not read them back.
    rows.append({QStringLiteral("complaints_label"), complaintsLabel()});
    rows.append({QStringLiteral("data_credit"), dataCredit()});
    return rows;
}

QString Provenance::sampleRecord()
{
    return QStringLiteral("Sample record");
}

QString Provenance::sampleData()
{
    return QStringLiteral("Sample data: these records are generated, not the agency's.");
}

QString Provenance::sampleRecall()
{
    return QStringLiteral("Sample record: this recall is generated sample data, not an NHTSA recall. Its campaign number "
                          "is made up and may belong to a different real recall.");
}
