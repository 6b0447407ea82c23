/*
 * Lays out My Garage: on the left, a list of vehicles with an export button; on the right, either
 * the selected vehicle's card, code panel and service panel or a note that no vehicle is shown.
 * The observer runs refresh whenever the store, the selection or the data changes. refresh syncs
 * the list rows, picks the shown vehicle with GarageRules::shownVehicle, passes it to the panels
 * and then reorders the tab chain. When the ReflowRow reports a narrow width, fitColumns moves the
 * list to the top of the right column and caps its height at a few rows.
 */
#include "garagebody.h"

#include "app/appmodel.h"
#include "app/modelobserver.h"
#include "garage/garageactions.h"
#include "garage/garageexporterror.h"
#include "garage/garagestore.h"
#include "garagecard.h"
#include "garagecodepanel.h"
#include "garagedialogs.h"
#include "garagelistrow.h"
#include "garagerules.h"
#include "garageservicepanel.h"
#include "garagewell.h"
#include "kit/kvaccessible.h"
#include "kit/kvchromebutton.h"
#include "kit/kvscale.h"
#include "kit/kvscalewatch.h"
#include "kit/kvtextlabel.h"
#include "look/bezel.h"
#include "look/columnscroll.h"
#include "look/fvpalette.h"
#include "look/gaugelabel.h"
#include "look/reflowrow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

GarageBody::GarageBody(GarageStore &g, AppModel &m, QWidget *parent)
    : QWidget(parent)
    , m_store(g)
    , m_model(m)
    , m_observer(new ModelObserver(this, [this] { refresh(); }))
{
    setObjectName(QStringLiteral("garageBody"));
    auto *row = new QBoxLayout(QBoxLayout::LeftToRight, this);
    row->addWidget(buildLeft(), 0);
    row->addWidget(buildRight(), 1);
    // A narrow screen (a small window, a large zoom) puts the list on top.
    m_reflow = new ReflowRow(this, row, 300 + 16 + 560 + 40, [this](bool) { fitColumns(); });
    applyMetrics();
    KVScaleWatch::follow(this, [this] { applyMetrics(); });

    m_observer->watchModel(m_model, {AppModel::Field::SelectedGarage, AppModel::Field::Data});
    m_observer->watchGarage(&m_store);
    m_observer->refreshNow();
}

QWidget *GarageBody::buildLeft()
{
    m_left = new QWidget;
    m_left->setObjectName(QStringLiteral("garageList"));
    m_leftBox = new QVBoxLayout(m_left);
    m_leftBox->setContentsMargins(0, 0, 0, 0);
    m_leftBox->addWidget(new GaugeLabel(QStringLiteral("Your vehicles")), 0, Qt::AlignLeft);

    auto *list = new QWidget;
    m_listBox = new QVBoxLayout(list);
    m_listBox->setContentsMargins(0, 0, 0, 0);
    m_listEmpty = new KVTextLabel(GarageRules::listEmpty(), 12);
    m_listEmpty->setObjectName(QStringLiteral("listEmpty"));
    m_listEmpty->setWordWrap(true);
    m_listEmpty->setColor(FVPalette::current().dim);
    m_listBox->addWidget(m_listEmpty);
    auto *inner = new QWidget;
    auto *innerBox = new QVBoxLayout(inner);
    innerBox->setContentsMargins(0, 0, 0, 0);
    innerBox->addWidget(list);
    // The stretch below the list keeps the rows packed at the top of the scroll area.
    innerBox->addStretch(1);
    m_leftBox->addWidget(new GarageWell(new ColumnScroll(inner), 16, 0.25, 4), 1);

    m_export = new KVChromeButton(QStringLiteral("Export My Garage…"), true, false);
    m_export->setObjectName(QStringLiteral("export"));
    m_export->setToolTip(QStringLiteral("Saves My Garage as a spreadsheet (CSV) and a printable web page."));
    m_leftBox->addWidget(m_export, 0, Qt::AlignLeft);
    m_exportNote = new KVTextLabel(11);
    m_exportNote->setObjectName(QStringLiteral("exportNote"));
    m_exportNote->setWordWrap(true);
    m_exportNote->setColor(FVPalette::current().dim);
    // The note stays hidden until the first export, so exportNoteText returns empty until then.
    m_exportNote->hide();
    m_leftBox->addWidget(m_exportNote);
    connect(m_export, &QAbstractButton::clicked, this, [this] { exportGarage(); });
    return m_left;
}

