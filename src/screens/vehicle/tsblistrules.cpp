/*
 * Produces the strings and list rules for the service-bulletin list. matching filters bulletins by
 * a lowercase substring search, and shown trims the result to limit unless the list shows all.
 * Button labels depend on the network state, and buttonName adds which bulletin for the spoken
 * name. status turns an opener Result into message text plus, when no browser opened, an address
 * to copy; offlineAddress does the same while the network is down.
 */
#include "tsblistrules.h"

#include "data/nhtsatext.h"

QString TSBListRules::heading()
{
    return QStringLiteral("Manufacturer service bulletins (TSBs)");
}

QString TSBListRules::placeholder()
{
    return QStringLiteral("Filter bulletins (e.g. transmission, stall, 4R100)");
}

QString TSBListRules::note()
{
    return QStringLiteral("Short NHTSA summaries. The full bulletins belong to the vehicle maker; \"Open at NHTSA\" "
                          "opens NHTSA's public copy when one exists.");
}

QString TSBListRules::sampleNote()
{
    return QStringLiteral("Generated sample summaries, not NHTSA's. No agency copy of these bulletins exists; "
                          "\"About this sample\" says so and never goes online.");
}

QString TSBListRules::emptyText()
{
    return QStringLiteral("No service bulletins on file for this model year.");
}

QString TSBListRules::searchText(const TSB &tsb)
{
    // Summary, components and document ID are joined with spaces and lowercased, so a filter can
    // match across field boundaries. For example, "Engine stall", ["Fuel"] and "4R100" give
    // "engine stall fuel 4r100", which "STALL" matches once it is lowercased.
    return (tsb.summary + u' ' + tsb.components.join(u' ') + u' ' + tsb.documentID).toLower();
}

QList<TSB> TSBListRules::matching(const QList<TSB> &all, const QString &filter)
{
    // Only an exactly empty filter returns the list unchanged; a filter of spaces still has to
    // match.
    if (filter.isEmpty())
        return all;
    const QString needle = filter.toLower();
    QList<TSB> out;
    for (const TSB &t : all) {
        if (searchText(t).contains(needle))
            out.append(t);
    }
    return out;
}

QList<TSB> TSBListRules::shown(const QList<TSB> &matching, bool showAll)
{
    // mid(0, limit) returns the whole list when it is shorter than limit.
    return showAll ? matching : matching.mid(0, limit);
}

QString TSBListRules::countLine(qint64 matching, qint64 all)
{
    // countLine(3, 12) gives "3 of 12": bulletins matching the filter, out of all bulletins.
    return QString::number(matching) + QStringLiteral(" of ") + QString::number(all);
}

QString TSBListRules::showAllButton(qint64 matching)
{
    return QStringLiteral("Show all ") + QString::number(matching);
}

QString TSBListRules::components(const TSB &tsb)
{
    QStringList names;
    // At most the first two components are used, each in display form, joined by ", ".
    for (const QString &c : tsb.components.mid(0, 2))
        names << NHTSAText::display(c);
    return names.join(QStringLiteral(", "));
}

bool TSBListRules::showsType(const TSB &tsb)
{
    // Only the exact type text "Service bulletin" is hidden; any other value, including an empty
    // one, shows.
    return tsb.type != QLatin1String("Service bulletin");
}

QString TSBListRules::summary(const TSB &tsb)
{
    // The placeholder for a missing summary goes through sentenceCase like a real summary.
    return NHTSAText::sentenceCase(tsb.summary.isEmpty() ? QStringLiteral("(No summary provided)") : tsb.summary);
}

QString TSBListRules::buttonText(bool online)
{
    return online ? QStringLiteral("Open at NHTSA") : QStringLiteral("Needs internet");
}

QString TSBListRules::buttonText(bool online, bool offlineByFailure)
{
    // "Show address" appears only when offline because of a failed request; otherwise offline
    // gives "Needs internet", and when online the failure flag is ignored.
    return !online && offlineByFailure ? QStringLiteral("Show address") : buttonText(online);
}

QString TSBListRules::sampleButtonText()
{
    return QStringLiteral("About this sample");
}

// For label "Open at NHTSA", ID "X", date "D" and components "A, B", this gives "Open at NHTSA:
// bulletin X of D, A, B". Each missing part drops its separator too.
QString TSBListRules::buttonName(const QString &label, const TSB &tsb)
{
    QString s = label + QStringLiteral(": bulletin");
    if (!tsb.documentID.isEmpty())
        s += u' ' + tsb.documentID;
    if (!tsb.date.isEmpty())
        s += QStringLiteral(" of ") + tsb.date;
    if (const QString parts = components(tsb); !parts.isEmpty())
        s += QStringLiteral(", ") + parts;
    return s;
}

