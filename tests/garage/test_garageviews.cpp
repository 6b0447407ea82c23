// The garage screens offscreen: pending edits across store reloads, rows that
// remove themselves, the forms, removal and export through answered dialogs,
// and the code page's panel with "&" in menu names.
#include "app/appmodel.h"
#include "garage/garageactions.h"
#include "garage/garagecodetext.h"
#include "garage/garagestore.h"
#include "screens/garage/codegaragerow.h"
#include "screens/garage/garagebody.h"
#include "screens/garage/garagecard.h"
#include "screens/garage/garagecodepanel.h"
#include "screens/garage/garagedialogs.h"
#include "screens/garage/garagelineedit.h"
#include "screens/garage/garagelistrow.h"
#include "screens/garage/garageplainbutton.h"
#include "screens/garage/garageservicepanel.h"
#include "screens/garage/garageview.h"
#include "data/sqldb.h"
#include "kit/kvaccessible.h"
#include "kit/kvchromebutton.h"
#include "kit/kvreturnkey.h"
#include "support/fixturedb.h"
#include "support/tabwalk.h"

#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs four event-loop passes so that updates queued by other queued updates also reach the
// widgets before the checks.
void settle()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// Adds a vehicle through GarageActions and returns the new id that add gives back.
qint64 addVehicle(GarageStore &g, const QString &title, const QString &nickname = {})
{
    GarageVehicle v;
    v.title = title;
    v.nickname = nickname;
    return *GarageActions::add(v, g);
}

} // namespace

class TestGarageViews : public QObject
{
    Q_OBJECT

private:
    // The home folder for the garage database. init deletes the file there so each test starts
    // from an empty garage.
    QTemporaryDir m_home;
    // Supplies the reference database path and photos folder that AppModel receives next to the
    // garage path.
    FixtureDb m_db;
    // Rebuilt in init for each test and reset in cleanup, the body first, since it holds the
    // model's store.
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<GarageBody> m_body;
    // Ids of the two vehicles init adds. m_b has ampersands in both its title and nickname.
    qint64 m_a = 0;
    qint64 m_b = 0;

    GarageStore &store() { return *m_model->garage(); }

private slots:
    void init()
    {
        QVERIFY(m_db.ok());
        // Removing the file before the model opens it leaves only the two vehicles added below.
        QFile::remove(m_home.filePath(QStringLiteral("garage.sqlite")));
        m_model = std::make_unique<AppModel>(AppModel::Locations{m_db.path(), m_db.photosFolder(),
                                                                 m_home.filePath(QStringLiteral("garage.sqlite"))});
        QVERIFY(m_model->garage());
        m_a = addVehicle(store(), QStringLiteral("2002 Lincoln Navigator"));
        m_b = addVehicle(store(), QStringLiteral("Tom & Jerry"), QStringLiteral("R&D"));
        m_body = std::make_unique<GarageBody>(store(), *m_model);
        // A large window lays out the card and both panels, so clicks and tab walks reach visible
        // widgets.
        m_body->resize(1200, 1400);
        m_body->show();
        settle();
    }
    void cleanup()
    {
        m_body.reset();
        m_model.reset();
    }

