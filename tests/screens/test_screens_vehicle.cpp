// The vehicle page's rules (which vehicle it shows, its credit line, the
// header's texts and garage action, the per-page flags, the EPA table) and
// the search results' texts.
#include "app/appmodel.h"
#include "data/vorel.h"
#include "garage/garagestore.h"
#include "screens/vehicle/epatablerules.h"
#include "screens/vehicle/headerrules.h"
#include "screens/vehicle/knownfortext.h"
#include "screens/search/searchresultsrules.h"
#include "screens/vehicle/vehiclepage.h"
#include "screens/vehicle/vehicleyearflag.h"
#include "support/fixturedb.h"

#include <QTemporaryDir>
#include <QTest>

class TestScreensVehicle : public QObject
{
    Q_OBJECT

private:
    // m_fx supplies the fixture database, and m_home is a temporary folder for garage files.
    FixtureDb m_fx;
    QTemporaryDir m_home;
    // m_data is opened once in initTestCase and read by the tests that follow.
    std::unique_ptr<Vorel> m_data;

    // Builds a Lincoln Navigator record with id 7, varying only the fields the header's caution
    // rules read.
    static VehicleInfo vehicle(const QString &confidence, bool floor, const QString &notes)
    {
        VehicleInfo v;
        v.id = 7;
        v.makeDisplay = QStringLiteral("Lincoln");
        v.model = QStringLiteral("Navigator");
        v.confidence = confidence;
        v.startsAtVPICFloor = floor;
        v.notes = notes;
        return v;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_fx.ok(), qPrintable(m_fx.error()));
        // The database opens only after the fixture reports ok, so every later test can
        // dereference m_data.
        m_data = m_fx.open();
    }

    void pageResolvesOnlyAWholeVehicleYear()
    {
        // A page needs data, a vehicle id present in that data and a year; without any one of
        // these, no page is made. The id 999 is not in the fixture.
        const auto page = VehiclePage::resolve(m_data.get(), 1, 2002);
        QVERIFY(page);
        QCOMPARE(page->vehicle.name(), QStringLiteral("Lincoln Navigator"));
        QCOMPARE(page->year, 2002);
        QVERIFY(!VehiclePage::resolve(nullptr, 1, 2002));
        QVERIFY(!VehiclePage::resolve(m_data.get(), std::nullopt, 2002));
        QVERIFY(!VehiclePage::resolve(m_data.get(), 999, 2002));
        QVERIFY(!VehiclePage::resolve(m_data.get(), 1, std::nullopt));

        QCOMPARE(VehiclePage::knownForName(2002, page->vehicle), QStringLiteral("2002 Lincoln Navigator"));
        QCOMPARE(KnownForText::heading(QStringLiteral("2002 Lincoln Navigator")),
                 QStringLiteral("What the 2002 Lincoln Navigator is known for"));

        // The fixture's meta adds the recall sentence. Empty meta keeps only the first sentence,
        // with its trailing space.
        QCOMPARE(VehiclePage::creditLine(m_data->meta),
                 QStringLiteral("Data from NHTSA and EPA; not endorsed by them. Recalls are listed as NHTSA publishes them."));
        QCOMPARE(VehiclePage::creditLine({}), QStringLiteral("Data from NHTSA and EPA; not endorsed by them. "));

        // The known-for note calls all its records generated only when none of the year's recalls is NHTSA's.
        Provenance made;
        // Recalls are marked generated, and campaign 09V388000 is kept as a real one. Only a
        // sample recall gives the full sample-data note; a mix gives the "some of these" note;
        // with no generated flag there is no note.
        made.setGenerated(Provenance::Kind::Recalls, true);
        made.keep(QStringLiteral("09V388000"));
        Recall real, sample;
        real.campaign = QStringLiteral("09V388000");
        sample.campaign = QStringLiteral("12V001000");
        QCOMPARE(VehiclePage::knownForNote(made, {sample}), Provenance::sampleData());
        QVERIFY(
            VehiclePage::knownForNote(made, {sample, real})->startsWith(QStringLiteral("Sample data: some of these")));
        QVERIFY(!VehiclePage::knownForNote(Provenance(), {real}));

        // Eight sections: the header first, the engines seventh and the credit last.
        const auto order = VehiclePage::sections();
        QCOMPARE(order.size(), 8);
        QCOMPARE(order.first(), VehiclePage::Section::Header);
        QCOMPARE(order[6], VehiclePage::Section::Engines);
        QCOMPARE(order.last(), VehiclePage::Section::Credit);
    }

    void headerTagsAndNotes()
    {
        using T = HeaderRules::TagInfo;
        // confidenceTag matches the exact lowercase words, so "High" and an empty string both fall
        // to low confidence.
        QCOMPARE(HeaderRules::confidenceTag(QStringLiteral("high")), (T{"Official model data", Tone::Green}));
        QCOMPARE(HeaderRules::confidenceTag(QStringLiteral("medium")), (T{"Medium confidence", Tone::Amber}));
        QCOMPARE(HeaderRules::confidenceTag(QStringLiteral("High")), (T{"Low confidence", Tone::Grey}));
        QCOMPARE(HeaderRules::confidenceTag(QString()), (T{"Low confidence", Tone::Grey}));
        // A year the picker marks low confidence is low on the page too.
        QCOMPARE(HeaderRules::confidenceTag(QStringLiteral("medium"), QStringLiteral("o")),
                 (T{"Low confidence", Tone::Grey}));
        // Of the two picker markers tested, "o" lowers medium to low and "vo" keeps it at medium.
        QCOMPARE(HeaderRules::confidenceTag(QStringLiteral("medium"), QStringLiteral("vo")),
                 (T{"Medium confidence", Tone::Amber}));

        // High confidence from the catalog: no note, the notes are not shown at all.
        QVERIFY(!HeaderRules::cautionNote(vehicle("high", false, "Some notes")));
        // "High" is not the exact word, so the notes are shown. A medium vehicle with no notes
        // gets the pre-1981 NHTSA note, and a high vehicle starting at the floor reads like a low
        // one.
        QCOMPARE(HeaderRules::cautionNote(vehicle("High", false, "Some notes")), QStringLiteral("Some notes"));
        QCOMPARE(HeaderRules::cautionNote(vehicle("medium", false, "")),
                 QStringLiteral("Years before 1981 come only from NHTSA record mentions; the official catalog starts in 1981."));
        QCOMPARE(HeaderRules::cautionNote(vehicle("high", true, "")), HeaderRules::cautionNote(vehicle("low", false, "")));
        Provenance made;
        made.setGenerated(Provenance::Kind::Bulletins, true);
        // When bulletins are generated, the pre-1981 note names the hand-compiled list instead of
        // NHTSA mentions.
        QCOMPARE(
            HeaderRules::cautionNote(vehicle("medium", false, ""), made),
            QStringLiteral("Years before 1981 come from a list of U.S. models compiled by hand; the official catalog "
                           "starts in 1981."));
        // A first year of 1981 leaves nothing to caution about, so there is no note.
        VehicleInfo from1981 = vehicle("medium", false, "");
        from1981.firstYear = 1981;
        QVERIFY(!HeaderRules::cautionNote(from1981));

        // typeLine puts a space after each comma and expands MPV to "SUV/van (MPV)", even inside
        // existing parentheses; no type gives no line.
        QCOMPARE(HeaderRules::typeLine(QStringLiteral("Truck,MPV")), QStringLiteral("Type: Truck, SUV/van (MPV)"));
        QCOMPARE(HeaderRules::typeLine(QStringLiteral("Multipurpose Passenger Vehicle (MPV)")),
                 QStringLiteral("Type: Multipurpose Passenger Vehicle (SUV/van (MPV))"));
        QVERIFY(!HeaderRules::typeLine(QString()));

        // The heavy tag appears only when heavy is set; the make line is the make in upper case.
        VehicleInfo heavy = vehicle("high", false, "");
        QVERIFY(!HeaderRules::heavyTag(heavy));
        heavy.heavy = true;
        QCOMPARE(HeaderRules::heavyTag(heavy), (T{"Heavy / commercial", Tone::Grey}));
        QCOMPARE(HeaderRules::makeLine(heavy), QStringLiteral("LINCOLN"));
    }

    void headerPhotoCreditYearsAndMenu()
    {
        // Without a photo record, the outline line is the same whether or not drawings are in use.
        for (const bool drawn : {false, true})
            QCOMPARE(HeaderRules::creditLines(std::nullopt, 2002, drawn),
                     QStringList{"No licensed photo for this model yet \u2014 outline drawing shown."});
        // The credit follows the record even when its file is missing (the fixture has no image files).
        const auto photo = m_data->photo(1);
        QVERIFY(photo);
        // A photo credit names the author and licence, then warns that the generation may differ
        // from the year.
        QCOMPARE(HeaderRules::creditLines(photo, 2002, false),
                 (QStringList{"Photo: A. Author, CC BY-SA 4.0 \u2014 see Data & Photo Credits",
                              "Representative photo; it may show a different generation than 2002."}));
        // A database of drawings: no line calls the picture a photo.
        QCOMPARE(HeaderRules::creditLines(photo, 2002, true),
                 (QStringList{"Drawing: A. Author \u2014 see Data & Photo Credits",
                              "Generated drawing, not a photograph: it shows the kind of body, not the 2002 model itself."}));

        QCOMPARE(HeaderRules::yearLabel(2002), QStringLiteral("Model year 2002"));
        const QList<ModelYear> years{{2001, "v"}, {2002, "v"}, {2004, "o"}};
        // The year menu lists years newest first and keeps the year marked "o"; an empty list
        // gives an empty menu.
        QCOMPARE(HeaderRules::yearMenu(years), (QList<qint64>{2004, 2002, 2001}));
        // Fixture vehicle 8 has gaps in its years; the menu keeps the gaps and fills nothing in.
        QCOMPARE(HeaderRules::yearMenu(m_data->yearsFor(8)), (QList<qint64>{2004, 2003, 2001, 1999, 1998, 1997}));
        QVERIFY(HeaderRules::yearMenu({}).isEmpty());
        // The recall lookup address uses https, and its path is /recalls.
        QCOMPARE(HeaderRules::recallLookupURL().scheme(), QStringLiteral("https"));
        QCOMPARE(HeaderRules::recallLookupURL().path(), QStringLiteral("/recalls"));
    }

    void addToGarageSelectsTheNewRow()
    {
        // The garage file lives in the temporary folder, so every run starts with an empty garage.
        AppModel m(AppModel::Locations{m_fx.path(), m_fx.photosFolder(), m_home.filePath("garage.sqlite")});
        QVERIFY(m.garage());
        const VehicleInfo v = *m_data->vehicle(1);

        // garageVehicle fills the title, vehicle id and year, and leaves the nickname, VIN and
        // mileage empty.
        const GarageVehicle g = HeaderRules::garageVehicle(v, 2002);
        QCOMPARE(g.title, QStringLiteral("2002 Lincoln Navigator"));
        QCOMPARE(g.vehicleID, 1);
        QCOMPARE(g.year, 2002);
        QVERIFY(g.nickname.isEmpty() && g.vin.isEmpty() && !g.mileage);

        // addToGarage returns the new row's id and selects that row.
        const auto first = HeaderRules::addToGarage(m, v, 2002);
        QVERIFY(first);
        QCOMPARE(m.selectedGarage(), first);
        QCOMPARE(m.garage()->vehicles().size(), 1);
        QCOMPARE(m.garage()->vehicles().first().title, QStringLiteral("2002 Lincoln Navigator"));
        // No duplicate check: the same vehicle and year again is a second row.
        const auto second = HeaderRules::addToGarage(m, v, 2002);
        QVERIFY(second && *second != *first);
        QCOMPARE(m.garage()->vehicles().size(), 2);

        // Without an open garage nothing happens.
        AppModel closed(AppModel::Locations{m_fx.path(), m_fx.photosFolder(), m_home.path()});
        QVERIFY(!closed.garage());
        QVERIFY(!HeaderRules::addToGarage(closed, v, 2002));
        QVERIFY(!closed.selectedGarage());
    }

    void pageFlagsResetForAnotherVehicleOrYear()
    {
        // follow returns true only when moving to another vehicle or year clears a flag that was
        // set.
        VehicleYearFlag f;
        QVERIFY(!f.follow(1, 2002));
        f.set(true);
        QVERIFY(!f.follow(1, 2002)); // a refresh of the same page keeps it
        QVERIFY(f.value());
        QVERIFY(f.follow(1, 2001)); // another year
        QVERIFY(!f.value());
        f.set(true);
        // The return value is ignored here: going from 2001 back to 2002 is another change, so the
        // set flag clears.
        f.follow(1, 2002);
        QVERIFY(!f.value());
        f.set(true);
        QVERIFY(f.follow(3, 2002)); // another vehicle, same year
        QVERIFY(!f.value());
        // The page changes from vehicle 3 to vehicle 1, but the flag was already clear, so follow
        // returns false.
        QVERIFY(!f.follow(1, 2002)); // nothing set: nothing cleared
    }

    void epaRowsAndNotes()
    {
        // Before 1984 the note is the same whether the vehicle is heavy or not.
        for (const bool heavy : {false, true})
            QCOMPARE(EPATableRules::emptyNote(0, 1983, heavy),
                     QStringLiteral("EPA engine and transmission listings start with the 1984 model year."));
        // The heavy-duty reason only for heavy and commercial lines.
        QCOMPARE(EPATableRules::emptyNote(0, 1984, true),
                 QStringLiteral("No EPA listing for this model year (heavy-duty and some commercial vehicles aren't "
                                "fuel-economy labeled)."));
        QCOMPARE(EPATableRules::emptyNote(0, 1984, false), QStringLiteral("This database lists no engines for this model year."));
        // Any row means no note, whatever the year or whether the vehicle is heavy.
        QVERIFY(!EPATableRules::emptyNote(1, 1970, true));
        QVERIFY(!EPATableRules::emptyNote(2, 2020, false));

        // Fixture vehicle 2 in 2015 has four rows. Each row holds the engine, transmission, drive,
        // fuel and EPA model name, and a flex-fuel engine gains "(FFV)".
        const auto rows = EPATableRules::rows(m_data->epa(2, 2015));
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.first(), (EPATableRules::Row{"2.7L 6-cyl turbo", "Automatic (S6)", "Rear-Wheel Drive",
                                                   "Regular Gasoline", "F150 Pickup 2WD"}));
        QCOMPARE(rows[1].engine, QStringLiteral("3.5L 6-cyl turbo (FFV)"));
        // An electric row names its motor power in kW in place of displacement and cylinders.
        const auto electric = EPATableRules::rows(m_data->epa(2, 2016));
        QCOMPARE(electric.size(), 1);
        QCOMPARE(electric.first().engine, QStringLiteral("Electric (150 kW)"));
    }

    // The heading and the line under the rows name where the rows shown come
    // from: EPA's rows carry a size class, the hand-written list's none.
    void epaSource()
    {
        using S = EPATableRules::Source;
        // EPA's rows carry a size class and the hand-made row has none. A mix of both gives Both,
        // the sample flag gives Sample even for EPA rows, and no rows give None.
        const QList<EPAConfig> epa = m_data->epa(2, 2015);
        EPAConfig hand;
        hand.displacement = 2.4;
        QCOMPARE(EPATableRules::source(epa, false), S::EPA);
        QCOMPARE(EPATableRules::source({hand}, false), S::Makers);
        QCOMPARE(EPATableRules::source(epa + QList<EPAConfig>{hand}, false), S::Both);
        QCOMPARE(EPATableRules::source(epa, true), S::Sample);
        QCOMPARE(EPATableRules::source({}, false), S::None);
        QCOMPARE(EPATableRules::title(S::EPA), QStringLiteral("Engines and transmissions (EPA)"));
        QCOMPARE(EPATableRules::title(S::Makers), QStringLiteral("Engines and transmissions (makers' figures)"));
        QCOMPARE(EPATableRules::title(S::None), QStringLiteral("Engines and transmissions"));
        // The Makers footer depends on the year: 2018 says the list ends with 2015, and 1990 says
        // there are no rows. None has no footer at all.
        QVERIFY(EPATableRules::footer(S::EPA, 2015)->contains(QStringLiteral("EPA")));
        QVERIFY(EPATableRules::footer(S::Makers, 2018)->contains(QStringLiteral("ends with 2015")));
        QVERIFY(EPATableRules::footer(S::Makers, 1990)->contains(QStringLiteral("no rows for this vehicle and year")));
        QVERIFY(!EPATableRules::footer(S::Makers, 2018)->contains(QStringLiteral("EPA and DOE")));
        QVERIFY(EPATableRules::footer(S::Both, 2015)->contains(QStringLiteral("for some rows")));
        QVERIFY(!EPATableRules::footer(S::None, 2015));
    }

    void searchTexts()
    {
        // The heading quotes the query exactly, spaces included, and uses "result" only for a
        // count of 1.
        QCOMPARE(SearchResultsRules::heading(0, QString()), QStringLiteral("0 results for \u201c\u201d"));
        QCOMPARE(SearchResultsRules::heading(1, QStringLiteral("P0420")), QStringLiteral("1 result for \u201cP0420\u201d"));
        QCOMPARE(SearchResultsRules::heading(2, QStringLiteral("  nav ")), QStringLiteral("2 results for \u201c  nav \u201d"));

        QStringList labels;
        QList<Tone> tones;
        // Labels and tones follow the order of allCases, one of each per kind.
        for (SearchKind k : SearchKind::allCases()) {
            labels << SearchResultsRules::label(k);
            tones << SearchResultsRules::tone(k);
        }
        QCOMPARE(labels, (QStringList{"Vehicle", "Code", "Guide", "OBD-I", "Recall"}));
        QCOMPARE(tones, (QList<Tone>{Tone::Accent, Tone::Amber, Tone::Green, Tone::Grey, Tone::Red}));

        // The title line puts the year in front when there is one.
        SearchHit hit{SearchKind::Vehicle, "1", "Lincoln Navigator", "", 2002};
        QCOMPARE(SearchResultsRules::titleLine(hit), QStringLiteral("2002 Lincoln Navigator"));
        hit.year.reset();
        QCOMPARE(SearchResultsRules::titleLine(hit), QStringLiteral("Lincoln Navigator"));

        // Null data gives no hits. The query is trimmed before the search, and a vehicle hit comes
        // first.
        QVERIFY(SearchResultsRules::hits(nullptr, QStringLiteral("navigator")).isEmpty());
        const auto hits = SearchResultsRules::hits(m_data.get(), QStringLiteral("  navigator 2002 "));
        QVERIFY(!hits.isEmpty());
        QCOMPARE(hits.first().kind, SearchKind(SearchKind::Vehicle));
        QCOMPARE(SearchResultsRules::titleLine(hits.first()), QStringLiteral("2002 Lincoln Navigator"));
        QVERIFY(SearchResultsRules::hits(m_data.get(), QStringLiteral("alpha")).size() <= SearchResultsRules::limit);
        // "alpha" matches enough fixture rows that the result is cut to exactly the limit.
        QCOMPARE(SearchResultsRules::hits(m_data.get(), QStringLiteral("alpha")).size(), SearchResultsRules::limit);
    }
};

QTEST_GUILESS_MAIN(TestScreensVehicle)
#include "test_screens_vehicle.moc"