QWidget *GarageBody::buildRight()
{
    auto *column = new QWidget;
    m_rightBox = new QVBoxLayout(column);
    m_rightBox->setContentsMargins(0, 0, 0, 0);

    m_vehicleBox = new QWidget;
    auto *stack = new QVBoxLayout(m_vehicleBox);
    stack->setContentsMargins(0, 0, 0, 0);
    m_card = new GarageCard(m_store, m_model);
    m_codes = new GarageCodePanel(m_store, m_model);
    m_service = new GarageServicePanel(m_store);
    stack->addWidget(m_card);
    stack->addWidget(m_codes);
    stack->addWidget(m_service);
    m_rightBox->addWidget(m_vehicleBox);

    auto *empty = new Bezel;
    empty->setObjectName(QStringLiteral("noVehicle"));
    auto *emptyText = new KVTextLabel(GarageRules::cardEmpty(), 14);
    emptyText->setWordWrap(true);
    empty->setContent(emptyText);
    m_noVehicle = empty;
    m_rightBox->addWidget(m_noVehicle);
    return new ColumnScroll(column);
}

void GarageBody::applyMetrics()
{
    const int pad = KVScale::ipt(20);
    layout()->setContentsMargins(pad, pad, pad, pad);
    layout()->setSpacing(KVScale::ipt(16));
    // Column widths and heights are in points too, so they are recomputed on each zoom change.
    fitColumns();
    m_leftBox->setSpacing(KVScale::ipt(8));
    m_listBox->setSpacing(KVScale::ipt(2));
    const int p8 = KVScale::ipt(8);
    m_listEmpty->setContentsMargins(p8, p8, p8, p8);
    m_rightBox->setContentsMargins(0, 0, 0, KVScale::ipt(20));
    m_rightBox->setSpacing(KVScale::ipt(14));
    m_vehicleBox->layout()->setSpacing(KVScale::ipt(14));
}

void GarageBody::fitColumns()
{
    auto *row = static_cast<QBoxLayout *>(layout());
    // Until m_reflow is set, the side-by-side arrangement is used.
    if (m_reflow && m_reflow->stacked()) {
        // One scrolling column: the list, only as tall as a few rows, above the card.
        if (row->indexOf(m_left) >= 0) {
            row->removeWidget(m_left);
            m_rightBox->insertWidget(0, m_left);
        }
        m_left->setMinimumWidth(0);
        m_left->setMaximumWidth(QWIDGETSIZE_MAX);
        m_left->setFixedHeight(KVScale::ipt(listHeightPoints(m_rows.size())));
    } else {
        if (m_rightBox->indexOf(m_left) >= 0) {
            m_rightBox->removeWidget(m_left);
            row->insertWidget(0, m_left, 0);
        }
        m_left->setMinimumHeight(0);
        m_left->setMaximumHeight(QWIDGETSIZE_MAX);
        m_left->setFixedWidth(KVScale::ipt(300));
    }
}

double GarageBody::listHeightPoints(qsizetype rows)
{
    // Heading, export button and spacing, then up to three rows of the list.
    return 16 + 8 + 36 + 8 + 16 + 54 * double(std::clamp<qsizetype>(rows, 1, 3));
}

void GarageBody::choose(qint64 id)
{
    m_model.setSelectedGarage(id);
    // Choosing a vehicle drops the card's draft and refreshes at once instead of waiting for a
    // scheduled refresh.
    m_card->draft().drop();
    m_observer->refreshNow();
}