    void pendingEditSurvivesReloadAndRowChoiceDropsIt()
    {
        // Save stays disabled until something is typed into the card.
        GarageCard *card = m_body->card();
        QVERIFY(!card->saveButton()->isEnabled());
        QTest::keyClicks(card->nickname(), QStringLiteral("Big"));
        QTest::keyClicks(card->mileage(), QStringLiteral("1,500 mi"));
        // Another write reloads the store; the card keeps the edit.
        GarageActions::addCode(QStringLiteral("P0420"), m_a, store(), {});
        settle();
        QCOMPARE(card->nickname()->text(), QStringLiteral("Big"));
        QCOMPARE(card->mileage()->text(), QStringLiteral("1,500 mi")); // as typed
        QVERIFY(card->saveButton()->isEnabled());
        // Return in the nickname field saves the whole draft, including the mileage typed in
        // another field, parsed to 1500.
        QTest::keyClick(card->nickname(), Qt::Key_Return);
        settle();
        QCOMPARE(store().vehicles().first().nickname, QStringLiteral("Big"));
        QCOMPARE(store().vehicles().first().mileage, 1500);
        QVERIFY(!card->saveButton()->isEnabled());

        // Choosing another row drops the unsaved VIN edit instead of carrying it over to the newly
        // selected vehicle.
        QTest::keyClicks(card->vin(), QStringLiteral("X"));
        m_body->rows().at(1)->click();
        settle();
        QCOMPARE(m_model->selectedGarage(), m_b);
        QVERIFY(!card->draft().pending());
        QCOMPARE(card->vin()->text(), QString());
        // Row labels show the ampersand literally, unlike menu entries, which double it.
        QCOMPARE(m_body->rows().at(1)->titleText(), QStringLiteral("Tom & Jerry"));
        QCOMPARE(m_body->rows().at(1)->nicknameText(), QStringLiteral("R&D"));
    }

    void codeAndServiceForms()
    {
        GarageCodePanel *codes = m_body->codePanel();
        // An invalid code keeps Add disabled. Return then shows a hint and leaves the typed text
        // in place.
        QTest::keyClicks(codes->codeField(), QStringLiteral("xyz"));
        QVERIFY(!codes->addButton()->isEnabled());
        QTest::keyClick(codes->codeField(), Qt::Key_Return);
        QCOMPARE(codes->noteText(), QStringLiteral("Type a 5-character code such as P0171."));
        QCOMPARE(codes->codeField()->text(), QStringLiteral("xyz"));
        // A valid lower-case code is stored upper-cased, after which the field and hint clear and
        // one row appears.
        codes->codeField()->setText(QStringLiteral("p0171"));
        QTest::keyClick(codes->codeField(), Qt::Key_Return);
        settle();
        QCOMPARE(store().codes(m_a).size(), 1);
        QCOMPARE(store().codes(m_a).first().code, QStringLiteral("P0171"));
        QCOMPARE(codes->codeField()->text(), QString());
        QCOMPARE(codes->noteText(), QString());
        QCOMPARE(codes->rows().size(), 1);

        GarageServicePanel *service = m_body->servicePanel();
        const QString date = service->dateField()->text();
        // A title of only blanks keeps Add disabled.
        QTest::keyClicks(service->titleField(), QStringLiteral("   "));
        QVERIFY(!service->addButton()->isEnabled());
        QTest::keyClicks(service->titleField(), QStringLiteral("Oil change, saw P0301"));
        QTest::keyClicks(service->milesField(), QStringLiteral("45,000"));
        QTest::keyClick(service->titleField(), Qt::Key_Return); // Return does not log
        QVERIFY(store().entries(m_a).isEmpty());
        // Clicking Add logs the entry, keeps the date for the next entry and clears the title. The
        // code in the title then shows as mentioned on the code panel.
        service->addButton()->click();
        settle();
        QCOMPARE(store().entries(m_a).first().title, QStringLiteral("Oil change, saw P0301"));
        QCOMPARE(store().entries(m_a).first().mileage, 45000);
        QCOMPARE(service->dateField()->text(), date);
        QCOMPARE(service->titleField()->text(), QString());
        QCOMPARE(codes->mentionedText(), QStringLiteral("Also in your notes or service log (included in the report): P0301"));
    }

    void rowsThatRemoveThemselves()
    {
        GarageActions::addCode(QStringLiteral("P0171"), m_a, store(), {});
        ServiceEntry e;
        e.garageID = m_a;
        e.title = QStringLiteral("Brakes");
        GarageActions::log(e, store());
        settle();
        // The remove buttons are found by object name in each panel's first row. Each click
        // removes the item from the store and its row from the panel.
        auto *x = m_body->codePanel()->rows().at(0)->findChild<GaragePlainButton *>(QStringLiteral("removeCode"));
        QTest::mouseClick(x, Qt::LeftButton);
        auto *trash = m_body->servicePanel()->rows().at(0)->findChild<GaragePlainButton *>(QStringLiteral("removeEntry"));
        QTest::mouseClick(trash, Qt::LeftButton);
        settle();
        QVERIFY(store().codes(m_a).isEmpty() && store().entries(m_a).isEmpty());
        QVERIFY(m_body->codePanel()->rows().isEmpty() && m_body->servicePanel()->rows().isEmpty());
    }

