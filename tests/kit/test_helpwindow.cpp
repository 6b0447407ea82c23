// The help viewer and window, the Help and application menu groups, and the
// About window.

#include "kit/kvaboutview.h"
#include "kit/kvaboutwindow.h"
#include "kit/kvhelptopicrow.h"
#include "kit/kvhelpwindow.h"
#include "kit/kvliccredit.h"
#include "kit/kvrnappmenu.h"
#include "kit/kvrnhelp.h"
#include "kit/kvrnhelpmenu.h"
#include "kit/kvrnhelppick.h"
#include "kit/kvrnhelpviewer.h"
#include "kit/kvrnkit.h"
#include "kit/kvrnkithost.h"
#include "kit/kvscale.h"
#include "kit/kvsearchfield.h"
#include "platform/opener.h"
#include "platform/prefs.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The three application topics installed in initTestCase. The viewer and menus also list topics
// such as "look" and "about" after these in KVRNHelp::allTopics, so indexes into allTopics begin
// with these three in this order. The first body exercises the block parser: heading, paragraph,
// blank line and bullets.
const KVRNHelpTopics appTopics = {
    {QStringLiteral("start"), QStringLiteral("Getting started"),
     QStringLiteral("## First steps\nPick a year.\n\n\u2022 Then a make\n\u2022 Then a model"), {}},
    {QStringLiteral("codes"), QStringLiteral("Trouble codes"), QStringLiteral("Look up any code & its meaning."),
     {QStringLiteral("obd")}},
    {QStringLiteral("sizes"), QStringLiteral("Tyre sizes"), QStringLiteral("Reading the size on a tyre."), {}},
};

// Titles of the rows the viewer currently lists, in list order; used to see which topics a query
// leaves.
QStringList rowTitles(const KVRNHelpViewer &v)
{
    QStringList out;
    for (const KVHelpTopicRow *r : v.rows())
        out.append(r->title());
    return out;
}

// IDs of rows marked current. One entry means the page and list agree; none means the shown topic
// is filtered out of the list.
QStringList currentRows(const KVRNHelpViewer &v)
{
    QStringList out;
    for (const KVHelpTopicRow *r : v.rows()) {
        if (r->isCurrent())
            out.append(r->topicID());
    }
    return out;
}

// First action whose text matches exactly, or nullptr. Menu texts keep their doubled ampersands,
// so callers pass the text as stored.
QAction *actionTitled(const QMenu &menu, const QString &text)
{
    for (QAction *a : menu.actions()) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}

} // namespace

