// What a screen reader finds on every screen: each control, row and link it
// can reach has a name, each screen has a heading, the picker's columns are
// lists with the chosen row selected, and one object at a time has the focus;
// what an action did is announced, and names say which record they are of.
#include "everyscreen.h"
#include "shellfixture.h"

#include "app/appmodel.h"
#include "app/screen.h"
#include "garage/garageactions.h"
#include "garage/garagestore.h"
#include "platform/netstatus.h"
#include "screens/codes/codesview.h"
#include "screens/credits/creditsview.h"
#include "screens/garage/garagebody.h"
#include "screens/garage/garagecard.h"
#include "screens/garage/garagecodepanel.h"
#include "screens/garage/garagedialogs.h"
#include "screens/garage/garagelineedit.h"
#include "screens/garage/garageservicepanel.h"
#include "screens/garage/garageview.h"
#include "screens/vehicle/vehicleheader.h"
#include "kit/kvaccessible.h"
#include "kit/kvchromebutton.h"
#include "screens/guides/guidesview.h"
#include "screens/obd1/obd1view.h"
#include "screens/screensetup.h"
#include "screens/search/searchresultsview.h"
#include "screens/start/homeview.h"
#include "shell/mainwindow.h"
#include "shell/mainwindowframe.h"
#include "support/fakehttp.h"
#include "vin/vinview.h"

#include <QAccessible>
#include <QListView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Roles a screen reader user can act on. walk requires a non-empty name for each of them, and for
// anything else that is focusable.
bool interactive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ListItem:
    case QAccessible::Link:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::PageTab:
    case QAccessible::Cell:
    case QAccessible::TreeItem:
        return true;
    default:
        return false;
    }
}

// Findings of one walk over the accessibility tree, in tree order. Unnamed objects are listed by
// class and role so a failure points at the widget.
struct Walk
{
    QStringList unnamed;
    QStringList headings;
    QStringList focused;
    QStringList unpressable;
    QStringList items;   // list items' names
    QStringList checked; // checked radio buttons' names
    QStringList selected; // selected list items' names
    // Interfaces of List-role objects. They are read after the walk, while the same screen is
    // still shown.
    QList<QAccessibleInterface *> lists;
};

// A focused list's current item reports the focus with it: that counts as one.
void walk(QAccessibleInterface *iface, Walk &w, int depth = 0, bool inFocusedList = false)
{
    // Stops at null, invalid or invisible objects and skips their whole subtree, so widgets hidden
    // behind the current screen are not checked; depth 60 bounds the recursion.
    if (!iface || !iface->isValid() || iface->state().invisible || depth > 60)
        return;
    const QAccessible::State st = iface->state();
    // Trimmed, so a name of only spaces counts as missing.
    const QString name = iface->text(QAccessible::Name).trimmed();
    const QAccessible::Role role = iface->role();
    // Scroll bars are focusable but exempt from needing a name.
    if ((interactive(role) || st.focusable) && name.isEmpty() && role != QAccessible::ScrollBar) {
        const QObject *o = iface->object();
        w.unnamed << QStringLiteral("%1 (role %2)").arg(o ? QString::fromLatin1(o->metaObject()->className())
                                                          : QStringLiteral("item"))
                         .arg(int(role));
    }
    if (role == QAccessible::Heading)
        w.headings << name;
    // A link counts as unpressable when it has no action interface or that interface lacks the
    // press action.
    if (role == QAccessible::Link && (!iface->actionInterface()
                                      || !iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction())))
        w.unpressable << name;
    if (role == QAccessible::List)
        w.lists << iface;
    if (role == QAccessible::ListItem)
        w.items << name;
    if (role == QAccessible::ListItem && st.selected)
        w.selected << name;
    if (role == QAccessible::RadioButton && st.checked)
        w.checked << name;
    // A focused list's current row also reports focused. Rows directly under a focused List are
    // skipped, so a focused list view with a current row adds one entry, not two.
    if (st.focused && !(inFocusedList && role == QAccessible::ListItem))
        w.focused << name;
    for (int i = 0; i < iface->childCount(); ++i)
        walk(iface->child(i), w, depth + 1, st.focused && role == QAccessible::List);
}

void settle()
{
    // Six passes of the event loop, so events posted while earlier ones are handled also run
    // before the tree is read.
    for (int i = 0; i < 6; ++i)
        QCoreApplication::processEvents();
}

QString nameOf(QWidget *w)
{
    // Dereferences the interface unchecked, so the widget must have one.
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

} // namespace