    void removeAndExport()
    {
        // confirmRemove is replaced so no modal dialog opens. Answering no leaves both vehicles.
        GarageDialogs::confirmRemove = [](QWidget *, const QString &) { return false; };
        m_body->card()->removeButton()->click();
        settle();
        QCOMPARE(store().vehicles().size(), 2);

        m_model->setSelectedGarage(m_b);
        settle();
        // An unsaved edit on the vehicle being removed must not reappear on the card that follows.
        QTest::keyClicks(m_body->card()->nickname(), QStringLiteral("edit"));
        GarageDialogs::confirmRemove = [](QWidget *, const QString &) { return true; };
        m_body->card()->removeButton()->click();
        settle();
        QCOMPARE(store().vehicles().size(), 1);
        QVERIFY(!m_model->selectedGarage());
        QCOMPARE(m_body->card()->nickname()->text(), QString()); // the next vehicle, not the dropped edit

        QTemporaryDir out;
        // chooseFolder returns the temporary folder, so the export writes there without a dialog.
        GarageDialogs::chooseFolder = [&](QWidget *) { return std::optional<QString>(out.path()); };
        m_body->exportButton()->click();
        // The note names only the folder's last path component.
        const QString folder = out.path().section(QLatin1Char('/'), -1);
        QCOMPARE(m_body->exportNoteText(),
                 QStringLiteral("Saved My Garage.csv and My Garage.html in ") + folder + QLatin1Char('.'));
        GarageDialogs::chooseFolder = [](QWidget *) { return std::optional<QString>(); };
        m_body->exportButton()->click();
        QVERIFY(m_body->exportNoteText().startsWith(QStringLiteral("Saved"))); // a cancel keeps the note
    }

    void codePagePanel()
    {
        // The row for P0420 offers one save entry per vehicle, and the second one shows doubled
        // ampersands.
        CodeGarageRow row(store(), *m_model, QStringLiteral("P0420"));
        row.show();
        settle();
        const QList<QAction *> entries = row.saveMenu()->menu()->actions();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(1)->text(), QStringLiteral("Tom && Jerry (R&&D)"));
        QCOMPARE(row.reportMenu()->menu()->actions().at(1)->menu()->actions().size(), 3);
        QCOMPARE(row.savedWithText(), QString());
        // Triggering the same vehicle twice stores P0420 once for m_b and moves the selection to
        // that vehicle.
        entries.at(1)->trigger();
        entries.at(1)->trigger(); // already there: no second row, still selected
        settle();
        QCOMPARE(store().codes(m_b).size(), 1);
        QCOMPARE(m_model->selectedGarage(), m_b);
        QCOMPARE(row.savedWithText(), QStringLiteral("Saved with: Tom & Jerry"));
        // A screen reader hears where the code went.
        auto *said = row.findChild<QWidget *>(QLatin1String(KVAccessible::announcerName));
        // The announcer widget, found by its shared object name, is visible. Its text names the
        // code and the vehicle's display name.
        QVERIFY(said && said->isVisible());
        QCOMPARE(said->accessibleName(), QStringLiteral("Saved P0420 to Tom & Jerry (R&D)"));
        // No note yet: the code is saved only with vehicles that have no model year.
        QCOMPARE(row.obd1Text(), QString());
        // Saved with a vehicle from before OBD-II: the panel says what its garage page says.
        GarageVehicle camaro;
        camaro.title = QStringLiteral("1989 Chevrolet Camaro");
        camaro.year = 1989;
        // Saving the code with a 1989 vehicle makes the row show the same pre-1996 note as the
        // garage page.
        const qint64 older = *GarageActions::add(camaro, store());
        GarageActions::addCode(QStringLiteral("P0420"), older, store(), {});
        settle();
        QCOMPARE(row.obd1Text(), GarageCodeText::obd1Note(1989).value());
        GarageActions::remove(older, store());