// The slots run in declaration order against one shared kit install, so later tests see the help
// window, its stored geometry and the viewer earlier ones left. Tests that change topics or zoom
// set them back at their end.
class TestHelpWindow : public QObject
{
    Q_OBJECT

private slots:
    // Prefs are pointed at the temporary directory before anything else runs, so the help window
    // geometry stored later goes there. The Opener hook records each URL in m_opened instead of
    // opening it; the menu tests compare it with the credit URL.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Prefs::shared().useFile(m_dir.filePath(QStringLiteral("prefs.ini")));
        KVRNKit::install(QStringLiteral("Test & App"), appTopics);
        KVHelpWindow::installOpener();
        Opener::setOpen([this](const QUrl &url) { m_opened.append(url); });
    }

    void pickRule()
    {
        // all begins start, codes, sizes, so someResults is sizes then codes. With no click and no
        // initial topic, its first entry, sizes, is current.
        const KVRNHelpTopics all = KVRNHelp::allTopics();
        const KVRNHelpTopics someResults = {all[2], all[1]};
        // Nothing wanted: the first result.
        QCOMPARE(KVRNHelpPick::current(all, someResults, {}, {})->id, QStringLiteral("sizes"));
        // The initial topic wins over the results, also when they leave it out.
        QCOMPARE(KVRNHelpPick::current(all, someResults, {}, QStringLiteral("start"))->id, QStringLiteral("start"));
        // A clicked topic wins over the initial one.
        QCOMPARE(KVRNHelpPick::current(all, someResults, QStringLiteral("look"), QStringLiteral("start"))->id,
                 QStringLiteral("look"));
        // An id no topic has falls back to the first result; no results: nothing.
        QCOMPARE(KVRNHelpPick::current(all, someResults, {}, QStringLiteral("gone"))->id, QStringLiteral("sizes"));
        // With no results and an unknown initial id nothing is current. A known initial id like
        // codes is still picked, though no result list holds it.
        QVERIFY(!KVRNHelpPick::current(all, {}, {}, QStringLiteral("gone")));
        QCOMPARE(KVRNHelpPick::current(all, {}, {}, QStringLiteral("codes"))->id, QStringLiteral("codes"));
        // The query is wrapped in quotes as typed, and its own quotes are left as they are.
        QCOMPARE(KVRNHelpPick::nothingFound(QStringLiteral("brake \"pads\"")),
                 QStringLiteral("Nothing found for \"brake \"pads\"\"."));
    }

    void blocks()
    {
        // The returned widgets are deleted here with qDeleteAll, so the caller owns them.
        QList<QWidget *> list = KVRNHelpViewer::blocks(appTopics[0].body);
        QCOMPARE(list.size(), 4); // heading, paragraph, two bullets; the blank line adds nothing
        auto *heading = qobject_cast<QLabel *>(list[0]);
        QVERIFY(heading);
        QCOMPARE(heading->text(), QStringLiteral("First steps"));
        QCOMPARE(heading->textFormat(), Qt::PlainText);
        // theme() returns a callable, invoked here to get the current theme; the heading takes the
        // readable form of its accent colour.
        const KVKitTheme theme = KVRNKitHost::theme()();
        QCOMPARE(heading->palette().color(QPalette::WindowText), theme.readable(theme.accent));
        // list[2] is the first bullet: a row holding the bullet mark and its text as two separate
        // labels.
        const QList<QLabel *> bullet = list[2]->findChildren<QLabel *>();
        QCOMPARE(bullet.size(), 2);
        QCOMPARE(bullet[0]->text(), QStringLiteral("\u2022"));
        QCOMPARE(bullet[1]->text(), QStringLiteral("Then a make"));
        qDeleteAll(list);

        // A body of only a newline yields no blocks at all.
        QVERIFY(KVRNHelpViewer::blocks(QStringLiteral("\n")).isEmpty());
        // Markup and asterisks stay literal. The block is a plain-text label, so neither HTML nor
        // emphasis is rendered.
        list = KVRNHelpViewer::blocks(QStringLiteral("<b>*bold*</b>"));
        QCOMPARE(qobject_cast<QLabel *>(list[0])->text(), QStringLiteral("<b>*bold*</b>"));
        QCOMPARE(qobject_cast<QLabel *>(list[0])->textFormat(), Qt::PlainText);
        qDeleteAll(list);
    }

    void viewerFollowsSearch()
    {
        KVRNHelpViewer v;
        // With an empty query every topic is listed, so the count matches allTopics, and the
        // first, start, is shown.
        QCOMPARE(rowTitles(v).size(), KVRNHelp::allTopics().size());
        QCOMPARE(v.currentTopic()->id, QStringLiteral("start"));
        QCOMPARE(v.pageTitle()->text(), QStringLiteral("Getting started"));
        QCOMPARE(currentRows(v), QStringList{QStringLiteral("start")});
        // A KVLicCredit is part of the scrolled page content.
        QVERIFY(v.pageScroll()->widget()->findChild<KVLicCredit *>());

        // Typing in the field filters the list; with nothing chosen the page follows.
        v.searchField()->setText(QStringLiteral("size"));
        // Setting the search field's text updates the viewer's query at once, without a call to
        // setQuery.
        QCOMPARE(v.query(), QStringLiteral("size"));
        QCOMPARE(rowTitles(v), QStringList({"Tyre sizes", "Themes and interface zoom"}));
        // There is neither a clicked nor an initial topic, so the first result, sizes, becomes
        // current.
        QCOMPARE(v.currentTopic()->id, QStringLiteral("sizes"));
        QVERIFY(!v.nothingFoundLabel());

        // A query that matches nothing empties the list and shows the nothing-found label as plain
        // text. It also leaves no current topic, so pageTitle returns null.
        v.setQuery(QStringLiteral("xyzzy"));
        QVERIFY(v.rows().isEmpty());
        QVERIFY(v.nothingFoundLabel());
        QCOMPARE(v.nothingFoundLabel()->text(), QStringLiteral("Nothing found for \"xyzzy\"."));
        QCOMPARE(v.nothingFoundLabel()->textFormat(), Qt::PlainText);
        QVERIFY(!v.currentTopic());
        QVERIFY(!v.pageTitle());
    }

    void pageTextTakesItsOwnHeight()
    {
        // Wrapped lines sit 10 points apart: no label is given more height than its text needs.
        KVRNHelpViewer v(QStringLiteral("look"));
        // WA_DontShowOnScreen lets the viewer lay out at 860 by 600 without a visible window. The
        // short wait lets deferred layout finish before heights are read.
        v.setAttribute(Qt::WA_DontShowOnScreen);
        v.resize(860, 600);
        v.show();
        QTest::qWait(100);
        QWidget *page = v.pageScroll()->widget();
        const QList<QLabel *> labels = page->findChildren<QLabel *>();
        QVERIFY(labels.size() > 5);
        // Only word-wrapped labels are checked, since for them heightForWidth gives the height
        // their text needs at the current width.
        for (const QLabel *l : labels) {
            if (l->wordWrap())
                QCOMPARE(l->height(), l->heightForWidth(l->width()));
        }
    }

    // At 200% in a window the screen holds, the list gives way and the page
    // shows its text whole, the credit line included.
    void narrowPageFitsItsView()
    {
        // The factor is reset only after the inner scope ends, so the viewer is destroyed while
        // still at 200%.
        KVScale::shared().setFactor(2.0);
        {
            KVRNHelpViewer v(QStringLiteral("look"));
            v.setAttribute(Qt::WA_DontShowOnScreen);
            v.resize(845, 600);
            v.show();
            QTest::qWait(100);
            // The page stays over 300 pixels wide. Its widget must end no wider than the viewport,
            // so nothing is cut off at the side. QTRY waits for the layout to settle.
            QVERIFY(v.pageScroll()->width() > 300);
            QTRY_VERIFY(v.pageScroll()->widget()->width() <= v.pageScroll()->viewport()->width());
        }
        KVScale::shared().setFactor(1.0);
    }

    void clickedTopicStaysOnThePage()
    {
        KVRNHelpViewer v;
        // With an empty query the rows follow allTopics order, so index 1 is codes.
        KVHelpTopicRow *codes = v.rows().at(1);
        QCOMPARE(codes->topicID(), QStringLiteral("codes"));
        QTest::mouseClick(codes, Qt::LeftButton);
        // The click records the topic as selected, and that is what keeps it on the page below.
        QCOMPARE(v.selected(), std::optional<QString>(QStringLiteral("codes")));
        QCOMPARE(v.pageTitle()->text(), QStringLiteral("Trouble codes"));
        QCOMPARE(currentRows(v), QStringList{QStringLiteral("codes")});

        // "theme" does not list codes. The page still shows codes, but no listed row is marked
        // current.
        v.setQuery(QStringLiteral("theme"));
        QCOMPARE(v.currentTopic()->id, QStringLiteral("codes"));
        QVERIFY(currentRows(v).isEmpty());
        // Even with no results, the selected topic's page stays instead of giving way to the
        // nothing-found state.
        v.setQuery(QStringLiteral("xyzzy"));
        QCOMPARE(v.pageTitle()->text(), QStringLiteral("Trouble codes"));
    }

    void keyboardChoiceKeepsFocus()
    {
        // Choosing a topic with the keyboard leaves the focus on its row, so
        // the user can go on moving through the list.
        KVRNHelpViewer v;
        v.show();
        // The window must be active, or setFocus and the key press would not reach the row.
        QApplication::setActiveWindow(&v);
        QVERIFY(QTest::qWaitForWindowActive(&v));
        KVHelpTopicRow *codes = v.rows().at(1);
        codes->setFocus(Qt::TabFocusReason);
        QTest::keyClick(codes, Qt::Key_Space);
        // Flushes objects queued with deleteLater, so anything the choice queued for deletion is
        // gone before the focus is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(v.currentTopic()->id, QStringLiteral("codes"));
        QCOMPARE(currentRows(v), QStringList{QStringLiteral("codes")});
        // The focused widget must be the row for codes, marked current, not just any row.
        auto *focused = qobject_cast<KVHelpTopicRow *>(QApplication::focusWidget());
        QVERIFY(focused);
        QCOMPARE(focused->topicID(), QStringLiteral("codes"));
        QVERIFY(focused->isCurrent());
    }

    void initialTopicKeptWhileTyping()
    {
        KVRNHelpViewer v(QStringLiteral("look"));
        // An initial topic the list leaves out still stays current while the query narrows the
        // list to Tyre sizes.
        QCOMPARE(v.currentTopic()->id, QStringLiteral("look"));
        v.setQuery(QStringLiteral("tyre"));
        QCOMPARE(rowTitles(v), QStringList{QStringLiteral("Tyre sizes")});
        QCOMPARE(v.currentTopic()->id, QStringLiteral("look"));

        // An unknown initial id falls back to the first result, which with an empty query is
        // start.
        KVRNHelpViewer unknown(QStringLiteral("no-such-topic"));
        QCOMPARE(unknown.currentTopic()->id, QStringLiteral("start"));
    }

    void helpWindowIsReused()
    {
        // With no topic given, the help opens on start.
        KVRNHelp::show(std::nullopt);
        QWidget *w = KVHelpWindow::window();
        QVERIFY(w);
        // The title is the installed application name with Help appended. The ampersand is single
        // here, since a window title is not a menu text.
        QCOMPARE(w->windowTitle(), QStringLiteral("Test & App Help"));
        QVERIFY(w->isVisible());
        // A screen reader meets a window, named by its title.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        QCOMPARE(iface->role(), QAccessible::Window);
        QCOMPARE(iface->text(QAccessible::Name), w->windowTitle());
        // After the next show call, first is only compared by address.
        KVRNHelpViewer *first = KVHelpWindow::viewer();
        QCOMPARE(first->currentTopic()->id, QStringLiteral("start"));
        first->setQuery(QStringLiteral("tyre"));

        // Opening a topic while open: same window, fresh viewer, empty search.
        KVHelpWindow::show(QStringLiteral("look"));
        // The window is the same one, and the search typed into the first viewer does not carry
        // over.
        QCOMPARE(KVHelpWindow::window(), w);
        KVRNHelpViewer *second = KVHelpWindow::viewer();
        QVERIFY(second != first);
        QCOMPARE(second->query(), QString());
        QCOMPARE(second->searchField()->text(), QString());
        QCOMPARE(second->currentTopic()->id, QStringLiteral("look"));
        QCOMPARE(currentRows(*second), QStringList{QStringLiteral("look")});

        // Closing only hides; its geometry is kept for the next run.
        w->resize(900, 640);
        w->close();
        QVERIFY(!w->isVisible());
        // Prefs here is the temporary file set in initTestCase, so this check never touches the
        // user's settings.
        QVERIFY(Prefs::shared().contains(KVHelpWindow::geometryKey()));
        KVRNHelp::show(QStringLiteral("codes"));
        QCOMPARE(KVHelpWindow::window(), w);
        QVERIFY(w->isVisible());
        // The 900 by 640 set before closing comes back on reopening.
        QCOMPARE(w->size(), QSize(900, 640));
    }

    void reopenedHelpTakesTheKeyboard()
    {
        // Opening another topic while the help window is the active window
        // puts the keyboard in the new viewer's search field.
        KVRNHelp::show(std::nullopt);
        QWidget *w = KVHelpWindow::window();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Focus starts in the old viewer's search field, and the next show replaces that viewer.
        KVHelpWindow::viewer()->searchField()->lineEdit()->setFocus();
        KVRNHelp::show(QStringLiteral("look"));
        // Lets the old viewer's deferred deletion run before the focus widget is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(QApplication::focusWidget(), KVHelpWindow::viewer()->searchField()->lineEdit());
        // Typing into the focused widget reaches the new viewer's query, which shows the focus is
        // live.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("tyre"));
        QCOMPARE(KVHelpWindow::viewer()->query(), QStringLiteral("tyre"));
    }

    // A topic opened far down the list is scrolled into view, its long title
    // keeps within its row, and Escape or Ctrl+W close the help and About
    // windows.
    void helpByKeyboard()
    {
        KVRNHelpTopics topics;
        // Forty filler topics push the long one down to row 40, below what the list shows at
        // first.
        for (int i = 0; i < 40; ++i)
            topics.append({QStringLiteral("t%1").arg(i), QStringLiteral("Topic %1").arg(i), QStringLiteral("Body."), {}});
        topics.append({QStringLiteral("long"),
                       QStringLiteral("A topic whose title is far too long to stay on one line of the list"),
                       QStringLiteral("Body."), {}});
        KVRNHelp::setTopics(topics);
        // Puts the application topics back when the test returns, also on an early return from a
        // failed check.
        const auto restore = qScopeGuard([] { KVRNHelp::setTopics(appTopics); });
        KVRNHelp::show(QStringLiteral("long"));
        QWidget *w = KVHelpWindow::window();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        // With an empty query the rows follow the topic list, so index 40 is the long topic.
        KVHelpTopicRow *row = KVHelpWindow::viewer()->rows().at(40);
        QCOMPARE(row->topicID(), QStringLiteral("long"));
        QVERIFY(row->isCurrent());
        // QTRY waits until the list has scrolled far enough that part of the row is visible.
        QTRY_VERIFY(!row->visibleRegion().isEmpty());
        QVERIFY(row->heightForWidth(row->width()) > row->sizeHint().height()); // it wraps
        // The row is at least as tall as its wrapped title needs, so no line is clipped.
        QVERIFY(row->height() >= row->heightForWidth(row->width()));

        // Escape goes to whatever widget holds the focus in the help window, and it hides the
        // window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        KVRNHelp::show(QStringLiteral("start"));
    }

    void helpMenu()
    {
        QMenu menu;
        KVRNHelpMenu::fill(&menu);
        const QList<QAction *> items = menu.actions();
        // The ampersand is doubled because QAction treats a single & as a mnemonic marker. Ctrl+?
        // is the help shortcut.
        QCOMPARE(items[0]->text(), QStringLiteral("Test && App Help"));
        QCOMPARE(items[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+?")));
        QVERIFY(items[1]->isSeparator());
        // The items run: help item, separator, one item per topic in allTopics order, separator,
        // website link. topicIDs reads the topic items in that order.
        QCOMPARE(KVRNHelpMenu::topicIDs(&menu), QStringList({"start", "codes", "sizes", "look", "about"}));
        QVERIFY(items[items.size() - 2]->isSeparator());
        QCOMPARE(items.last()->text(), QStringLiteral("Brackenfold Website"));

        // A topic item opens help on that topic.
        actionTitled(menu, QStringLiteral("Tyre sizes"))->trigger();
        QCOMPARE(KVHelpWindow::viewer()->currentTopic()->id, QStringLiteral("sizes"));
        items[0]->trigger();
        QCOMPARE(KVHelpWindow::viewer()->currentTopic()->id, QStringLiteral("start"));

        // Cleared first so that only this trigger's URL is compared. The website item goes through
        // Opener, which initTestCase redirected into m_opened.
        m_opened.clear();
        items.last()->trigger();
        QCOMPARE(m_opened, QList<QUrl>{KVRNKitHost::creditURL()});

        // An application topic "about" replaces the kit's: one About item, in its place.
        KVRNHelp::setTopics({appTopics[0], {QStringLiteral("about"), QStringLiteral("Our story"), QString(), {}}});
        // aboutToShow is emitted by hand in place of opening the menu; the menu then lists the new
        // topics.
        emit menu.aboutToShow();
        // The application's about sits second, where its topic list puts it, and look follows it.
        // No second About item appears.
        QCOMPARE(KVRNHelpMenu::topicIDs(&menu), QStringList({"start", "about", "look"}));
        KVRNHelp::setTopics(appTopics);
    }

    void versionLine()
    {
        // An empty version gives 1.0. A build, kept as text with any leading zeros, follows in
        // parentheses only when it is not empty.
        QCOMPARE(KVRNAbout::versionLine({}, {}), QStringLiteral("Version 1.0"));
        QCOMPARE(KVRNAbout::versionLine({}, QStringLiteral("42")), QStringLiteral("Version 1.0 (42)"));
        QCOMPARE(KVRNAbout::versionLine(QStringLiteral("2.3.1"), QStringLiteral("0042")),
                 QStringLiteral("Version 2.3.1 (0042)"));
        QCOMPARE(KVRNAbout::versionLine(QStringLiteral("2.3.1"), {}), QStringLiteral("Version 2.3.1"));
    }

    void aboutWindow()
    {
        // Sets the version that the About window's second line reads.
        QCoreApplication::setApplicationVersion(QStringLiteral("1.4"));
        // "<one>" checks that extra lines are shown as plain text, not as markup.
        KVRNAbout::setExtraLines({QStringLiteral("Line <one>"), QStringLiteral("Line two")});
        QMenu menu;
        KVRNAppMenu::fill(&menu);
        // The application menu holds just the About item and the website link.
        QCOMPARE(menu.actions().size(), 2);
        QCOMPARE(menu.actions()[0]->text(), QStringLiteral("About Test && App"));
        QCOMPARE(menu.actions()[1]->text(), QStringLiteral("Brackenfold Website"));

        menu.actions()[0]->trigger();
        QWidget *w = KVRNAbout::window();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("About Test & App"));
        // At zoom 1 the About window is 440 by 380, and the zoom check below returns it to this
        // size.
        QCOMPARE(w->size(), QSize(440, 380));
        auto *view = w->findChild<KVRNAboutView *>();
        QVERIFY(view);
        // The order is: name, version, the extra lines, the by-line, and the host part of the
        // credit URL.
        QCOMPARE(view->texts(), QStringList({"Test & App", "Version 1.4", "Line <one>", "Line two",
                                             "by Brackenfold (KVRN)", KVRNKitHost::creditURL().host()}));
        for (const QLabel *l : view->findChildren<QLabel *>())
            QCOMPARE(l->textFormat(), Qt::PlainText);

        // Again, and after closing: the same one window.
        KVRNAbout::show();
        QCOMPARE(KVRNAbout::window(), w);
        w->close();
        KVRNAbout::show();
        QCOMPARE(KVRNAbout::window(), w);
        QVERIFY(w->isVisible());

        m_opened.clear();
        // The website item only calls Opener. The help viewer is still on start, as helpMenu left
        // it.
        menu.actions()[1]->trigger();
        QCOMPARE(m_opened, QList<QUrl>{KVRNKitHost::creditURL()});
        QCOMPARE(KVHelpWindow::viewer()->currentTopic()->id, QStringLiteral("start")); // the link opened no help

        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Ctrl+W hides the About window, just as Escape hides the help window.
        QTest::keyClick(w, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!w->isVisible());

        // At a zoom larger than the screen holds, the window stays within it.
        KVScale::shared().setFactor(2.0);
        // At 200% the 440 by 380 window would need 880 by 760, so the window is held to the
        // available screen area.
        KVRNAbout::show();
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        QVERIFY(w->width() <= screen.width() && w->height() <= screen.height());
        // ...and its content keeps its least size, to be scrolled rather than cut.
        const QWidget *content = w->findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly)->widget();
        QTRY_VERIFY(content->width() >= content->minimumSizeHint().width()
                    && content->height() >= content->minimumSizeHint().height());
        KVScale::shared().setFactor(1.0);
        // Back at 100% the window returns to 440 by 380.
        QCOMPARE(w->size(), QSize(440, 380));
        w->close();
    }

private:
    // Temporary directory holding the prefs file; it must outlive every test.
    QTemporaryDir m_dir;
    // URLs passed to Opener, recorded by the hook set in initTestCase.
    QList<QUrl> m_opened;
};

QTEST_MAIN(TestHelpWindow)
#include "test_helpwindow.moc"
