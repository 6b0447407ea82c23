/*
 * Draws the fixed parts of a report page onto a cairo context: the white page, the rounded title
 * band with its gradient, sheen, outline and four texts, the body lines of one paginated frame
 * with rules under headings, and a footer with the page count and a link area. Positions are kept
 * in PDF terms, measured up from the page bottom, and fromBottom turns them into cairo's top-down
 * y. All text is shaped and measured by the typesetter, which is held by reference together with
 * the document text, so both must outlive the painter.
 */
#include "reportdocpainter.h"

#include "reportdoc.h"

#include <QUrl>

#include <cmath>
#include <utility>

namespace {

using Font = ReportDocText::Font;

// The band's text colours: white for the heading line, the document's band light for the small
// print and the mark.
constexpr ReportDocText::Color white{1, 1, 1};
constexpr ReportDocText::Color light = ReportDoc::bandLight;

// The band, in the PDF's coordinates: left, bottom, width, height, radius.
constexpr double bandX = 42, bandY = 650, bandW = ReportDoc::pageWidth - 84, bandH = ReportDoc::bandHeight, bandR = 18;

// Traces the rounded rectangle clockwise on screen, one quarter arc per corner, starting at the
// top edge of the top-right corner; cairo_arc joins each arc to the previous one with a straight
// edge.
void roundedRect(cairo_t *cr, double x, double y, double w, double h, double r)
{
    // Starting a new sub-path keeps the first arc from being joined by a line to whatever current
    // point the context already holds.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// A value inside a quoted cairo tag attribute.
QByteArray quoted(const QString &text)
{
    QByteArray out = text.toUtf8();
    // Backslashes are doubled first, so the backslash added before a quote is not doubled again:
    // a'b becomes a\'b and a\b becomes a\\b.
    out.replace('\\', "\\\\").replace('\'', "\\'");
    return out;
}

} // namespace

ReportDocPainter::ReportDocPainter(cairo_t *cr, const ReportDocTypesetter &typesetter, const ReportDocText &text)
    : m_cr(cr), m_typesetter(typesetter), m_text(text)
{
}

// Example: the footer rule at 68 points above the bottom lands at cairo y 792 - 68 = 724.
double ReportDocPainter::fromBottom(double y)
{
    return ReportDoc::pageHeight - y;
}

void ReportDocPainter::fillPage()
{
    cairo_set_source_rgb(m_cr, 1, 1, 1);
    cairo_paint(m_cr);
}

void ReportDocPainter::band(const QString &title, const QString &heading, const QString &subtitle)
{
    // top = 792 - (650 + 92) = 50, so the band spans cairo y 50 to 142; its width is 612 - 84 =
    // 528 and midX = 42 + 264 = 306.
    const double top = fromBottom(bandY + bandH);
    const double midX = bandX + bandW / 2;

    // The clip limits the gradient paint and the sheen to the rounded shape; restore drops the
    // clip again before the outline is stroked.
    cairo_save(m_cr);
    roundedRect(m_cr, bandX, top, bandW, bandH, bandR);
    cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(m_cr);
    // The gradient runs straight down the band, with the three bandStops at 0, 0.55 and 1 of its
    // height.
    cairo_pattern_t *gradient = cairo_pattern_create_linear(midX, top, midX, top + bandH);
    for (const auto &[at, c] :
         {std::pair{0.0, ReportDoc::bandStops[0]}, {0.55, ReportDoc::bandStops[1]}, {1.0, ReportDoc::bandStops[2]}})
        cairo_pattern_add_color_stop_rgb(gradient, at, c.r, c.g, c.b);
    cairo_pattern_set_extend(gradient, CAIRO_EXTEND_NONE);
    cairo_set_source(m_cr, gradient);
    cairo_paint(m_cr);
    cairo_pattern_destroy(gradient);
    // Sheen over the upper half, clipped to the band.
    const double sheenBottom = bandY + bandH / 2 + 8;
    // sheenBottom = 650 + 46 + 8 = 704, so the rectangle spans cairo y 42 to 88; the clip cuts off
    // the part above the band's top at 50, leaving the sheen ending 8 points above the band's
    // middle at 96.
    cairo_rectangle(m_cr, bandX, fromBottom(sheenBottom + bandH / 2), bandW, bandH / 2);
    cairo_set_source_rgba(m_cr, 1, 1, 1, ReportDoc::bandSheen);
    cairo_fill(m_cr);
    cairo_restore(m_cr);

    // cairo_clip and cairo_fill consume the current path, so the outline is traced again for the
    // stroke.
    roundedRect(m_cr, bandX, top, bandW, bandH, bandR);
    cairo_set_line_width(m_cr, 1);
    cairo_set_source_rgb(m_cr, 0.55, 0.55, 0.55);
    cairo_stroke(m_cr);

    const double textX = bandX + 20;
    // Measured down from the band's top, the title sits 26 points below it (cairo y 76), the
    // heading 56 (106), and the subtitle 14 above the band's bottom (128).
    ReportDocTypesetter::draw(m_cr, m_typesetter.single(title.toUpper(), Font{10, ReportDocText::Heavy}, light),
                              textX, fromBottom(bandY + bandH - 26));
    ReportDocTypesetter::draw(m_cr, m_typesetter.single(heading, Font{24, ReportDocText::Heavy}, white), textX,
                              fromBottom(bandY + bandH - 56));
    ReportDocTypesetter::draw(m_cr, m_typesetter.single(subtitle, Font{9, ReportDocText::Regular}, light), textX,
                              fromBottom(bandY + 14));
    const auto mark = m_typesetter.single(QStringLiteral("KVRN"), Font{13, ReportDocText::Black}, light);
    // The mark is right-aligned by subtracting its measured width, so it ends 20 points inside the
    // band's right edge.
    ReportDocTypesetter::draw(m_cr, mark, bandX + bandW - 20 - ReportDocTypesetter::width(mark),
                              fromBottom(bandY + bandH - 27));
}

void ReportDocPainter::frame(const ReportDocPaginator::Frame &frame, double top)
{
    const QList<ReportDocTypesetter::Line> &lines = m_typesetter.lines();
    // frame.firstLine indexes the typesetter's full line list; each line is drawn at the column's
    // left plus its own x offset, with pango placing the baseline at the current point.
    for (qsizetype k = 0; k < frame.lineCount(); ++k) {
        const ReportDocTypesetter::Line &line = lines[frame.firstLine + k];
        cairo_move_to(m_cr, ReportDoc::columnLeft + line.x, top + frame.baselines[k]);
        pango_cairo_show_layout_line(m_cr, line.pango);
    }

    // One rule under each heading: under its last line on this page.
    const auto ruled = [&](qsizetype k) {
        // A line starting at the text's end has no character to carry a mark, so it counts as
        // unruled.
        const qsizetype start = lines[frame.firstLine + k].start;
        return start < m_text.length() && (m_text.marksAt(start) & ReportDocText::Rule);
    };
    // Width and colour are set once for every rule; each stroke consumes only its own path.
    cairo_set_line_width(m_cr, 1.4);
    cairo_set_source_rgb(m_cr, 0.20, 0.22, 0.26);
    for (qsizetype k = 0; k < frame.lineCount(); ++k) {
        if (!ruled(k) || (k + 1 < frame.lineCount() && ruled(k + 1)))
            continue;
        const double y = top + frame.baselines[k] + 5;
        cairo_move_to(m_cr, ReportDoc::columnLeft, y);
        cairo_line_to(m_cr, ReportDoc::columnLeft + ReportDoc::columnWidth, y);
        cairo_stroke(m_cr);
    }
}

void ReportDocPainter::footer(const QString &footer, int number, int count, const QString &link)
{
    // The footer spans from the column's left edge at 50 to 562, 50 points in from the right edge.
    const double left = ReportDoc::columnLeft, right = ReportDoc::pageWidth - 50;
    cairo_set_line_width(m_cr, 0.6);
    cairo_set_source_rgb(m_cr, 0.75, 0.75, 0.75);
    cairo_move_to(m_cr, left, fromBottom(68));
    cairo_line_to(m_cr, right, fromBottom(68));
    cairo_stroke(m_cr);

    const auto text = m_typesetter.single(footer, Font{8, ReportDocText::Semibold}, ReportDoc::dim);
    ReportDocTypesetter::draw(m_cr, text, left, fromBottom(54));
    const QString pageText = QStringLiteral("Page %1 of %2").arg(number).arg(count);
    const auto page = m_typesetter.single(pageText, Font{8, ReportDocText::Regular}, ReportDoc::dim);
    // The page text is right-aligned to 562, on the same baseline as the footer text, 54 points
    // above the bottom.
    ReportDocTypesetter::draw(m_cr, page, right - ReportDocTypesetter::width(page), fromBottom(54));

    const QUrl url(link, QUrl::StrictMode);
    // Only an absolute URL with both a scheme and a host gets a link area; text without a scheme
    // parses as a bare path and is skipped.
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return;
    const double width = ReportDocTypesetter::width(text);
    // The area starts at the footer's left, at cairo y 792 - 64 = 728, is 14 points high (64 down
    // to 50 above the bottom, around the text at 54) and as wide as the footer text; the URI is
    // fully encoded and escaped for its single quotes.
    const QByteArray attributes = "uri='" + quoted(url.toString(QUrl::FullyEncoded)) + "' rect=["
        + QByteArray::number(left) + ' ' + QByteArray::number(fromBottom(50 + 14)) + ' '
        + QByteArray::number(width, 'f', 3) + " 14]";
    // With a rect attribute the link area is fixed, so the tag encloses no drawing.
    cairo_tag_begin(m_cr, CAIRO_TAG_LINK, attributes.constData());
    cairo_tag_end(m_cr, CAIRO_TAG_LINK);
}
