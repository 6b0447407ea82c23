/*
 * Checks that ReportDoc renders a PDF that passes PdfCheck and reads back through Poppler with the
 * expected metadata, footer text, page numbers and one footer link on every page. titles()
 * supplies the same title set to every render. load() fails the test and returns null for any PDF
 * with problems before Poppler parses it. The other cases cover the one-page empty document,
 * headings that start pages, the 200-page cap, PDFFinisher making cairo's linked output sound,
 * text contrast on white and on the band, and rendering to a device that fails or is null.
 */
#include "pdfmodule/pdffinisher.h"
#include "platform/maker.h"
#include "report/reportdoc.h"
#include "support/pdfcheck.h"

#include <cairo-pdf.h>
#include <poppler-qt6.h>

#include <QBuffer>

#include <QIODevice>
#include <QTest>
#include <algorithm>
#include <cmath>

// A new set is built on each call, so every comparison against titles() sees the same values. The
// website appended to the fourth string is also the URL that each page's link must carry.
static ReportDoc::Titles titles()
{
    return {QStringLiteral("Trouble Code Report"), QStringLiteral("2009 Toyota Camry"),
            QStringLiteral("Made today"), QStringLiteral("KVRN Fenwhistle Vorel by Brackenfold \u2014 ")
                + Maker::website(),
            QStringLiteral("Trouble Code Report \u2014 2009 Toyota Camry"), QStringLiteral("1.0.1")};
}

// Every PDF read back passes qpdf's check first.
static std::unique_ptr<Poppler::Document> load(const QByteArray &pdf)
{
    // An empty list means the file is sound. qFail records the failure here, and returning null
    // makes the caller's QVERIFY(read) end the test.
    const QStringList problems = PdfCheck::problems(pdf);
    if (!problems.isEmpty()) {
        QTest::qFail(qPrintable(problems.join(u'\n')), __FILE__, __LINE__);
        return nullptr;
    }
    auto doc = Poppler::Document::loadFromData(pdf);
    // A locked document also counts as unreadable.
    return doc && !doc->isLocked() ? std::move(doc) : nullptr;
}

static QString pageText(const Poppler::Document &doc, int i)
{
    // An empty rectangle asks Poppler for the text of the whole page.
    return doc.page(i)->text(QRectF());
}

class TestReportDoc : public QObject
{
    Q_OBJECT

private slots:
    void documentReadsBack()
    {
        ReportDoc doc;
        doc.para(QStringLiteral("Vehicle"), ReportDoc::Style::Label);
        doc.keyValues({{QStringLiteral("Mileage"), QStringLiteral("142,410 miles")}});
        // Twelve copies of a section, each ending in a paragraph repeated six times, give enough
        // text for the three or more pages checked below.
        for (int i = 0; i < 12; ++i) {
            doc.h2(QStringLiteral("P0420 \u2014 Catalyst system efficiency below threshold"));
            doc.severity(Seriousness::Stop);
            doc.h3(QStringLiteral("Likely causes"));
            doc.numbered({QStringLiteral("Worn catalytic converter"), QStringLiteral("Exhaust leak")});
            // Words like "confirm", "fit" and "office" hold letter pairs that a renderer could set
            // as ligatures. The final loop rejects any U+FB00–U+FB06 character in the extracted
            // text.
            doc.para(QString(QStringLiteral("Please confirm the cause before buying parts; fit office flow. ")).repeated(6),
                     ReportDoc::Style::Body);
        }
        const QByteArray pdf = doc.render(titles());
        QVERIFY(pdf.startsWith("%PDF"));
        const auto read = load(pdf);
        QVERIFY(read);
        QCOMPARE(read->info(QStringLiteral("Title")), titles().pdfTitle);
        QCOMPARE(read->info(QStringLiteral("Author")), QStringLiteral("KVRN Fenwhistle Vorel"));
        QCOMPARE(read->info(QStringLiteral("Subject")), QStringLiteral("Trouble Code Report"));
        // Creator puts the version from titles() between the app name and the "by" part of the
        // fourth title string.
        QCOMPARE(read->info(QStringLiteral("Creator")), QStringLiteral("KVRN Fenwhistle Vorel 1.0.1 by Brackenfold"));
        QVERIFY(read->date(QStringLiteral("CreationDate")).isValid());
        // Equal dates show that a single timestamp serves as both creation and modification time.
        QCOMPARE(read->date(QStringLiteral("ModDate")), read->date(QStringLiteral("CreationDate")));
        QVERIFY(!pdf.contains("/StructParent"));

        const int pages = read->numPages();
        QVERIFY(pages >= 3);
        QString all;
        for (int i = 0; i < pages; ++i) {
            const QString text = pageText(*read, i);
            QVERIFY2(text.contains(titles().footer), qPrintable(text));
            // Each footer needs the final page count, so footer text can only be written once
            // layout is complete.
            QVERIFY(text.contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages)));
            all += text;

