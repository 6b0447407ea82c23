/*
 * Checks the kit's small views on screen: chrome button sizes, zoom, hit shape, colours and drop
 * shadow, the panel's fill and margins, the search field's clear button, colours, focus rim and
 * prompt contrast, popup notes, the window backdrop, the symbol button, keyboard scrolling of
 * panes, and focus kept in a window-modal sheet. Most tests lay widgets out off screen with shot
 * and read pixels from grabbed or rendered images. Zoom factor and current theme are process-wide
 * and several tests change them. cleanup restores both after every test, so each test starts at
 * 100% and the same theme.
 */
#include "kit/kvaccessible.h"
#include "kit/kvchromebutton.h"
#include "kit/kvdropshadow.h"
#include "kit/kvfocusring.h"
#include "kit/kvfont.h"
#include "kit/kvkittheme.h"
#include "kit/kvnote.h"
#include "kit/kvpanel.h"
#include "kit/kvrntheme.h"
#include "kit/kvrnthemes.h"
#include "kit/kvscale.h"
#include "kit/kvscrollarea.h"
#include "kit/kvsearchfield.h"
#include "kit/kvsheetfocus.h"
#include "kit/kvsymbolbutton.h"
#include "kit/kvwindowbackground.h"
#include "platform/prefs.h"
#include "support/repaintcheck.h"

#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Lays the widget out without a window on screen, at the given size or, with the invalid default,
// at whatever size show() gives it. It lets pending events run so the widget is polished and
// sized, then returns it as painted, window background included.
QImage shot(QWidget *w, QSize size = {})
{
    w->setAttribute(Qt::WA_DontShowOnScreen);
    if (size.isValid())
        w->resize(size);
    w->show();
    QApplication::processEvents();
    return w->grab().toImage();
}