class TestAccessible : public QObject
{
    Q_OBJECT

private slots:
    // Turns accessibility on before any frame is built, since both tests read the tree through
    // QAccessible.
    void initTestCase() { QAccessible::setActive(true); }

    void everyScreen()
    {
        ShellFixture f;
        QVERIFY(f.ok());
        AppModel &m = f.model();
        // A garage vehicle, search text, year and make are set first so the picker, search and
        // garage screens have content to walk.
        GarageVehicle v;
        v.title = QStringLiteral("2002 Lincoln Navigator");
        v.vehicleID = 1;
        QVERIFY(GarageActions::add(v, *m.garage()));
        m.setSearchText(QStringLiteral("navigator"));
        m.setYear(2002);
        m.setMake(QStringLiteral("LINCOLN"));
        m.openVehicle(1, 2002);
        FakeHttp http;
        // Screens are registered with the model before the frame that shows them is built.
        registerEveryScreen(m, http);
        MainWindowFrame frame(m, NetStatus::shared());
        frame.resize(1440, 920);
        frame.show();
        frame.activateWindow();
        // The window must be active for focus to exist; the at-most-one-focused check below would
        // otherwise pass trivially.
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        // Two walks per screen. The whole frame is checked for names, pressable links and focus.
        // Only the screen view is checked for headings and screen-specific rules, so a sidebar
        // heading cannot satisfy them.
        for (Screen screen : Screen::allCases()) {
            m.setScreen(screen);
            settle();
            Walk all;
            walk(QAccessible::queryAccessibleInterface(&frame), all);
            QVERIFY2(all.unnamed.isEmpty(), qPrintable(screen.id() + QStringLiteral(": ") + all.unnamed.join(QStringLiteral(", "))));
            QVERIFY2(all.unpressable.isEmpty(), qPrintable(all.unpressable.join(QStringLiteral(", "))));
            // Zero focused objects is allowed; more than one fails and lists their names.
            QVERIFY2(all.focused.size() <= 1, qPrintable(screen.id() + QStringLiteral(": ") + all.focused.join(QStringLiteral(", "))));
            Walk page;
            walk(QAccessible::queryAccessibleInterface(frame.content()->screenView()), page);
            QVERIFY2(!page.headings.isEmpty(), qPrintable(screen.id()));
            if (screen == Screen::Codes) {
                // One level chip chosen; each code row says how serious it is.
                QCOMPARE(page.checked.size(), 1);
                QVERIFY(!page.items.isEmpty());
                for (const QString &item : std::as_const(page.items)) {
                    QVERIFY2(item.endsWith(QStringLiteral(", Drive")) || item.endsWith(QStringLiteral(", Drive soon"))
                                 || item.endsWith(QStringLiteral(", Stop")),
                             qPrintable(item));
                }
            }
            if (screen == Screen::Guides) {
                // The guide in the pane is the selected row; the list's
                // current row is not focused once the focus has left it.
                QCOMPARE(page.selected.size(), 1);
                // The guides view's list is focused, then left with Tab. Its current index stays
                // valid, but the walk after must not count that row as a second focus.
                auto *list = frame.content()->screenView()->findChild<QListView *>();
                QVERIFY(list);
                list->setFocus();
                settle();
                QVERIFY(list->currentIndex().isValid());
                QTest::keyClick(list, Qt::Key_Tab);
                settle();
                Walk after;
                walk(QAccessible::queryAccessibleInterface(&frame), after);
                QVERIFY2(after.focused.size() <= 1, qPrintable(after.focused.join(QStringLiteral(", "))));
            }
            if (screen == Screen::Home) {
                // Year, Make, Model: lists whose chosen rows are selected.
                QCOMPARE(page.lists.size(), 3);
                QStringList chosen;
                for (QAccessibleInterface *list : std::as_const(page.lists)) {
                    for (int i = 0; i < list->childCount(); ++i) {
                        QAccessibleInterface *row = list->child(i);
                        if (row->role() == QAccessible::ListItem && row->state().selected)
                            chosen << row->text(QAccessible::Name);
                        QVERIFY(row->role() != QAccessible::ListItem || row->state().selectable);
                    }
                }
                QCOMPARE(chosen, (QStringList{QStringLiteral("2002"), QStringLiteral("Lincoln")}));
            }
        }
    }

