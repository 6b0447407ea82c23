/*
 * A scrollable page of OBD-I notes: a panel of diagnostic eras, one card per OBD-I section in the
 * loaded data, and a footer. ModelObserver calls refresh when the model's Data field changes.
 * refresh rebuilds the column only when the data pointer differs from the one last shown, and
 * leaves the column empty when no data is loaded. Each card carries the object name obd1Card,
 * which cards() uses to pick the cards out of the column.
 */
#include "obd1view.h"

#include "app/appmodel.h"
#include "app/modelobserver.h"
#include "data/vorel.h"
#include "kit/kvlinklabel.h"
#include "kit/kvscale.h"
#include "kit/kvscalewatch.h"
#include "kit/kvtextlabel.h"
#include "look/bezel.h"
#include "look/fvpalette.h"
#include "look/fvscroll.h"
#include "look/gaugelabel.h"
#include "look/tag.h"
#include "monodigitstext.h"
#include "obd1rules.h"
#include "ptlayout.h"
#include "screenbits.h"
#include "sourcelinks.h"
#include "tonecolor.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using ScreenBits::wrapped;

namespace {

// A labelled paragraph: the heading (when there is one) and the text, selectable.
QWidget *labeled(const QString &title, const QString &text)
{
    // The heading is skipped for an empty title; the body text can be selected with the mouse for
    // copying.
    auto *w = new QWidget;
    auto *column = PtLayout::column(w, 2);
    if (!title.isEmpty())
        column->addWidget(new GaugeLabel(title));
    auto *body = wrapped(text, 13);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(body);
    return w;
}

} // namespace

// Without a model given, the view uses the shared AppModel.
OBD1View::OBD1View(QWidget *parent)
    : OBD1View(AppModel::shared(), parent)
{
}

OBD1View::OBD1View(AppModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_observer(new ModelObserver(this, [this] { refresh(); }))
{
    setObjectName(QStringLiteral("obd1"));
    auto *page = new QWidget;
    m_column = PtLayout::column(page, 14);
    PtLayout::margins(m_column, page, 20, 20, 20, 20);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new FVScroll(page);
    scroll->setPaneName(QStringLiteral("OBD-I notes"));
    outer->addWidget(scroll);
    // Only the Data field is watched; refreshNow builds the page at once instead of waiting for a
    // change.
    m_observer->watchModel(m_model, {AppModel::Field::Data});
    m_observer->refreshNow();
}

void OBD1View::refresh()
{
    const Vorel *data = m_model.data();
    // m_built lets the first call through whatever m_shownData holds. After that, the same data
    // pointer means there is nothing to redo.
    if (m_built && data == m_shownData)
        return;
    m_built = true;
    m_shownData = data;
    // The old content goes before any rebuild, so with no data the page is left empty.
    ScreenBits::clear(m_column);
    if (!data)
        return;
    // The source table is fetched once and shared by every card's source links.
    const QHash<QString, SourceRef> sources = data->sources();
    m_column->addWidget(erasPanel());
    for (const OBD1Section &s : data->obd1Sections())
        m_column->addWidget(card(s, sources));
    auto *footer = wrapped(OBD1Rules::footer(), 11, QFont::Normal, FVPalette::current().dim);
    footer->setObjectName(QStringLiteral("obd1Footer"));
    m_column->addWidget(footer);
}

QWidget *OBD1View::erasPanel() const
{
    const FVPalette pal = FVPalette::current();
    auto *content = new QWidget;
    auto *column = PtLayout::column(content, 8);
    column->addWidget(new GaugeLabel(QStringLiteral("Diagnostic eras")));
    // Reads the model's data directly; refresh calls this only after checking that the data is not
    // null.
    for (const EraNote &era : m_model.data()->eraNotes()) {
        auto *row = PtLayout::row(12, content);
        auto *years = new MonoDigitsText(era.years, 14, QFont::ExtraBold);
        QPalette yp = years->palette();
        yp.setColor(QPalette::WindowText, pal.accentText());
        years->setPalette(yp);
        // The years column stays 110 points wide, and the watcher keeps that width in step with
        // scale changes so the notes line up.
        years->setFixedWidth(KVScale::ipt(110));
        KVScaleWatch::follow(years, [years] { years->setFixedWidth(KVScale::ipt(110)); });
        row->addWidget(years, 0, Qt::AlignTop);
        row->addWidget(wrapped(era.note, 12.5), 1);
        column->addLayout(row);
    }
    auto *panel = ScreenBits::bezel(content);
    panel->setObjectName(QStringLiteral("eras"));
    return panel;
}

QWidget *OBD1View::card(const OBD1Section &s, const QHash<QString, SourceRef> &sources) const
{
    const FVPalette pal = FVPalette::current();
    auto *content = new QWidget;
    auto *column = PtLayout::column(content, 7);

    auto *header = PtLayout::row(8, content);
    auto *title = wrapped(OBD1Rules::title(s), 18, QFont::ExtraBold);
    title->setObjectName(QStringLiteral("cardTitle"));
    header->addWidget(title, 1);
    // A section without years gets no tag; OBD1Rules picks the tag's tone.
    if (!s.years.isEmpty())
        header->addWidget(new Tag(s.years, ToneColor::color(OBD1Rules::tagTone(s))), 0, Qt::AlignTop);
    column->addLayout(header);

    if (OBD1Rules::showsSystem(s)) {
        auto *system = wrapped(s.system, 13, QFont::DemiBold, pal.dim);
        system->setObjectName(QStringLiteral("systemLine"));
        column->addWidget(system);
    }
    if (!s.connector.isEmpty())
        column->addWidget(labeled(QStringLiteral("Connector"), s.connector));
    if (!s.steps.isEmpty()) {
        column->addWidget(new GaugeLabel(QStringLiteral("Steps")));
        // OBD1Rules::stepLine gets the zero-based index of each step.
        for (qsizetype i = 0; i < s.steps.size(); ++i)
            column->addWidget(wrapped(OBD1Rules::stepLine(i, s.steps[i]), 13));
    }
    if (!s.reading.isEmpty())
        column->addWidget(labeled(OBD1Rules::readingTitle(s), s.reading));
    if (!s.clearing.isEmpty())
        column->addWidget(labeled(QStringLiteral("Clearing codes"), s.clearing));
    if (!s.notes.isEmpty())
        column->addWidget(wrapped(s.notes, 12, QFont::Normal, pal.dim));
    if (!s.sources.isEmpty()) {
        auto *heading = new KVTextLabel(QStringLiteral("Sources"), 10.5, QFont::Black);
        heading->setColor(pal.dim);
        heading->setContentsMargins(0, KVScale::ipt(2), 0, 0);
        column->addWidget(heading);
        // SourceLinks::listed resolves the section's source keys against the shared table.
        for (const SourceLinks::Link &l : SourceLinks::listed(s.sources, sources))
            column->addWidget(ScreenBits::link(l.text, l.url, 11.5));
    }
    auto *panel = ScreenBits::bezel(content);
    panel->setObjectName(QStringLiteral("obd1Card"));
    // The card's accessible name is its title text, so a screen reader names the card the way it
    // reads on screen.
    panel->setAccessibleName(OBD1Rules::title(s));
    return panel;
}

QList<QWidget *> OBD1View::cards() const
{
    QList<QWidget *> out;
    for (int i = 0; i < m_column->count(); ++i) {
        // Layout items that are not widgets give null and are skipped; the name test leaves out
        // the eras panel and the footer.
        QWidget *w = m_column->itemAt(i)->widget();
        if (w && w->objectName() == QStringLiteral("obd1Card"))
            out.append(w);
    }
    return out;
}