// The widget alone on a transparent image (no window background).
QImage bare(QWidget *w)
{
    // Renders only the widget and its children, without DrawWindowBackground, onto a cleared
    // image. Pixels the widget does not paint keep alpha 0, which the corner checks rely on.
    QImage img(w->size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    w->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

} // namespace

// m_dir holds the prefs file for the whole run, set in initTestCase.
class TestViews : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase() { Prefs::shared().useFile(m_dir.filePath(QStringLiteral("prefs.ini"))); }
    // Runs after every test, also after a failed one, so zoom and theme never leak into the next.
    void cleanup()
    {
        KVScale::shared().setFactor(1.0);
        KVRNThemes::setCurrentID(QStringLiteral("cobalt-gunmetal"));
    }

    void chromeButtonSizes_data()
    {
        // Each row gives the mode's font size in points and its horizontal and vertical padding.
        QTest::addColumn<bool>("compact");
        QTest::addColumn<double>("font");
        QTest::addColumn<double>("padX");
        QTest::addColumn<double>("padY");
        QTest::newRow("regular") << false << 12.5 << 16.0 << 8.0;
        QTest::newRow("compact") << true << 11.0 << 12.0 << 5.0;
    }

    void chromeButtonSizes()
    {
        QFETCH(bool, compact);
        QFETCH(double, font);
        QFETCH(double, padX);
        QFETCH(double, padY);
        // Plain and prominent buttons must measure the same.
        for (bool prominent : {false, true}) {
            KVChromeButton b(QStringLiteral("Search"), prominent, compact);
            const QFontMetricsF fm(KVFont::rounded(font, QFont::Bold));
            // The expected size is the text plus padding on both sides, rounded up. Regular:
            // height = ceil(font height + 16), width = ceil(advance + 32).
            QCOMPARE(b.sizeHint().height(), int(std::ceil(fm.height() + 2 * padY)));
            QCOMPARE(b.sizeHint().width(), int(std::ceil(fm.horizontalAdvance(QStringLiteral("Search")) + 2 * padX)));
            QCOMPARE(b.prominent(), prominent);
            // Asked again after a change, it measures anew.
            b.setText(QStringLiteral("Search all"));
            QCOMPARE(b.sizeHint().width(), int(std::ceil(fm.horizontalAdvance(QStringLiteral("Search all")) + 2 * padX)));
            // Toggling compact must give the same size hint as a button built in that mode.
            b.setCompact(!compact);
            QCOMPARE(b.sizeHint(), KVChromeButton(QStringLiteral("Search all"), prominent, !compact).sizeHint());
        }
    }

    void chromeButtonScalesWithZoom()
    {
        KVChromeButton b(QStringLiteral("Open"));
        const QSize one = b.sizeHint();
        KVScale::shared().setFactor(2.0);
        // The same button is asked again after the factor changes. It measures at the new zoom
        // without being rebuilt.
        const QSize two = b.sizeHint();
        // Text does not scale exactly: the font engine rounds sizes to whole pixels.
        QVERIFY(std::abs(two.height() - 2 * one.height()) <= 2);
        // The width may be off by up to a tenth of the width at 100%.
        QVERIFY(std::abs(two.width() - 2 * one.width()) <= one.width() / 10);
    }

    // The whole capsule takes clicks, the padding too, its cut corners not.
    void chromeButtonHitShape()
    {
        QWidget host;
        auto *b = new KVChromeButton(QStringLiteral("Go"), &host);
        b->move(20, 20);
        // shot gives the button its final geometry in the host before the clicks.
        shot(&host, QSize(200, 100));
        QSignalSpy clicked(b, &QAbstractButton::clicked);
        // (width/2, 2) lies in the top padding at mid width, inside the capsule.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() / 2, 2));
        QCOMPARE(clicked.count(), 1);
        // (height/2, height/2) is the centre of the rounded left end, so it is inside.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->height() / 2, b->height() / 2));
        QCOMPARE(clicked.count(), 2);
        // (1, 1) lies outside the curve of the left end, so no click is counted.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(1, 1));
        QCOMPARE(clicked.count(), 2);
    }

    // Prominent takes the accent, the plain grey fill stays in every theme.
    void chromeButtonColours()
    {
        QWidget host;
        // Blank labels, so the centre pixel is fill and not a glyph.
        auto *plain = new KVChromeButton(QStringLiteral("   "), &host);
        auto *prominent = new KVChromeButton(QStringLiteral("   "), true, false, &host);
        plain->move(10, 10);
        prominent->move(10, 60);
        QImage img = shot(&host, QSize(120, 110));
        // Reads the host image at each button's centre.
        auto middle = [&img](QWidget *w) { return img.pixelColor(w->geometry().center()); };
        const QColor grey = middle(plain);
        const QColor blue = middle(prominent);
        QVERIFY(blue.blue() > blue.red() + 60);
        QVERIFY(std::abs(grey.red() - grey.blue()) < 6);

        // After the theme switch the plain fill is unchanged to the last channel, while prominent
        // turns clearly red.
        KVRNThemes::setCurrentID(QStringLiteral("candy-red-titanium"));
        plain->update();
        prominent->update();
        img = host.grab().toImage();
        QCOMPARE(middle(plain), grey);
        QVERIFY(middle(prominent).red() > middle(prominent).blue() + 60);
    }

    void buttonShadowFollowsTheButton()
    {
        QWidget host;
        auto *b = new KVChromeButton(QStringLiteral("Go"), &host);
        b->move(30, 30);
        shot(&host, QSize(200, 120));
        // The shadow is a separate widget in the owner's parent, not part of the button.
        KVDropShadow *shadow = host.findChild<KVDropShadow *>();
        QVERIFY(shadow);
        QCOMPARE(shadow->owner(), b);
        QVERIFY(shadow->isVisible());
        QVERIFY(shadow->geometry().contains(b->geometry()));
        QVERIFY(shadow->geometry().bottom() > b->geometry().bottom() + 2); // cast downwards
        // It is placed before the button among host's children, so it is painted beneath it. It is
        // transparent to the mouse, so it never takes the button's clicks.
        QCOMPARE(host.children().indexOf(shadow) < host.children().indexOf(b), true);
        QVERIFY(shadow->testAttribute(Qt::WA_TransparentForMouseEvents));

        // Moving, hiding and showing the button carry the shadow with it.
        b->move(60, 40);
        QVERIFY(shadow->geometry().contains(b->geometry()));
        b->hide();
        QVERIFY(!shadow->isVisible());
        b->show();
        QVERIFY(shadow->isVisible());
        // QPointer tracks the shadow without keeping it alive.
        QPointer<KVDropShadow> guard(shadow);
        delete b;
        // Deleting the owner hides the shadow at once. Flushing deferred deletions then removes
        // it, and the guard turns null.
        QVERIFY(!shadow->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
    }

    // A shadow made before the owner has a parent joins it when it gets one.
    void shadowJoinsALaterParent()
    {
        // Made without a parent; the layout then moves it into host.
        auto *b = new KVChromeButton(QStringLiteral("Later"));
        QWidget host;
        auto *box = new QVBoxLayout(&host);
        box->addWidget(b);
        shot(&host, QSize(200, 100));
        KVDropShadow *shadow = host.findChild<KVDropShadow *>();
        QVERIFY(shadow);
        QVERIFY(shadow->isVisible());
        QVERIFY(shadow->geometry().contains(b->geometry()));
    }

    void panelDefaults()
    {
        KVPanel panel;
        // Defaults: radius 20 and padding 12, and the padding sets the content margins.
        QCOMPARE(panel.radius(), 20.0);
        QCOMPARE(panel.padding(), 12.0);
        panel.setContent(new QLabel(QStringLiteral("x")));
        QCOMPARE(panel.contentLayout()->contentsMargins(), QMargins(12, 12, 12, 12));
        shot(&panel, QSize(200, 80));
        // Rendered bare, so the corner check sees the panel's own shape and not a background.
        const QImage img = bare(&panel);
        // Filled to the edge, the corner cut round.
        QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(img.pixel(100, 40)), 255);
        KVScale::shared().setFactor(1.5);
        // Margins scale with zoom: 12 at 1.5 gives 18.
        QCOMPARE(panel.contentLayout()->contentsMargins(), QMargins(18, 18, 18, 18));

        // With 0 as the first argument, the corner pixel at (0, 0) is opaque and no corner is cut.
        KVPanel square(0, 4);
        shot(&square, QSize(50, 50));
        const QImage sq = bare(&square);
        QCOMPARE(qAlpha(sq.pixel(0, 0)), 255);
    }

    void searchFieldClearButton()
    {
        KVSearchField field(QStringLiteral("Search help"));
        shot(&field, QSize(300, 40));
        QCOMPARE(field.prompt(), QStringLiteral("Search help"));
        QCOMPARE(field.lineEdit()->placeholderText(), QStringLiteral("Search help"));
        // The clear button shows only while there is text.
        QVERIFY(!field.clearButton()->isVisible());
        QCOMPARE(field.clearButton()->toolTip(), QStringLiteral("Clear search"));

        QSignalSpy changed(&field, &KVSearchField::textChanged);
        // Two typed spaces count as text; nothing trims them.
        QTest::keyClicks(field.lineEdit(), QStringLiteral("  "));
        QCOMPARE(field.text(), QStringLiteral("  "));
        QVERIFY(field.clearButton()->isVisible()); // blanks count as text

        // Clicking clear empties the field and emits textChanged with an empty string.
        // changed.last() is the latest emission.
        QTest::mouseClick(field.clearButton(), Qt::LeftButton);
        QCOMPARE(field.text(), QString());
        QCOMPARE(changed.last().first().toString(), QString());
        QVERIFY(!field.clearButton()->isVisible());

        // setText from code shows and hides the button and emits textChanged, just as typing does.
        field.setText(QStringLiteral("abc"));
        QVERIFY(field.clearButton()->isVisible());
        QCOMPARE(changed.last().first().toString(), QStringLiteral("abc"));
        field.setText(QString());
        QVERIFY(!field.clearButton()->isVisible());
    }

    void searchFieldFollowsTheme()
    {
        KVSearchField field(QStringLiteral("p"));
        shot(&field, QSize(300, 40));
        // The line edit's text colour under the starting theme.
        QCOMPARE(field.lineEdit()->palette().color(QPalette::Text), QColor(0xF2, 0xF5, 0xFA));
        KVRNThemes::setCurrentID(QStringLiteral("rose-gold"));
        // grab paints the field, after which the line edit's palette holds the new theme's colour.
        field.grab();
        QCOMPARE(field.lineEdit()->palette().color(QPalette::Text), QColor(0xFF, 0xF2, 0xF5));
    }

    // The rim shows the focus however the field got it (as the VIN and garage
    // fields do), and the prompt reads on the field's own dark fill.
    void searchFieldShowsFocusAndReadsItsPrompt()
    {
        QWidget host;
        auto *other = new QLineEdit(&host);
        auto *field = new KVSearchField(QStringLiteral("Search"), &host);
        field->setGeometry(10, 40, 260, 36);
        host.resize(300, 100);
        host.show();
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        other->setFocus();
        // A pixel one in from the left edge at mid height lies on the rim. It is scaled by
        // devicePixelRatio because the grabbed image is in device pixels.
        const QPoint edge(1, field->height() / 2);
        const auto rim = [&] { return field->grab().toImage().pixelColor(edge * field->devicePixelRatio()); };
        const QColor ring = KVFocusRing::color();
        // Two colours count as near when the summed difference of their three channels is below
        // 40.
        const auto near = [](const QColor &a, const QColor &b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 40;
        };
        QVERIFY(!near(rim(), ring));
        // Focus given by a mouse click must show the rim, and moving the focus to other removes
        // it.
        QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
        QVERIFY(field->showsFocus());
        QVERIFY(near(rim(), ring));
        other->setFocus();
        QVERIFY(!near(rim(), ring));

        using RGB = KVRNTheme::RGB;
        // For every built-in theme the placeholder must reach a contrast of at least 4.5 against
        // each ground darkened 35% toward black, the field's own darker fill. The theme id names
        // any failing case.
        for (const KVRNTheme &t : KVRNThemes::builtIn()) {
            KVRNThemes::setCurrentID(t.id);
            field->grab();
            const RGB prompt = RGB::fromColor(field->lineEdit()->palette().color(QPalette::PlaceholderText));
            for (const RGB &ground : t.grounds())
                QVERIFY2(RGB::contrast(prompt, ground.mixed(RGB(0, 0, 0), 0.35)) >= 4.5, t.id.toUtf8());
        }
    }

    // A popup note holds the keyboard; a shortcut of its window still runs.
    void noteLetsWindowShortcutsThrough()
    {
        QWidget win;
        auto *control = new QLineEdit(&win);
        auto *print = new QAction(QStringLiteral("Print"), &win);
        print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
        win.addAction(print);
        QSignalSpy ran(print, &QAction::triggered);
        win.resize(300, 100);
        win.show();
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        // showBeside opens the note next to control and returns it. Waiting for it to be exposed
        // shows it is a window of its own.
        KVNote *note = KVNote::showBeside(control, QStringLiteral("Copied"));
        QVERIFY(QTest::qWaitForWindowExposed(note));
        // Ctrl+X is not a window shortcut, so the note keeps it and stays open.
        QTest::keyClick(note, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(KVNote::current());
        // Ctrl+P matches the window's Print action, which runs, and the note closes. QTRY allows
        // the trigger to arrive later.
        QTest::keyClick(note, Qt::Key_P, Qt::ControlModifier);
        QTRY_COMPARE(ran.size(), 1);
        QVERIFY(!KVNote::current());
    }

    // A note's message is announced in its control's window as it appears:
    // the window's one notification shows with it as its name.
    void noteIsAnnounced()
    {
        QWidget win;
        auto *control = new QLineEdit(&win);
        win.show();
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        // The note is closed at once, yet the announcement stays in the window after it.
        KVNote::showBeside(control, QStringLiteral("Saved to report.pdf"))->close();
        // The announcer is found among win's children by the object name
        // KVAccessible::announcerName, and it must be visible.
        auto *out = win.findChild<QWidget *>(QLatin1String(KVAccessible::announcerName));
        QVERIFY(out && out->isVisible());
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(out);
        QCOMPARE(iface->role(), QAccessible::Notification);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Saved to report.pdf"));
    }

    void windowBackgroundFollowsTheme()
    {
        KVWindowBackground bg;
        QImage a = shot(&bg, QSize(400, 300));
        // The bottom-right pixel is opaque: the backdrop fills the whole widget.
        QCOMPARE(qAlpha(a.pixel(399, 299)), 255);
        KVRNThemes::setCurrentID(QStringLiteral("candy-red-titanium"));
        QImage b = bg.grab().toImage();
        // The glow at the top-left follows the accent; the sheen does not.
        QVERIFY(a.pixelColor(5, 5).blue() > b.pixelColor(5, 5).blue());
        QVERIFY(b.pixelColor(5, 5).red() > a.pixelColor(5, 5).red());
    }

    // The glows' radii are in points, so a zoom change must repaint the backdrop.
    void windowBackgroundRepaintsOnZoom()
    {
        KVWindowBackground bg;
        QVERIFY(repaintsOnZoom(bg));
    }

    void symbolButtonClicks()
    {
        KVSymbolButton b(QStringLiteral("trash"));
        QSignalSpy clicked(&b, &QAbstractButton::clicked);
        // shot without a size keeps the button's own size, which must come out wider than zero.
        shot(&b);
        QVERIFY(b.width() > 0);
        QTest::mouseClick(&b, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
    }

    // A pane of text with no control in it is reached by Tab while it has
    // more than it shows, and scrolls from the keys of a page view; a pane
    // that shows all of it hands the paging keys to the page around it.
    void scrollPaneByKeyboard()
    {
        QWidget win;
        auto *box = new QVBoxLayout(&win);
        auto *field = new QLineEdit;
        // plain() makes both scroll areas, and keyboardPane is applied to the outer page and to
        // the inner pane.
        QScrollArea *outer = KVScrollArea::plain();
        auto *page = new QWidget;
        auto *pageBox = new QVBoxLayout(page);
        QScrollArea *pane = KVScrollArea::plain();
        KVScrollArea::keyboardPane(outer);
        KVScrollArea::keyboardPane(pane);
        // 200 lines in a pane with a 100-pixel minimum leave far more text than the pane shows.
        // The label below makes the outer page scroll as well.
        auto *text = new QLabel(QStringLiteral("line\n").repeated(200));
        pane->setWidget(text);
        pane->setMinimumHeight(100);
        pageBox->addWidget(pane);
        pageBox->addWidget(new QLabel(QStringLiteral("below\n").repeated(200)));
        outer->setWidget(page);
        box->addWidget(field);
        box->addWidget(outer, 1);
        win.resize(400, 300);
        win.show();
        QVERIFY(QTest::qWaitForWindowActive(&win));
        field->setFocus();
        // Both scroll: each is a stop before what it holds.
        QTest::keyClick(field, Qt::Key_Tab);
        QTRY_VERIFY(outer->hasFocus());
        QTest::keyClick(outer, Qt::Key_Tab);
        QTRY_VERIFY(pane->hasFocus());
        QScrollBar *bar = pane->verticalScrollBar();
        // PageDown moves by a page and Space by another; End goes to the maximum and Home back to
        // 0.
        QTest::keyClick(pane, Qt::Key_PageDown);
        const int paged = bar->value();
        QVERIFY(paged > 0);
        QTest::keyClick(pane, Qt::Key_Space);
        QVERIFY(bar->value() > paged);
        QTest::keyClick(pane, Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        QTest::keyClick(pane, Qt::Key_Home);
        QCOMPARE(bar->value(), 0);

        // Grown to its whole text, the pane's keys scroll the page.
        pane->setMinimumHeight(text->sizeHint().height() + 10);
        QTRY_COMPARE(bar->maximum(), 0);
        QScrollBar *pageBar = outer->verticalScrollBar();
        // With nothing to scroll in the pane, PageDown and End move the outer page instead.
        QTest::keyClick(pane, Qt::Key_PageDown);
        QVERIFY(pageBar->value() > 0);
        QTest::keyClick(pane, Qt::Key_End);
        QCOMPARE(pageBar->value(), pageBar->maximum());
    }

    // A click on the window behind a sheet leaves the keyboard in the sheet:
    // its control gets the focus back and Escape still closes it.
    void sheetKeepsTheKeyboard()
    {
        // Installed before any sheet is opened.
        KVSheetFocus::install();
        QWidget win;
        auto *field = new QLineEdit(&win);
        win.resize(300, 200);
        win.show();
        QVERIFY(QTest::qWaitForWindowActive(&win));
        field->setFocus();
        // A window-modal dialog opened with open() serves as the sheet on win.
        auto *sheet = new QDialog(&win);
        sheet->setWindowModality(Qt::WindowModal);
        auto *button = new QPushButton(QStringLiteral("Close"), sheet);
        sheet->open();
        QVERIFY(QTest::qWaitForWindowActive(sheet));
        QTRY_VERIFY(button->hasFocus());

        // What the window system does on a click on the blocked window.
        QApplication::setActiveWindow(&win);
        field->setFocus(Qt::ActiveWindowFocusReason);
        // The focus returns to the sheet's button, and Escape sent there closes the dialog.
        QTRY_VERIFY(button->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!sheet->isVisible());
        delete sheet;
    }
};

QTEST_MAIN(TestViews)
#include "test_views.moc"
