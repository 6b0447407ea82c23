/*
 * Self-test checks that run against the loaded Vorel database and record each result through
 * ctx.run.check. photos() covers the bundled pictures: each file exists and carries credit data,
 * BY-licensed pictures have author and links, a vehicle without its own image keeps none, the help
 * topic lists every attribution, and the data credit line agrees with the database's provenance.
 * search() runs sample queries and checks what comes first or is present, and that odd input
 * neither throws nor matches blank text. Both functions read ctx.vorel, ctx.navigator and
 * ctx.f150, and both return true whatever the checks found, so the outcome lives only in ctx.run.
 */
#include "photosearchchecks.h"

#include "shell/fvhelp.h"
#include "platform/fvinfo.h"
#include "data/provenance.h"

#include <QFileInfo>
#include <algorithm>

namespace PhotoSearchChecks {

bool photos(SelfTestContext &ctx)
{
    FVTestRun &run = ctx.run;
    const Vorel &vorel = *ctx.vorel;
    const QList<PhotoCredit> photos = vorel.photos();

    // A picture fails when photoURL gives no path, the path is not a regular file, or the
    // attribution or license text is empty; the size check of 50 is applied separately, so an
    // empty list cannot pass on all_of alone.
    const bool complete = std::ranges::all_of(photos, [&](const PhotoCredit &p) {
        const QString file = vorel.photoURL(p);
        return !file.isEmpty() && QFileInfo(file).isFile() && !p.attribution.isEmpty() && !p.license.isEmpty();
    });
    const Provenance provenance = Provenance::fromMeta(vorel.meta);
    run.check(photos.size() == 50 && complete,
              provenance.drawnPhotos()
                  ? QStringLiteral("50 generated drawings bundled, each with its credit and license")
                  : QStringLiteral("50 licensed photos bundled, each with its attribution and license"));

    run.check(std::ranges::all_of(photos,
                                  [](const PhotoCredit &p) {
                                      // The match is a case-sensitive substring test, so "CC BY-SA
                                      // 4.0" and "CC BY 2.0" both need an author and http links,
                                      // while a license without "BY" passes at once.
                                      if (!p.license.contains(QStringLiteral("BY")))
                                          return true;
                                      return !p.author.isEmpty() && p.licenseURL.startsWith(QStringLiteral("http")) &&
                                             p.pageURL.startsWith(QStringLiteral("http"));
                                  }),
              QStringLiteral("every CC BY / BY-SA photo names its author and links its license and source page"));

    const std::optional<VehicleInfo> sienna = vorel.find(QStringLiteral("TOYOTA"), QStringLiteral("Sienna"));
    // When Sienna is not found, -1 is looked up; the check accepts either no vehicle back or one
    // whose imageID is empty.
    const std::optional<VehicleInfo> again = vorel.vehicle(sienna ? sienna->id : -1);
    run.check(ctx.navigator->imageID.has_value() && (!again || !again->imageID),
              QStringLiteral("Navigator has a photo; vehicles without one get the drawn outline"));

    QString body;
    // If no topic has the id "photos", body stays empty and any photo with an attribution fails
    // the next check.
    for (const KVRNHelpTopic &topic : FVHelp::topics(photos, provenance)) {
        if (topic.id == QStringLiteral("photos")) {
            body = topic.body;
            break;
        }
    }
    run.check(std::ranges::all_of(photos, [&](const PhotoCredit &p) { return body.contains(p.attribution); }),
              QStringLiteral("Help → Photo credits lists every attribution"));

    // The stored meta value must equal the credit Provenance derives, so a database missing this
    // key fails even when the fixed agency line is right.
    const QString key = QStringLiteral("data_credit");
    // The agencies' credit as written for real records; a database with
    // generated records says which, in the same place.
    run.check(FVInfo::dataCredit() == QStringLiteral("Data from NHTSA and EPA; not endorsed by them.") &&
                  vorel.meta.contains(key) && vorel.meta.value(key) == provenance.dataCredit() &&
                  (provenance.anyGenerated() ? provenance.dataCredit().contains(QStringLiteral("generated sample data"))
                                             : provenance.dataCredit() == FVInfo::dataCredit()),
              QStringLiteral("NHTSA/EPA credit line exact, naming what is generated"));
    // Always true; pass or fail is held in run.
    return true;
}

bool search(SelfTestContext &ctx)
{
    FVTestRun &run = ctx.run;
    const Vorel &vorel = *ctx.vorel;
    // Unlike the first-hit checks, this only asks whether any hit has the given kind and ref, in
    // any position.
    const auto holds = [](const QList<SearchHit> &hits, SearchKind kind, const QString &ref) {
        return std::ranges::any_of(hits, [&](const SearchHit &h) { return h.kind == kind && h.ref == ref; });
    };

    const QList<SearchHit> navigator = vorel.search(QStringLiteral("2002 navigator"));
    // The vehicle must be the very first hit, its ref the Navigator's id written in decimal, and
    // its year 2002.
    run.check(!navigator.isEmpty() && navigator.front().kind == SearchKind::Vehicle &&
                  navigator.front().ref == QString::number(ctx.navigator->id) && navigator.front().year == 2002,
              QStringLiteral("\"2002 navigator\" opens the 2002 Lincoln Navigator first"));

    const QList<SearchHit> code = vorel.search(QStringLiteral("P0420"));
    run.check(!code.isEmpty() && code.front().ref == QStringLiteral("P0420"),
              QStringLiteral("\"P0420\" finds the code first"));

    run.check(holds(vorel.search(QStringLiteral("overheating")), SearchKind::Guide, QStringLiteral("overheating")),
              QStringLiteral("\"overheating\" finds the overheating guide"));

    // With no F-150 in the context, the check looks for ref "-1".
    const QString f150 = QString::number(ctx.f150 ? ctx.f150->id : -1);
    run.check(holds(vorel.search(QStringLiteral("f-150")), SearchKind::Vehicle, f150),
              QStringLiteral("\"f-150\" finds the F-150"));

    bool robust = true;
    // The first result is thrown away, so only an exception fails it; the whitespace-only query
    // must return no hits at all.
    try {
        (void)vorel.search(QStringLiteral("\"*(:)^ OR NEAR"));
        robust = vorel.search(QStringLiteral("   ")).isEmpty();
    } catch (...) {
        robust = false;
    }
    run.check(robust, QStringLiteral("odd characters and empty searches don't break search"));
    return true;
}

} // namespace PhotoSearchChecks
