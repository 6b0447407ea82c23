// The full build without the vPIC catalogue (a machine that could not fetch
// it): it holds every hand-written line, padded with stand-ins marked as
// generated, and reports EPA's rows for lines it lacks instead of failing.
// With the catalogue, a names-table entry naming no line still stops it.

#include "data/vorel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kContent = QStringLiteral(FV_TESTS_DIR "/../tools/vorelgen/content");

struct Run
{
    int status = -1;
    QString out, errors;
};

Run generateFull(const QString &content, const QString &folder, const QStringList &extra = {})
{
    QProcess p;
    p.start(QStringLiteral(FV_BIN_DIR "/vorelgen"), QStringList{"--profile", "full", "--content", content, "--schema",
                                                                FV_TESTS_DIR "/../tools/vorelgen/schema.sql", "--out",
                                                                folder + "/vorel.db", "--photos", folder + "/photos"}
                                                        + extra);
    if (!p.waitForFinished(500000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QJsonObject readJson(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
}

} // namespace

class TestVorelgenFallback : public QObject
{
    Q_OBJECT

private slots:
    void fullBuildWithoutCatalogue()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const Run run = generateFull(kContent, dir.path());
        QVERIFY2(run.status == 0, qPrintable(run.errors));
        // EPA's rows whose line the build lacks are counted in the report.
        static const QRegularExpression noLine(
            QStringLiteral("vehicles_epa\\.csv: \\d+ records, \\d+ linked to a vehicle-year, (\\d+) naming no"));
        const auto counted = noLine.match(run.out);
        QVERIFY2(counted.hasMatch() && counted.captured(1).toInt() > 0, qPrintable(run.out.left(2000)));

        Vorel v(dir.path() + "/vorel.db", dir.path() + "/photos");
        QVERIFY(!v.meta.contains(QStringLiteral("vpic")));
        QVERIFY(
            v.meta.value(QStringLiteral("recall_note")).contains(QStringLiteral("lacks NHTSA's catalogue of lines")));
        QCOMPARE(v.counts().value(QStringLiteral("vehicles")), 2284);
        // Every hand-written line is there; the rest are stand-ins that never pass for catalogue lines.
        const QJsonArray lines = readJson(kContent + "/vehicles.json").value("vehicles").toArray();
        for (const QJsonValue &l : lines)
            QVERIFY2(v.find(l["make"].toString(), l["model"].toString()), qPrintable(l["model"].toString()));
        QCOMPARE(v.db->scalar("SELECT COUNT(*) FROM vehicles WHERE notes LIKE 'Generated%'"), 2284 - lines.size());
        QCOMPARE(v.db->scalar("SELECT COUNT(*) FROM vehicles WHERE notes LIKE 'Generated%' AND "
                              "(confidence = 'high' OR first_year_vpic IS NOT NULL OR year_source LIKE '%vPIC%')"),
                 0);
        QCOMPARE(v.db->scalar(
                     "SELECT COUNT(*) FROM data_sources WHERE name LIKE '%stand-in vehicles%generated sample data%'"),
                 1);
    }

    void wrongNameStopsCatalogueBuild()
    {
        const QString vpic = QStringLiteral(FV_VPIC_DB);
        if (!QFile::exists(vpic))
            QSKIP("needs the vPIC catalogue (tools/fetch-vpic), which this machine lacks");
        // An EPA name mapped to a line no build has: with every line there, that is the table's fault.
        QTemporaryDir dir;
        const QString content = dir.path() + "/content";
        QVERIFY(QDir().mkpath(content + "/epa"));
        for (const QString &name : QDir(kContent).entryList({"*.json"}, QDir::Files))
            QVERIFY(QFile::copy(kContent + '/' + name, content + '/' + name));
        for (const QString &name : QDir(kContent + "/epa").entryList(QDir::Files))
            QVERIFY(QFile::copy(kContent + "/epa/" + name, content + "/epa/" + name));
        QJsonObject table = readJson(kContent + "/epa/names.json");
        QJsonObject names = table.value("names").toObject();
        QJsonObject acura = names.value("Acura").toObject();
        QVERIFY(acura.contains("Integra"));
        acura.insert("Integra", "Integrale");
        names.insert("Acura", acura);
        table.insert("names", names);
        QFile out(content + "/epa/names.json");
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(QJsonDocument(table).toJson());
        out.close();
        const Run run = generateFull(content, dir.path(), {"--vpic", vpic, "--vpic-version", FV_VPIC_VERSION});
        QCOMPARE(run.status, 1);
        QVERIFY2(
            run.errors.contains(QStringLiteral("maps Acura Integra to ACURA Integrale, which is no line of the build")),
            qPrintable(run.errors));
        QVERIFY(!QFile::exists(dir.path() + "/vorel.db"));
    }
};

QTEST_GUILESS_MAIN(TestVorelgenFallback)
#include "test_vorelgen_fallback.moc"