        // With every vehicle removed, the save menu hides and an empty-garage text takes its
        // place.
        GarageActions::remove(m_a, store());
        GarageActions::remove(m_b, store());
        settle();
        QVERIFY(row.saveMenu()->isHidden());
        QVERIFY(!row.emptyText().isEmpty());
    }
    // Every control of the garage is a Tab stop that shows its focus; Return
    // and Space work the buttons, and the forms refuse bad values with a
    // message, keeping what was typed.
    void keyboardAndInputChecks()
    {
        // Installed before the key presses below, which use Return on focused buttons.
        KVReturnKey::install();
        // Aggregate initialization fills ServiceEntry's fields in declaration order. This entry's
        // 1000 miles is the vehicle mileage expected after the refused edit.
        GarageActions::log({0, m_a, QStringLiteral("2024-01-05"), 1000, QStringLiteral("Oil"), {}, {}}, store());
        GarageActions::addCode(QStringLiteral("P0171"), m_a, store(), {});
        settle();
        m_body->activateWindow();
        // Key events and focus only reach the widgets once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(m_body.get()));
        // The tab chain is walked from the first row. Every visible, enabled control of the export
        // button, card and service panel must be a stop in it.
        const QList<QWidget *> stops = TabWalk::stops(m_body->rows().first());
        QList<QWidget *> expected{m_body->exportButton()};
        expected << m_body->card()->tabChain() << m_body->servicePanel()->tabChain();
        for (QWidget *w : expected) {
            if (w->isVisible() && w->isEnabled())
                QVERIFY2(stops.contains(w), qPrintable(w->objectName()));
        }
        // Each stop must also draw a visible focus indication.
        for (QWidget *w : stops)
            QVERIFY2(TabWalk::showsFocus(w), qPrintable(w->objectName()));

        // The mileage field keeps a refused text and says why; nothing is saved.
        GarageCard *card = m_body->card();
        card->mileage()->setFocus(Qt::TabFocusReason);
        // The refused text stays in the field, and the problem names the accepted range.
        QTest::keyClicks(card->mileage(), QStringLiteral("-5"));
        QCOMPARE(card->mileage()->text(), QStringLiteral("-5"));
        QCOMPARE(card->mileageProblem(), QStringLiteral("Mileage must be a whole number from 0 to 2,000,000."));
        QVERIFY(!card->saveButton()->isEnabled());
        // Return with a refused mileage saves nothing, so the vehicle keeps the 1000 from the
        // logged entry.
        QTest::keyClick(card->mileage(), Qt::Key_Return);
        QCOMPARE(store().vehicles().front().mileage, 1000);
        card->mileage()->selectAll();
        QTest::keyClicks(card->mileage(), QStringLiteral("12,500"));
        QVERIFY(card->mileageProblem().isEmpty());
        // Return on the focused Save button stores the corrected 12,500 as 12500.
        card->saveButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card->saveButton(), Qt::Key_Return);
        QCOMPARE(store().vehicles().front().mileage, 12500);

        // A nickname too long is kept as typed and refused beside the field.
        card->nickname()->setFocus(Qt::TabFocusReason);
        card->nickname()->selectAll();
        // 101 characters is one over the limit, so a single Backspace clears the problem and
        // re-enables Save.
        QTest::keyClicks(card->nickname(), QString(101, u'n'));
        QCOMPARE(card->lengthProblem(), QStringLiteral("Nickname can be at most 100 characters."));
        QVERIFY(!card->saveButton()->isEnabled());
        QTest::keyClick(card->nickname(), Qt::Key_Backspace);
        QVERIFY(card->lengthProblem().isEmpty());
        QVERIFY(card->saveButton()->isEnabled());

        // The service form: each bad field is named, the entry waits.
        GarageServicePanel *log = m_body->servicePanel();
        // A bad date and a non-numeric cost are reported together. Nothing is logged, focus goes
        // to the date field and the typed cost stays.
        log->dateField()->setText(QStringLiteral("2026-13-45"));
        log->costField()->setText(QStringLiteral("abc"));
        log->titleField()->setText(QStringLiteral("Brakes"));
        log->addButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(log->addButton(), Qt::Key_Return);
        QCOMPARE(store().entries(m_a).size(), 1);
        QVERIFY(log->problemText().contains(QStringLiteral("YYYY-MM-DD")) && log->problemText().contains(QStringLiteral("Cost")));
        QVERIFY(log->dateField()->hasFocus());
        QCOMPARE(log->costField()->text(), QStringLiteral("abc"));
        log->dateField()->setText(QStringLiteral("2024-02-01"));
        log->costField()->setText(QStringLiteral("$120.50"));
        log->addButton()->setFocus(Qt::TabFocusReason);
        // Space presses the focused Add button just as Return does.
        QTest::keyClick(log->addButton(), Qt::Key_Space);
        QCOMPARE(store().entries(m_a).size(), 2);
        QVERIFY(log->problemText().isEmpty());

        // The removal question names what goes with the vehicle.
        QString asked;
        // The question is captured and answered no, so the vehicle stays. By now it has two
        // entries and one code.
        GarageDialogs::confirmRemove = [&](QWidget *, const QString &q) { asked = q; return false; };
        card->removeButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card->removeButton(), Qt::Key_Return);
        QCOMPARE(asked, QStringLiteral("Remove 2002 Lincoln Navigator with its 2 service entries and 1 saved code from My Garage?"));
    }

    // A wrong VIN is named under its field and still saved as typed; an older
    // vehicle's codes say it usually reports OBD-I codes and lead to that screen.
    void vinWarningAndOlderVehicle()
    {
        // A 1989 vehicle with its own code, while the selected first vehicle has a code but no
        // model year and so no note.
        GarageVehicle camaro;
        camaro.title = QStringLiteral("1989 Chevrolet Camaro");
        camaro.year = 1989;
        const qint64 id = *GarageActions::add(camaro, store());
        GarageActions::addCode(QStringLiteral("P0300"), id, store(), {});
        GarageActions::addCode(QStringLiteral("P0171"), m_a, store(), {});
        GarageCodePanel *codes = m_body->codePanel();
        QCOMPARE(codes->obd1Text(), QString()); // no model year
        m_model->setSelectedGarage(id);
        settle();
        QCOMPARE(codes->obd1Text(), GarageCodeText::obd1Note(1989).value());
        // The note's button switches the model's screen to the OBD-I screen.
        codes->obd1Button()->click();
        QCOMPARE(m_model->screen(), Screen(Screen::Obd1));

        GarageCard *card = m_body->card();
        // The last character is the letter O, which the VIN warning names. Return still saves the
        // VIN exactly as typed.
        const QString typed = QStringLiteral("1G1FP87S0KL10000O");
        QTest::keyClicks(card->vin(), typed);
        QVERIFY(card->vinWarning().contains(QStringLiteral("I, O or Q")));
        QTest::keyClick(card->vin(), Qt::Key_Return);
        settle();
        QCOMPARE(store().vehicles().last().vin, typed);
        QVERIFY(!card->vinWarning().isEmpty()); // the stored VIN is still named
    }

    // A garage that was busy at start-up replaces the screen's error panel when it opens.
    void busyGarageOpensOnTheScreen()
    {
        const QString path = m_home.filePath(QStringLiteral("busy.sqlite"));
        { GarageStore create(path); }
        // A second connection takes an exclusive lock, so the model cannot open the garage and the
        // view shows only its error text.
        SQLDB other(path, false);
        other.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        AppModel m(AppModel::Locations{m_db.path(), m_db.photosFolder(), path});
        GarageView view(m);
        QVERIFY(!view.body() && !view.errorText().isEmpty());
        // Once the lock is released, the view must open the garage by itself within five seconds
        // and replace the error with the body.
        other.exec(QStringLiteral("COMMIT"));
        QTRY_VERIFY_WITH_TIMEOUT(view.body(), 5000);
        QVERIFY(view.errorText().isEmpty());
    }
};

QTEST_MAIN(TestGarageViews)
#include "test_garageviews.moc"