QString TSBListRules::searching(const TSB &tsb)
{
    return QStringLiteral("Looking for NHTSA's copy of bulletin ") + tsb.documentID + u'\u2026';
}

namespace {
QString lookupAdvice(const TSB &tsb)
{
    // The advice starts with a space so it can follow a finished sentence directly.
    return QStringLiteral(" NHTSA's lookup page is open: search this vehicle and look under Manufacturer "
                          "Communications for NHTSA ID ")
        + QString::number(tsb.nhtsaID) + u'.';
}
} // namespace

QString TSBListRules::notHosted(const TSB &tsb)
{
    return QStringLiteral("NHTSA doesn't host a copy of bulletin ") + tsb.documentID
        + QStringLiteral(" at the usual address.") + lookupAdvice(tsb);
}

QString TSBListRules::unreachable(const TSB &tsb)
{
    return QStringLiteral("NHTSA's server could not be reached to look for bulletin ") + tsb.documentID + u'.'
        + lookupAdvice(tsb);
}

TSBListRules::Status TSBListRules::status(const TSB &tsb, const TSBOpener::Result &result)
{
    using O = TSBOpener::Outcome;
    // When a browser opened, Opened needs no message (an empty Status), and the other outcomes
    // give a message with no address.
    if (result.opened) {
        switch (result.outcome) {
        case O::Opened:
            return {};
        case O::NotHosted:
            return {notHosted(tsb), {}};
        case O::Unreachable:
            return {unreachable(tsb), {}};
        }
    }
    // When no browser opened, the encoded result address comes back with every outcome's text so
    // it can be copied.
    const QString address = QString::fromUtf8(result.address.toEncoded());
    const QString look = QStringLiteral("search this vehicle and look under Manufacturer Communications for NHTSA ID ")
        + QString::number(tsb.nhtsaID) + u'.';
    QString text;
    switch (result.outcome) {
    case O::Opened:
        text = QStringLiteral("NHTSA has a copy of bulletin ") + tsb.documentID
            + QStringLiteral(", but no web browser could be opened. Copy its address into a browser:");
        break;
    case O::NotHosted:
        text = QStringLiteral("NHTSA doesn't host a copy of bulletin ") + tsb.documentID
            + QStringLiteral(" at the usual address, and no web browser could be opened. In a browser, open "
                             "NHTSA's lookup page, ")
            + look;
        break;
    case O::Unreachable:
        text = QStringLiteral("NHTSA's server could not be reached to look for bulletin ") + tsb.documentID
            + QStringLiteral(", and no web browser could be opened. When you are online, open NHTSA's lookup "
                             "page in a browser, ")
            + look;
        break;
    }
    return {text, address};
}

TSBListRules::Status TSBListRules::offlineAddress(const TSB &tsb)
{
    const QList<QUrl> candidates = tsb.nhtsaPDFCandidates();
    const QString look = QStringLiteral("search this vehicle and look under Manufacturer Communications for NHTSA ID ")
        + QString::number(tsb.nhtsaID) + u'.';
    // Without a candidate PDF address, the fallback lookup URL is given instead.
    if (candidates.isEmpty())
        return {QStringLiteral("NHTSA could not be reached a moment ago; the app keeps trying. When you are online, "
                               "open NHTSA's lookup page in a browser, ")
                    + look,
                QString::fromUtf8(TSB::fallbackURL().toEncoded())};
    // Only the first candidate address is offered, with advice to use the lookup page if the
    // bulletin is not there.
    return {QStringLiteral("NHTSA could not be reached a moment ago; the app keeps trying. When you are online, "
                           "NHTSA's copy of bulletin ")
                + tsb.documentID
                + QStringLiteral(" is usually at this address. If it is not there, open NHTSA's lookup page, ") + look,
            QString::fromUtf8(candidates.first().toEncoded())};
}

QString TSBListRules::sampleCopy(const TSB &tsb)
{
    // This message is shown in place of any network lookup for a generated bulletin.
    return QStringLiteral("Bulletin ") + tsb.documentID
           + QStringLiteral(" is a generated sample record: no NHTSA copy of it exists, and its bulletin number and "
                            "NHTSA ID are made up.");
}

// Label of the copy action offered beside the offline address note.
QString TSBListRules::copyAddress()
{
    return QStringLiteral("Copy address");
}

// Text shown once the copy action has put the address on the clipboard.
QString TSBListRules::addressCopied()
{
    return QStringLiteral("Address copied");
}
