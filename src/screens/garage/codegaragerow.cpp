/*
 * Builds the "My Garage" strip of a trouble-code page and keeps it in step with the garage store.
 * Each refresh shows either a note asking for a vehicle or the save and report menus, and refills
 * both menus with one entry per vehicle. It also updates the line naming the vehicles that already
 * hold the code. The OBD-I note label is created only the first time it is needed; after that it
 * is only shown or hidden.
 */
#include "codegaragerow.h"

#include "app/appmodel.h"
#include "app/modelobserver.h"
#include "garage/garageactions.h"
#include "garage/garagestore.h"
#include "garageplainbutton.h"
#include "garagerules.h"
#include "kit/kvaccessible.h"
#include "kit/kvscale.h"
#include "kit/kvscalewatch.h"
#include "kit/kvtextlabel.h"
#include "look/fvpalette.h"
#include "look/gaugelabel.h"
#include "look/reflowrow.h"
#include "reportmenu.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QMenu>

CodeGarageRow::CodeGarageRow(GarageStore &g, AppModel &m, const QString &code, QWidget *parent)
    : Bezel(parent)
    , m_store(g)
    , m_model(m)
    , m_code(code)
    , m_observer(new ModelObserver(this, [this] { refresh(); }))
    , m_empty(new KVTextLabel(12))
    , m_save(new GaragePlainButton(QStringLiteral("plus.circle"), QStringLiteral("Save ") + code
                                       + QStringLiteral(" to a vehicle"), 12.5))
    , m_report(new GaragePlainButton(QStringLiteral("doc.richtext"), ReportMenu::defaultTitle(), 12.5))
    , m_savedWith(new KVTextLabel(11.5))
{
    setObjectName(QStringLiteral("codeGarageRow"));
    const FVPalette pal = FVPalette::current();
    m_empty->setObjectName(QStringLiteral("garageEmpty"));
    m_empty->setPlain(QStringLiteral("Add a vehicle to My Garage to save this code and make a Trouble Code Report (PDF)."));
    m_empty->setColor(pal.dim);
    m_empty->setWordWrap(true);
    m_save->setObjectName(QStringLiteral("saveMenu"));
    m_save->setColor(pal.accentText());
    m_save->setToolTip(QStringLiteral("Keeps this code with the vehicle for its Trouble Code Report."));
    m_save->ensureMenu();
    m_report->setObjectName(QStringLiteral("reportMenu"));
    m_report->setColor(pal.accentText());
    m_report->setToolTip(QStringLiteral("Makes the vehicle's report and includes ") + code + QLatin1Char('.'));
    m_report->ensureMenu();
    m_savedWith->setObjectName(QStringLiteral("savedWith"));
    m_savedWith->setColor(pal.dim);
    m_savedWith->setWordWrap(true);

    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new GaugeLabel(QStringLiteral("My Garage")), 0, Qt::AlignVCenter);
    row->addWidget(m_empty, 1, Qt::AlignVCenter);
    row->addWidget(m_save, 0, Qt::AlignVCenter);
    row->addWidget(m_report, 0, Qt::AlignVCenter);
    row->addWidget(m_savedWith, 1, Qt::AlignVCenter);
    row->addStretch(0);
    setContent(content);
    auto metrics = [row] { row->setSpacing(KVScale::ipt(14)); };
    metrics();
    KVScaleWatch::follow(this, metrics);
    // A narrow pane puts the heading, the commands and the note under one
    // another, the commands at the left.
    new ReflowRow(content, row, 560, [row, commands = QList<QWidget *>{m_save, m_report}](bool stacked) {
        const Qt::Alignment wanted = stacked ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignVCenter;
        for (QWidget *w : commands) {
            if (row->itemAt(row->indexOf(w))->alignment() != wanted)
                row->setAlignment(w, wanted);
        }
    });

    // Only the store is watched, so a garage change is what triggers refresh; refreshNow fills the
    // strip once before any change.
    m_observer->watchGarage(&m_store);
    m_observer->refreshNow();
}

void CodeGarageRow::saveTo(qint64 garageID)
{
    // If the code is not added, nothing is selected or announced.
    if (!GarageActions::addCode(m_code, garageID, m_store, QString()))
        return;
    m_model.setSelectedGarage(garageID);
    // Only the vehicle whose id matches is announced. If none matches, nothing is said, but the id
    // is still selected.
    for (const GarageVehicle &v : m_store.vehicles()) {
        if (v.id == garageID)
            KVAccessible::announce(m_save, GarageRules::codeSaved(m_code, GarageRules::displayName(v)));
    }
}

void CodeGarageRow::refresh()
{
    const QList<GarageVehicle> &vehicles = m_store.vehicles();
    const bool any = !vehicles.isEmpty();
    m_empty->setVisible(!any);
    m_save->setVisible(any);
    m_report->setVisible(any);

    // Both menus are emptied and refilled on each refresh. Each save action then carries the id of
    // a vehicle in the current list, and removed vehicles drop out.
    QMenu *save = m_save->clearedMenu();
    QMenu *report = m_report->clearedMenu();
    for (const GarageVehicle &v : vehicles) {
        const QString name = GarageRules::menuText(GarageRules::displayName(v));
        const qint64 id = v.id;
        connect(save->addAction(name), &QAction::triggered, this, [this, id] { saveTo(id); });
        ReportMenu::addEntries(report->addMenu(name), v, {m_code});
    }

    const QStringList titles = GarageRules::savedWith(m_code, m_store.codes(), vehicles);
    m_savedWith->setPlain(titles.isEmpty() ? QString() : GarageRules::savedWithLine(titles));
    // The line shows only while there are vehicles and at least one title.
    m_savedWith->setVisible(any && !titles.isEmpty());

    // Made the first time a vehicle from before OBD-II holds the code, under
    // the row: most code pages never need it.
    const std::optional<QString> obd1 =
        any ? GarageRules::savedWithOBD1Note(m_code, m_store.codes(), vehicles) : std::nullopt;
    // The note is created on first need and appended to the bezel's own layout, under the row; the
    // cast relies on that layout being a box layout.
    if (obd1 && !m_obd1) {
        m_obd1 = KVTextLabel::wrapped(11.5, FVPalette::amberText(), QStringLiteral("obd1Note"));
        static_cast<QBoxLayout *>(layout())->addWidget(m_obd1);
        const auto metrics = [label = m_obd1] { label->setContentsMargins(0, KVScale::ipt(8), 0, 0); };
        metrics();
        KVScaleWatch::follow(m_obd1, metrics);
    }
    // Once made, the label stays. When no note applies, its text is cleared and it is hidden.
    if (m_obd1) {
        m_obd1->setPlain(obd1.value_or(QString()));
        m_obd1->setVisible(obd1.has_value());
    }
}

QString CodeGarageRow::emptyText() const
{
    // isHidden checks only the label's own hidden flag, so the text counts as shown even while the
    // whole strip is off screen.
    return m_empty->isHidden() ? QString() : m_empty->text();
}

QString CodeGarageRow::savedWithText() const
{
    return m_savedWith->isHidden() ? QString() : m_savedWith->text();
}

QString CodeGarageRow::obd1Text() const
{
    return m_obd1 && !m_obd1->isHidden() ? m_obd1->text() : QString();
}