    // Bulletin buttons and chart rows say which record they are of; adding and
    // saving in My Garage and exporting it are announced; a saved code's row
    // says how serious the code is; the VIN field describes what is wrong.
    void heardWhatHappened()
    {
        ShellFixture f;
        QVERIFY(f.ok());
        AppModel &m = f.model();
        // Vehicle 9101 in 2002 is the fixture record the announcements below call 2002 Alder
        // Ridgeback.
        m.setCurrentVehicle(9101);
        m.setCurrentYear(2002);
        m.setScreen(Screen::Vehicle);
        FakeHttp http;
        registerEveryScreen(m, http);
        MainWindowFrame frame(m, NetStatus::shared());
        frame.resize(1440, 920);
        frame.show();
        // Only exposure is awaited here; this test reads names and announcements, not the focus.
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        settle();
        // What the window's notification says (it shows anew with each announcement).
        const auto heard = [&frame] {
            // The announcer is found by its object name. While hidden it counts as silent and
            // yields an empty string.
            auto *out = frame.findChild<QWidget *>(QLatin1String(KVAccessible::announcerName));
            return out && out->isVisible() ? nameOf(out) : QString();
        };
        const auto named = [&frame](const char *objectName) {
            return frame.content()->screenView()->findChildren<QAbstractButton *>(QLatin1String(objectName));
        };
        // Retries until the bulletin buttons exist. Each button's name must begin with its visible
        // text followed by ": bulletin ".
        QTRY_VERIFY(!named("openTSB").isEmpty());
        for (QAbstractButton *b : named("openTSB"))
            QVERIFY2(nameOf(b).startsWith(b->text() + QStringLiteral(": bulletin ")), qPrintable(nameOf(b)));
        QVERIFY(!named("area").isEmpty());
        for (QAbstractButton *b : named("area"))
            QVERIFY2(nameOf(b).contains(QStringLiteral("% of this vehicle's complaints")), qPrintable(nameOf(b)));

        auto *header = frame.content()->screenView()->findChild<VehicleHeader *>();
        QVERIFY(header);
        // Adding the current vehicle is announced with its title.
        header->garageButton()->click();
        QCOMPARE(heard(), QStringLiteral("Added 2002 Alder Ridgeback to My Garage"));

        m.setScreen(Screen::Garage);
        settle();
        auto *body = frame.content()->screenView()->findChild<GarageBody *>();
        QVERIFY(body);
        GarageCodePanel *codes = body->codePanel();
        // Typed in lower case; the saved code and its announcement are upper case.
        codes->codeField()->setText(QStringLiteral("p0171"));
        codes->addButton()->click();
        settle();
        QCOMPARE(heard(), QStringLiteral("Saved P0171 to 2002 Alder Ridgeback"));
        QCOMPARE(codes->rows().size(), 1);
        // The row's name joins code, description and severity, with the same severity wording the
        // Codes screen check accepts.
        QCOMPARE(nameOf(codes->rows().at(0)->findChild<QWidget *>(QStringLiteral("openCode"))),
                 QStringLiteral("P0171, System too lean (bank 1), Drive"));
        QCOMPARE(nameOf(codes->rows().at(0)->findChild<QWidget *>(QStringLiteral("removeCode"))),
                 QStringLiteral("Remove P0171"));

        GarageServicePanel *log = body->servicePanel();
        QTest::keyClicks(log->titleField(), QStringLiteral("Oil change"));
        log->addButton()->click();
        // The service entry is announced by the title typed into the log's field.
        QCOMPARE(heard(), QStringLiteral("Added the service entry Oil change"));

        GarageCard *card = body->card();
        QTest::keyClicks(card->nickname(), QStringLiteral("Big"));
        card->saveButton()->click();
        // After saving, the nickname appears in parentheses after the vehicle title.
        QCOMPARE(heard(), QStringLiteral("Saved the changes to 2002 Alder Ridgeback (Big)"));
        QTest::keyClicks(card->vin(), QStringLiteral("1G1FP87S0KL10000O"));
        // For a VIN the card warns about, the field's accessible description must equal the card's
        // warning text.
        QCOMPARE(QAccessible::queryAccessibleInterface(card->vin())->text(QAccessible::Description),
                 card->vinWarning());

        QTemporaryDir out;
        // Replaces the folder dialog with a function returning the temporary directory, so export
        // runs without a dialog. The directory must outlive the click.
        GarageDialogs::chooseFolder = [&](QWidget *) { return std::optional<QString>(out.path()); };
        body->exportButton()->click();
        // The export announcement must match the note text the body produces.
        QCOMPARE(heard(), body->exportNoteText());
    }
};

QTEST_MAIN(TestAccessible)
#include "test_accessible.moc"