void GarageBody::syncRows()
{
    const QList<GarageVehicle> &vehicles = m_store.vehicles();
    const std::optional<GarageVehicle> shown = GarageRules::shownVehicle(vehicles, m_model.selectedGarage());
    // Rows are rebuilt only when the sequence of ids changes. Otherwise the existing widgets are
    // kept, and only their texts and selection are updated below.
    bool same = m_rows.size() == vehicles.size();
    for (qsizetype i = 0; same && i < vehicles.size(); ++i)
        same = m_rows[i]->id() == vehicles[i].id;
    if (!same) {
        // A row that held focus is about to go, so focus moves to the new first row, if there is
        // one.
        const bool hadFocus = std::any_of(m_rows.begin(), m_rows.end(), [](auto *r) { return r->hasFocus(); });
        for (GarageListRow *r : m_rows) {
            r->hide();
            // The row is hidden at once, but deletion waits for the event loop, so a row still
            // inside its own event handling is not freed under it.
            r->deleteLater();
        }
        m_rows.clear();
        for (const GarageVehicle &v : vehicles) {
            const qint64 id = v.id;
            auto *r = new GarageListRow(id, false, [this, id] { choose(id); });
            // Inserting at count() - 1 keeps the empty-list note as the last item of the list.
            m_listBox->insertWidget(m_listBox->count() - 1, r);
            m_rows << r;
        }
        if (hadFocus && !m_rows.isEmpty())
            m_rows.first()->setFocus(Qt::OtherFocusReason);
        // In the stacked form the list's height depends on the row count, so it is refitted after
        // a rebuild.
        fitColumns();
    }
    for (qsizetype i = 0; i < vehicles.size(); ++i) {
        m_rows[i]->setTexts(vehicles[i].title, vehicles[i].nickname);
        m_rows[i]->setSelected(shown && shown->id == vehicles[i].id);
    }
    m_listEmpty->setVisible(vehicles.isEmpty());
}

void GarageBody::refresh()
{
    syncRows();
    const std::optional<GarageVehicle> shown = GarageRules::shownVehicle(m_store.vehicles(), m_model.selectedGarage());
    m_vehicleBox->setVisible(shown.has_value());
    m_noVehicle->setVisible(!shown);
    m_card->showVehicle(shown);
    if (shown) {
        m_codes->showVehicle(*shown);
        m_service->showVehicle(*shown);
    }
    // Tab order is set last because syncRows may have made rows after the panels.
    orderTabs();
}

void GarageBody::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    orderTabs();
}

void GarageBody::orderTabs()
{
    // Rows made later than the panels would otherwise come last.
    QList<QWidget *> chain;
    for (GarageListRow *r : m_rows)
        chain << r;
    chain << m_export << m_card->tabChain() << m_codes->tabChain() << m_service->tabChain();
    // Each pair of neighbours is linked, so the chain's order becomes the Tab order.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void GarageBody::exportGarage()
{
    const std::optional<QString> folder = GarageDialogs::chooseFolder(window());
    // Cancelling the folder choice leaves the existing note as it is.
    if (!folder)
        return;
    QString note;
    try {
        note = GarageRules::exportNote(GarageActions::exportTo(m_store, *folder), *folder);
    } catch (const GarageExportError &e) {
        note = GarageRules::exportFailed(e.description());
    }
    m_exportNote->setPlain(note);
    m_exportNote->show();
    // The note is also announced, so screen reader users hear the result.
    KVAccessible::announce(m_export, note);
}

QString GarageBody::exportNoteText() const
{
    return m_exportNote->isHidden() ? QString() : m_exportNote->text();
}

QString GarageBody::listEmptyText() const
{
    return m_listEmpty->isHidden() ? QString() : m_listEmpty->text();
}

bool GarageBody::showsVehicle() const
{
    return !m_vehicleBox->isHidden();
}
