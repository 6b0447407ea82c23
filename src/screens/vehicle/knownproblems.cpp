/*
 * Shows the "known for" panel as one vertical box: sample note, heading, bullet rows, then the
 * footnote. setLines rebuilds the heading only when its text changes and the rows only when the
 * lines differ. The row widgets are tracked in a separate list so they can be deleted on a
 * rebuild. applyMetrics reapplies spacing whenever the scale changes.
 */
#include "knownproblems.h"

#include "kit/kvscale.h"
#include "kit/kvscalewatch.h"
#include "kit/kvsymbolview.h"
#include "knownfortext.h"
#include "look/fvpalette.h"
#include "look/gaugelabel.h"
#include "screenbits.h"
#include "kit/kvtextlabel.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Point size of each sentence label; the bullet cell's height is taken from this label's font.
constexpr double kTextSize = 14;

// One sentence with its accent bullet; the bullet sits in a cell as high as
// the sentence's first line, so it stays by that line when the text wraps.
class BulletRow : public QWidget
{
public:
    explicit BulletRow(const QString &sentence)
        : m_cell(new QWidget)
        , m_text(new KVTextLabel(sentence, kTextSize))
        , m_row(new QHBoxLayout(this))
    {
        auto *bullet = new KVSymbolView(QStringLiteral("circle.fill"));
        bullet->setPoints(6);
        bullet->setColor(FVPalette::current().accentText());
        auto *cell = new QVBoxLayout(m_cell);
        cell->setContentsMargins(0, 0, 0, 0);
        cell->addWidget(bullet, 0, Qt::AlignCenter);
        m_text->setWordWrap(true);
        m_row->setContentsMargins(0, 0, 0, 0);
        m_row->addWidget(m_cell, 0, Qt::AlignTop);
        m_row->addWidget(m_text, 1);
        applyMetrics();
        KVScaleWatch::follow(this, [this] { applyMetrics(); });
    }

private:
    void applyMetrics()
    {
        m_row->setSpacing(KVScale::ipt(8));
        // The cell is fixed to one text line's height, rounded up, so the centred bullet lines up
        // with the first line however far the sentence wraps. It is recomputed with the spacing on
        // each scale change.
        m_cell->setFixedHeight(int(std::ceil(QFontMetricsF(m_text->font()).height())));
    }

    QWidget *m_cell;
    KVTextLabel *m_text;
    QHBoxLayout *m_row;
};

} // namespace

KnownProblems::KnownProblems(QWidget *parent)
    : Bezel(parent)
    , m_box(new QVBoxLayout)
    , m_rows(new QVBoxLayout)
    , m_footnote(new KVTextLabel(KnownForText::footnote(), 11.5))
    , m_sample(ScreenBits::sampleNote())
{
    setObjectName(QStringLiteral("knownFor"));
    auto *content = new QWidget;
    content->setLayout(m_box);
    m_box->setContentsMargins(0, 0, 0, 0);
    m_rows->setContentsMargins(0, 0, 0, 0);
    // The sample note is added first; the heading, created later, is inserted at index 0 above it.
    m_box->addWidget(m_sample);
    m_box->addLayout(m_rows);
    m_footnote->setColor(FVPalette::current().dim);
    m_footnote->setWordWrap(true);
    m_box->addWidget(m_footnote);
    setContent(content);
    applyMetrics();
    KVScaleWatch::follow(this, [this] { applyMetrics(); });
}

void KnownProblems::applyMetrics()
{
    m_box->setSpacing(KVScale::ipt(8));
    m_rows->setSpacing(KVScale::ipt(8));
}

void KnownProblems::setSample(const std::optional<QString> &note)
{
    m_sample->setPlain(note.value_or(QString()));
    m_sample->setVisible(note.has_value());
}

void KnownProblems::setLines(const QStringList &lines, const QString &name)
{
    const QString heading = KnownForText::heading(name);
    // The heading is created on the first call and replaced only when the name's heading text
    // differs. It goes back in at index 0 so it stays above the sample note.
    if (!m_heading || m_heading->text() != heading) {
        delete m_heading;
        m_heading = new GaugeLabel(heading);
        m_box->insertWidget(0, m_heading);
    }
    // Identical lines skip the rebuild, leaving the row widgets untouched; the heading has already
    // been checked by then.
    if (lines == m_lines)
        return;
    // Deleting each row also takes it out of m_rows, so m_rowWidgets must hold exactly the rows
    // that were added.
    for (QWidget *w : std::as_const(m_rowWidgets))
        delete w;
    m_rowWidgets.clear();
    for (const QString &line : lines) {
        auto *row = new BulletRow(line);
        m_rows->addWidget(row);
        m_rowWidgets.append(row);
    }
    m_lines = lines;
}

QString KnownProblems::headingText() const
{
    // Empty before the first setLines call.
    return m_heading ? m_heading->text() : QString();
}

QString KnownProblems::footnoteText() const
{
    return m_footnote->text();
}