            const auto links = read->page(i)->links();
            // The footer website must be the only link on the page.
            QCOMPARE(links.size(), size_t(1));
            QCOMPARE(links[0]->linkType(), Poppler::Link::Browse);
            QCOMPARE(static_cast<Poppler::LinkBrowse *>(links[0].get())->url(), Maker::website());
            const QRectF r = links[0]->linkArea().normalized();
            // Poppler gives the link area as fractions of the page, so multiplying by 612×792
            // points gives points again. Here the left edge is at 50, the top is 728 from the page
            // top (64 from the bottom), and the height is 14.
            QCOMPARE(qRound(r.left() * 612), 50);
            QCOMPARE(qRound(r.top() * 792), 792 - 64);
            QCOMPARE(qRound(r.height() * 792), 14);
            QVERIFY(r.width() * 612 > 150 && r.width() * 612 < 512);
        }
        // Label-style text comes out in capitals: the "Vehicle" paragraph reads back as "VEHICLE".
        QVERIFY(all.contains(QStringLiteral("TROUBLE CODE REPORT")));
        QVERIFY(all.contains(QStringLiteral("VEHICLE")));
        QVERIFY(all.contains(QStringLiteral("Severity: STOP")));
        QVERIFY(all.contains(QStringLiteral("efficiency")));
        QVERIFY(all.contains(QStringLiteral("confirm")));
        QVERIFY(all.contains(QStringLiteral("office")));
        for (QChar c : all)
            QVERIFY2(c.unicode() < 0xFB00 || c.unicode() > 0xFB06, "ligature in the extracted text");
    }

    void emptyDocumentIsOnePage()
    {
        // Even with no content, the render gives one page carrying the title block and a "Page 1
        // of 1" footer.
        const auto read = load(ReportDoc().render(titles()));
        QVERIFY(read);
        QCOMPARE(read->numPages(), 1);
        const QString text = pageText(*read, 0);
        QVERIFY(text.contains(QStringLiteral("2009 Toyota Camry")));
        QVERIFY(text.contains(QStringLiteral("Page 1 of 1")));
    }

    void newPageHeadings()
    {
        // At the top of a page the heading makes no empty page; mid-page it starts one.
        ReportDoc doc;
        doc.h2(QStringLiteral("First"), true);
        doc.para(QStringLiteral("Short text."), ReportDoc::Style::Body);
        doc.h2(QStringLiteral("Take this to your mechanic"), true);
        doc.para(QStringLiteral("Last words."), ReportDoc::Style::Body);
        const auto read = load(doc.render(titles()));
        QVERIFY(read);
        // Two pages, not three: the first page-starting heading sits on the opening page, and the
        // second one breaks.
        QCOMPARE(read->numPages(), 2);
        QVERIFY(pageText(*read, 0).contains(QStringLiteral("Short text.")));
        QVERIFY(!pageText(*read, 0).contains(QStringLiteral("mechanic")));
        QVERIFY(pageText(*read, 1).contains(QStringLiteral("Take this to your mechanic")));
    }

    void stopsAtTwoHundredPages()
    {
        ReportDoc doc;
        // 230 headings that each start a page would need 230 pages. The output stops at 200, so
        // sections 200 to 229 are dropped.
        for (int i = 0; i < 230; ++i)
            doc.h2(QStringLiteral("Section %1").arg(i), true);
        const auto read = load(doc.render(titles()));
        QVERIFY(read);
        QCOMPARE(read->numPages(), 200);
        QVERIFY(pageText(*read, 199).contains(QStringLiteral("Section 199")));
        // The footer total reflects the cap rather than the number of pages requested.
        QVERIFY(pageText(*read, 199).contains(QStringLiteral("Page 200 of 200")));
    }

    void linkedPageFromCairoIsFinishedSound()
    {
        // One link drawn by cairo alone makes a file qpdf calls damaged; the
        // finished file is sound and keeps its page, text and link.
        QByteArray drawn;
        QBuffer buffer(&drawn);
        buffer.open(QIODevice::WriteOnly);
        // A lambda without captures converts to cairo's write-function pointer. The closure
        // argument carries the QBuffer, and every write reports success.
        const auto write = [](void *device, const unsigned char *data, unsigned int length) {
            static_cast<QBuffer *>(device)->write(reinterpret_cast<const char *>(data), length);
            return CAIRO_STATUS_SUCCESS;
        };
        cairo_surface_t *surface = cairo_pdf_surface_create_for_stream(write, &buffer, 612, 792);
        cairo_t *cr = cairo_create(surface);
        cairo_move_to(cr, 50, 100);
        cairo_show_text(cr, "Linked");
        // The rectangle is given in cairo's x, y, width, height form in points on the 612×792
        // page.
        cairo_tag_begin(cr, CAIRO_TAG_LINK, "uri='https://example.com/' rect=[50 728 100 14]");
        cairo_tag_end(cr, CAIRO_TAG_LINK);
        cairo_destroy(cr);
        // Destroying the surface finishes the PDF stream, which writes its last bytes into drawn.
        cairo_surface_destroy(surface);
        // Raw cairo output has to fail the check first, or the finisher test would prove nothing.
        QVERIFY(!PdfCheck::problems(drawn).isEmpty());

        const QByteArray finished = PDFFinisher::finish(drawn);
        const auto read = load(finished);
        QVERIFY(read);
        QCOMPARE(read->numPages(), 1);
        QVERIFY(pageText(*read, 0).contains(QStringLiteral("Linked")));
        const auto links = read->page(0)->links();
        QCOMPARE(links.size(), size_t(1));
        QCOMPARE(static_cast<Poppler::LinkBrowse *>(links[0].get())->url(), QStringLiteral("https://example.com/"));
        // Input that isn't a PDF gives an empty result rather than bytes.
        QVERIFY(PDFFinisher::finish("not a PDF").isEmpty());
    }

    // Every colour of the page's text reads at 4.5:1 on white, the band's
    // small print and heading on the band where its first text begins.
    void coloursRead()
    {
        using C = ReportDocText::Color;
        const auto luminance = [](const C &c) {
            // Linearises an sRGB channel in 0..1, then weights the channels to get relative
            // luminance.
            const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
        };
        const auto ratio = [&](const C &a, const C &b) {
            const double la = luminance(a), lb = luminance(b);
            // The lighter colour goes on top. Against white (luminance 1) a ratio of at least 4.5
            // needs a text luminance of at most 1.05/4.5 − 0.05 ≈ 0.183.
            return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
        };
        for (const C &c : {ReportDoc::ink, ReportDoc::dim, ReportDoc::accent, ReportDoc::warning,
                           ReportDoc::color(Seriousness::Drive), ReportDoc::color(Seriousness::Soon),
                           ReportDoc::color(Seriousness::Stop)})
            QVERIFY2(ratio(c, C{1, 1, 1}) >= 4.5, QByteArray::number(ratio(c, C{1, 1, 1})));
        // The band's gradient where its text begins, under the sheen.
        const double t = ReportDoc::bandTextDepth / ReportDoc::bandHeight / 0.55;
        const C a = ReportDoc::bandStops[0], b = ReportDoc::bandStops[1];
        // The sheen is then blended toward white as 1 − (1 − c)(1 − s). For example, c = 0.2 and s
        // = 0.1 give 1 − 0.8·0.9 = 0.28.
        const auto at = [&](double x, double y) { return 1 - (1 - (x + (y - x) * t)) * (1 - ReportDoc::bandSheen); };
        const C band{at(a.r, b.r), at(a.g, b.g), at(a.b, b.b)};
        QVERIFY2(ratio(ReportDoc::bandLight, band) >= 4.5, QByteArray::number(ratio(ReportDoc::bandLight, band)));
    }

    void failedWriteGivesNoPdf()
    {
        // A device that refuses every write, like a full disk.
        struct Refusing : QIODevice
        {
            qint64 readData(char *, qint64) override { return -1; }
            // Returning −1 makes every QIODevice::write call on this device report an error.
            qint64 writeData(const char *, qint64) override { return -1; }
        } device;
        device.open(QIODevice::WriteOnly);
        ReportDoc doc;
        doc.para(QStringLiteral("Text"), ReportDoc::Style::Body);
        // A write failure makes renderTo return false, and so does a null device.
        QVERIFY(!doc.renderTo(&device, titles()));
        QVERIFY(!doc.renderTo(nullptr, titles()));
    }
};

QTEST_GUILESS_MAIN(TestReportDoc)
#include "test_report_doc.moc"
